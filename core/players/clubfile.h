#pragma once

#include "core/players/recordstore.h"

#include "platform/basic/result.h"

#include <string>
#include <string_view>
#include <vector>

// The club player file "fil." + club code: one 32-byte record per club number
// (the club number is the record number), with its alphabetical index kept in
// memory. The pure functions below work on record bytes and names; the
// procedures at the end move one record between the file and the current
// player of state::joueurcourant.
namespace lesfichiers {

inline constexpr int playerRecordBytes = 32;
inline constexpr int nationalRecordBytes = 56;
inline constexpr int maxPlayerRecords = 3000;

// A field of a club player record: its first byte (1-based, within the
// record) and its width in bytes.
struct PlayerField
{
    int position = 0;
    int width = 0;

    constexpr int last() const { return position + width - 1; }
};

// The club player record's field table: the one place where a byte of the
// record is written down. The reader, the writer and every procedure that
// reads one field straight from the file name their fields here.
namespace playerfield {

inline constexpr PlayerField name{1, 19};
inline constexpr PlayerField licence{20, 7};
inline constexpr PlayerField rank{27, 2};     // position in the alphabetical index, 16-bit little-endian
inline constexpr PlayerField strength{29, 1}; // the strength index character
inline constexpr PlayerField civilityLetter{30, 1};
inline constexpr PlayerField spare{31, 1};
inline constexpr PlayerField flag{32, 1}; // "O" / "N"

} // namespace playerfield

static_assert(playerfield::flag.last() == playerRecordBytes, "the fields fill the record");

// The 1-based byte position in the club file of a field of record `record`
// (1 and up).
constexpr long playerFieldPosition(int record, PlayerField field)
{
    return static_cast<long>(record - 1) * playerRecordBytes + field.position;
}

// One club player record as stored (see playerfield).
struct PlayerRecord
{
    std::string name = std::string(19, ' ');
    std::string licence = std::string(7, ' ');
    int rank = 8224; // a never-written field holds two blanks
    char strength = ' ';
    char civilityLetter = ' ';
    char spare = ' ';
    char flag = ' ';
};

// Decodes a record; bytes missing past the end of the file read as blanks.
PlayerRecord decodePlayerRecord(std::string_view bytes);
// The 32 bytes the writer stores: text fields blank-padded or cut, the
// licence through writtenLicence, the spare byte as a blank. A rank its
// 16-bit field cannot hold is refused (ValueTooLarge, naming the club file).
platform::Result<std::string> encodePlayerRecord(const PlayerRecord& record);
// The licence text as the writer stores it (7 characters); a licence whose
// value is exactly 7 is stored as "  NC   ".
std::string writtenLicence(std::string_view licence);
// The numeric value of a licence text: 0 for "   NC  " and blanks.
double licenceValue(std::string_view licence);

// The name of a deleted record: 26 characters of code 183, over the name and
// the licence.
std::string deletedName();
// Gives the record the deleted name, over its name and licence fields.
void markDeleted(PlayerRecord& record);
// True when the 19-character name is the deleted name.
bool isDeletedName(std::string_view name);

// Number of whole records a file of that many bytes holds, rounded to the
// nearest (a half going to the even neighbour).
int recordsInFile(long bytes);
// The last record (1 to maxRecords) that holds a player or a deleted mark:
// its bytes compare not below "A" and it is not the deleted name. 0 when
// there is none.
int lastPlayerRecord(std::string_view image, int maxRecords = maxPlayerRecords);

// Letter group 1 to 9 of an upper-cased name, by its first byte: A-C 1, D-F 2,
// ..., V-X 8, Y, Z and every byte above 9, every byte below "A" 1.
int letterGroup(std::string_view upperName);
// Orders idx(1..n) so that names(idx(i)) do not decrease (byte order), by the
// Shell sort the index has always used: the order it gives equal names is
// part of the index.
void sortNames(const std::vector<std::string>& names, std::vector<int>& idx);
// The alphabetical index of records 1..L from their upper-cased names
// (upperNames[j] for record j, entry 0 unused): the names are sorted letter
// group by letter group. Returns index[1..L] (entry 0 unused).
std::vector<int> buildAlphabeticalIndex(const std::vector<std::string>& upperNames);
// True when index[1..L] names every position with a record and the names do
// not decrease along it.
bool indexIsSound(const std::vector<int>& index, const std::vector<std::string>& upperNames);

// What the start-up makes of the club player file.
struct ClubFileLoad
{
    std::string image; // the file as it must now be (records 1..nbjoueurs)
    int nbjoueurs = 0;
    bool shortened = false;       // the file must be cut back to nbjoueurs records
    bool indexRebuilt = false;    // the index stored in the records was damaged
    std::vector<int> indexalpha;  // 0..nbjoueurs
    std::vector<int> freeRecords; // records whose mark becomes 1000
    std::vector<double> licences; // 0..nbjoueurs: licence value of each record
};

// Cuts the file back to its last player record, gives the deleted name to a
// blank or non-letter name, finds the deleted records, rebuilds the
// alphabetical index when the positions stored in the records do not make a
// sound one, and stores every record's index position again.
ClubFileLoad loadClubFile(std::string_view image, int maxRecords = maxPlayerRecords);

// The mobile-phone file "telport" + club code (10 characters per club
// number) cleaned once: every one of the 3000 records whose numeric value is
// below 6 (blank, zero or not a number) becomes blanks; the file is at least
// 3000 records long afterwards.
std::string cleanMobilePhones(std::string image);

// The fields of one person of a national record (see nationalfield).
struct NationalPersonFields
{
    PlayerField name;
    PlayerField licence; // digits with leading zeros
    PlayerField civilityLetter;
    PlayerField strength; // one character whose code is the strength index
};

// The 56-byte national record's field table, positions 1-based within the
// record: the one place where a byte of the record is written down. A record
// holds two unrelated persons: entry i of the list in licence order (bytes
// 1-28) and entry i of the same list in name order (bytes 29-56).
namespace nationalfield {

inline constexpr NationalPersonFields licenceOrder{{1, 19}, {20, 7}, {27, 1}, {28, 1}};
inline constexpr NationalPersonFields nameOrder{{29, 19}, {48, 7}, {55, 1}, {56, 1}};

// The bytes of `field` within a record's bytes; empty past their end.
constexpr std::string_view in(std::string_view record, PlayerField field)
{
    const std::size_t start = static_cast<std::size_t>(field.position - 1);
    return start < record.size() ? record.substr(start, static_cast<std::size_t>(field.width)) : std::string_view();
}

} // namespace nationalfield

static_assert(nationalfield::licenceOrder.strength.last() + 1 == nationalfield::nameOrder.name.position,
              "the person in name order follows the person in licence order");
static_assert(nationalfield::nameOrder.strength.last() == nationalRecordBytes, "the fields fill the record");

// One person of a national file record.
struct NationalPerson
{
    std::string name = std::string(19, ' ');
    std::string licence = std::string(7, ' ');
    char civilityLetter = ' ';
    char strength = ' ';
};

// The two persons of a 56-byte national record (see nationalfield): the
// person in licence order, then the one in name order. Bytes missing past the
// end read as blanks.
std::pair<NationalPerson, NationalPerson> decodeNationalRecord(std::string_view bytes);

// The open club player file (file 3) and national file (file 4) the
// procedures use. Tests put memory stores in their place.
RecordStore& fichejoueur();
RecordStore& fichenationale();
void useFichejoueur(RecordStore* store);
void useFichenationale(RecordStore* store);

// Club record `record` as stored (blank outside 1..nbjoueurs), without
// moving the current player.
PlayerRecord readPlayerRecord(int record);

// The character code of the strength index of club record `record`, as the
// handicap reads it: a blank (32) for an empty registration slot (0) or a
// record past the end of the file.
int strengthCode(int record);

// While one lives, the club records are read from the bytes the file held
// when it was made (records 1..nbjoueurs, read in one go), not one file read
// a record: for a report that names hundreds of players and writes none.
// Nothing may write the club file meanwhile.
class HeldPlayerRecords
{
public:
    HeldPlayerRecords();
    ~HeldPlayerRecords();
    HeldPlayerRecords(const HeldPlayerRecords&) = delete;
    HeldPlayerRecords& operator=(const HeldPlayerRecords&) = delete;

private:
    std::string m_image;
    const std::string* m_previous;
};

// Reads record numjoueur into the current player; out of 1..nbjoueurs the
// fields are blank and rangalpha and civilite keep their values.
void litjoueur();
// Writes the current player into record numjoueur when it is 1 or more; a
// record past the end extends the file.
void ecritjoueur();
// Stores each record's position in the alphabetical index in its record.
void renumalpha();
// Opens the club's player file (file 3, left open) and mobile-phone file
// (file 19), cleans the mobile phones and converts the address file once per
// club, then cuts the player file back, repairs it and rebuilds the index and
// tables of state::fichierjoueurs (see loadClubFile). The file is rewritten
// through a temporary file only when it changes; a failed rewrite keeps the
// old file and tells the director.
void initfichiers();

// What may be wrong with the club player file at start-up.
enum class ClubFileFault
{
    None,
    Missing,    // no file, while the options file was already there
    Damaged,    // a part record at its end, or shorter than its index says
    Unreadable, // a folder, or a file that cannot be read
};
// The fault of the club player file `name`; `expected` is false on the
// first run, when no player file exists yet.
ClubFileFault clubFileFault(const std::string& name, bool expected);
// The start-up's check of the club player file, before initfichiers cuts it
// back or rebuilds it: a missing, damaged or unreadable file is told in
// French, naming it, and a damaged one is kept aside (name.001, ...) first.
void checkClubFileAtStartup(bool expected);
// Reads national record n (0 does nothing) into the current player (first
// person) and the second-person values; lettrecivilite is left holding the
// second person's letter.
void litfic(int n);

} // namespace lesfichiers
