#pragma once

#include "platform/basic/arrays.h"

#include <string>
#include <string_view>

namespace state {

// The name search exchange of the registration sheet and the player pickers:
// which file is searched, where the list of ten candidates starts, the lines
// shown and the record picked by a trailing digit.
struct RechercheNom
{
    RechercheNom();

    std::string fichierchoisi = "fil";              // "fil" club file, "fic" national file
    int premiereligne = 0;                          // list position of candidate 0 (1-based)
    int decalageliste = 0;                          // scroll offset added by the search (mouse wheel)
    platform::basic::Array1<std::string> candidats; // candidate lines 0 to 10
    int fichechoisie = 0;                           // club record picked, 0 when none
};

extern RechercheNom recherchenom;

} // namespace state

namespace lesfichiers {

class NationalFile;

// Names in ascending order at positions 1..size(), as a search sees them.
class NameList
{
public:
    virtual ~NameList() = default;

    virtual int size() const = 0;
    // The upper-cased name at position p (1..size()).
    virtual std::string upperName(int p) const = 0;
};

// The list of the national file in name order (its names, see nationalfield).
class NationalNameList : public NameList
{
public:
    explicit NationalNameList(const NationalFile& file);

    int size() const override;
    std::string upperName(int p) const override;

private:
    const NationalFile& m_file;
};

// The club file in name order: the names of records indexalpha(1..nbjoueurs).
class ClubNameList : public NameList
{
public:
    int size() const override;
    std::string upperName(int p) const override;
};

// The search key of a typed text: upper-cased, leading blanks removed,
// trailing blanks kept.
std::string searchKey(std::string_view typed);

// The first position, from 1 up to size() + 1, whose name sorts after the key
// (byte order, a text sorting before a longer one it begins). Found as the
// lists have always been searched: halving from the middle until the step is
// below 4, back 20 places, then forward while the name does not sort after
// the key, so a few names just before the halving's stop are looked at again.
int namePosition(const NameList& names, std::string_view key);

// Candidate line k of a list: two blanks, the digit k, a blank, the civility
// (2), a blank, the name (19), a blank, the licence (7): 34 characters.
std::string candidateLine(int k, std::string_view civilite, std::string_view name, std::string_view licence);

// The digit 0 to 9 that ends the typed text once its trailing blanks are
// removed (a pick in the list shown), or -1.
int pickedDigit(std::string_view typed);

// The club record at position p of the alphabetical index, or 0 outside
// 1..nbjoueurs: entries past the last record are never read.
int clubRecordAtPosition(int p);

// Places premiereligne on the first name after the typed text saisie in the
// file fichierchoisi ("fil" club, "fic" national), plus the scroll offset
// decalageliste, at least 1. numjoueur is left alone.
void dicho();

// Club-file name search of the registration sheet and the pickers. A typed
// text ending in a digit d picks the record at index position
// premiereligne + d (fichechoisie; numjoueur becomes 0); any other text moves
// the list with dicho. Then candidats(0..9) are the records from index
// position premiereligne on.
void cherchenomfil();

// candidats(0..9) from the persons of the national list in name order,
// entries premiereligne to premiereligne + 9 (blank lines past the end).
void fillNationalCandidates();

} // namespace lesfichiers
