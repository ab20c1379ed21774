#pragma once

#include "platform/basic/arrays.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The program's start: the club's options file found or created, the club
// settings read from it, the session of the day, the shared arrays sized,
// the club files opened, then the backdrop and the welcome screen.
namespace state {

// The constants and club settings the start-up sets for the whole run.
struct Demarrage
{
    Demarrage();

    std::string separateur;    // Chr(179): separates printed columns
    std::string retourchariot; // Chr(13)
    std::string crlf;          // Chr(13) Chr(10)
    std::string cheminword;    // command prefix that opens a text file in the word processor
    int transfertprevu = 0;    // 1 once the results menu showed or printed results (the quit screen warns if unsent)
    int transfertfini = 0;     // 1 once the internet transfer of the results completed
    int modeterminal = 0;      // 1 while the Minitel window is an interactive terminal
    std::string connexionactive = "N"; // "O" when a dial-up connection was up at start

    // Club settings of the options file.
    int numclub = 0;
    std::string nomclub;     // trailing blanks removed
    std::string soustitre;   // trimmed
    std::string prefixeclub; // the heading, trimmed; empty when it held a byte outside 32..122
    int numcomite = 0;
    std::string nomresponsable;           // 19 characters, blanks kept
    int optionsnouvelles = 0;             // 1 when the options file is an "options." file
    int premierlancement = 0;             // 1 when this run created the options file
    bool nationalFileMissingTold = false; // the director was told once this run

    // Licence of each player of the last printed ranking, in printing
    // order, from index 1 (0..3000).
    platform::basic::Array1<std::string> licencesclassement;
};

extern Demarrage demarrage;

} // namespace state

namespace principal {

// --- Pure steps, over plain data ---------------------------------------

// Which options file the start-up uses.
struct OptionsChoice
{
    enum class Kind
    {
        FirstRun, // no options file: ask for the club number
        Options,  // an "options." file (optionsnouvelles = 1)
        Older,    // an older file whose name begins with "$"
    };
    Kind kind = Kind::FirstRun;
    std::string name;
};

// From the names matching "$*.*" and "options*.*" (in any order and case):
// the options file sorted first without regard to case wins, then the
// older "$" file sorted first; with neither it is the first run. A file
// named just "options" is no club's file and is passed over.
OptionsChoice chooseOptionsFile(std::vector<std::string> dollarNames, std::vector<std::string> optionsNames);

// The answer to the first-run question, as a club number.
struct ClubNumberAnswer
{
    enum class Kind
    {
        Number, // 1..9999
        Quit,   // 0: empty, not a number, or cancelled
        Refused // negative or above 9999: ask again
    };
    Kind kind = Kind::Quit;
    int number = 0;
};
ClubNumberAnswer readClubNumber(std::string_view answer);

// The prompt of the first-run question (carriage returns only).
std::string clubNumberQuestion();

// The club code: the number on at least three digits (7 "007", 1234 "1234").
std::string clubCode(int numclub);

// The heading of 25 bytes: empty when any byte lies outside " " to "z",
// otherwise trimmed.
std::string cleanPrefix(std::string_view raw);

// 5 or 30 as stored; anything else gives 5.
int correctMaxSections(int stored);

// The dial-up field of 15 bytes after the start-up: "C" and 14 blanks when
// it held the entry name "WEB" (blanks around it ignored); unchanged
// otherwise (nullopt: nothing to write).
std::optional<std::string> rewrittenDialUpField(std::string_view field);

// The slot of the session starting now: the afternoon slot of the day, or
// the evening one (one more) when the time "HH:MM:SS" is 19:00:00 or later.
int sessionSlot(int afternoonSlot, std::string_view timeText);

// --- The start-up procedure --------------------------------------------

// The national file is missing: said once per run.
inline constexpr std::string_view nationalFileMissing
    = "LE FICHIER NATIONAL \"fic\" EST ABSENT.\r\rLES RECHERCHES DANS LE FICHIER NATIONAL SONT IMPOSSIBLES.";

inline constexpr std::string_view nationalFileUnreadable = "LE FICHIER NATIONAL \"fic\" EST ILLISIBLE.";

// The program's start-up; run again, whole, after the options screen.
// Returns after showing the welcome screen (modeless); ends the program
// when the club number or the options file cannot be had.
void Main();

// Ends the program at once, every file closed first.
[[noreturn]] void finprogramme();

} // namespace principal
