/*
 * Loads, repairs and orders the club's player file, and exchanges its records and the national
 * file's with the current player's state. Loading drops unused records at the end, checks the
 * alphabetical positions stored in the records, rebuilds them if they are unsound, and produces a
 * renumbered image. Afterwards single records are read and written through replaceable stores,
 * files 3 and 4 by default. A held copy of the club records can serve the reads for a while, but
 * writes still go to the store. Record numbers and index positions count from 1, with slot 0
 * unused.
 */
#include "core/reports/reportfailure.h"
#include "core/players/clubfile.h"
#include "core/players/nationalfile.h"

#include "platform/basic/numbers.h"
#include "platform/files/bytes.h"
#include "platform/basic/strings.h"
#include "core/players/playerdialogs.h"
#include "core/players/playerstate.h"
#include "core/players/playertext.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

namespace lesfichiers {

namespace {

// std::string compares characters as unsigned, so this byte sorts after the letters A to Z and
// deleted records gather at the end of the index.
constexpr char deletedByte = static_cast<char>(183);

// A start beyond the data is tested first because substr would throw there; the result has exactly
// the asked width, blank-padded.
std::string fieldAt(std::string_view bytes, std::size_t start, std::size_t width)
{
    std::string out = start < bytes.size() ? std::string(bytes.substr(start, width)) : std::string();
    out.resize(width, ' ');
    return out;
}

std::string recordBytes(std::string_view image, int n)
{
    return fieldAt(image, static_cast<std::size_t>(n - 1) * playerRecordBytes, playerRecordBytes);
}

NumberedRecordStore clubFile(3);
NumberedRecordStore nationalFileStore(4);
RecordStore* playerStore = &clubFile;
RecordStore* nationalStore = &nationalFileStore;
// The club records a HeldPlayerRecords holds, while one lives.
const std::string* heldRecords = nullptr;

// Decodes a record into one whose strings are reused.
void decodeInto(std::string_view bytes, PlayerRecord& record)
{
    // A full-size local buffer, padded with blanks, lets each field be taken at its fixed offset
    // even from a short or empty record.
    char full[playerRecordBytes];
    const std::size_t held = std::min(bytes.size(), sizeof full);
    std::fill(std::copy_n(bytes.data(), held, full), full + sizeof full, ' ');
    auto at = [&full](PlayerField field) { return full + field.position - 1; };
    record.name.assign(at(playerfield::name), playerfield::name.width);
    record.licence.assign(at(playerfield::licence), playerfield::licence.width);
    record.rank = platform::files::int16At(std::string_view(full, sizeof full), playerfield::rank.position);
    record.strength = *at(playerfield::strength);
    record.civilityLetter = *at(playerfield::civilityLetter);
    record.spare = *at(playerfield::spare);
    record.flag = *at(playerfield::flag);
}

// Record `record` (within 1..nbjoueurs) into `out`.
void readInto(int record, PlayerRecord& out)
{
    const long position = static_cast<long>(record - 1) * playerRecordBytes + 1;
    if (heldRecords != nullptr) {
        // While a copy is held, reads do not see what is written to the store after the copy was
        // taken.
        const std::string_view held(*heldRecords);
        const auto start = static_cast<std::size_t>(position - 1);
        // A record past the end of the copy, as when nbjoueurs has grown since, decodes as blanks.
        decodeInto(start < held.size() ? held.substr(start, playerRecordBytes) : std::string_view(), out);
        return;
    }
    decodeInto(fichejoueur().read(position, playerRecordBytes), out);
}

} // namespace

PlayerRecord decodePlayerRecord(std::string_view bytes)
{
    PlayerRecord record;
    decodeInto(bytes, record);
    return record;
}

platform::Result<std::string> encodePlayerRecord(const PlayerRecord& record)
{
    std::string out(playerRecordBytes, ' ');
    auto put = [&out](PlayerField field, std::string_view bytes) {
        out.replace(static_cast<std::size_t>(field.position - 1), static_cast<std::size_t>(field.width), bytes);
    };
    put(playerfield::name, fitText(record.name, playerfield::name.width));
    put(playerfield::licence, writtenLicence(record.licence));
    // The rank is the one field that can be refused, when it does not fit its 16 bits; no bytes
    // are returned then.
    if (platform::Status stored = platform::files::putInt16At(out, playerfield::rank.position, record.rank,
                                                              "fil." + state::fichierjoueurs.codeclub);
        !stored) {
        return stored.error();
    }
    put(playerfield::strength, std::string_view(&record.strength, 1));
    put(playerfield::civilityLetter, std::string_view(&record.civilityLetter, 1));
    // Written blank whatever the decoded record held there, so the spare byte does not survive a
    // rewrite.
    put(playerfield::spare, " ");
    put(playerfield::flag, std::string_view(&record.flag, 1));
    return out;
}

std::string writtenLicence(std::string_view licence)
{
    // The test is on the numeric value, so "7" and "0000007" both become the NC text, while an NC
    // text already there is kept.
    if (licenceValue(licence) == 7) {
        return "  NC   ";
    }
    return fitText(licence, playerfield::licence.width);
}

double licenceValue(std::string_view licence)
{
    return platform::basic::val(licence);
}

std::string deletedName()
{
    // 26 is the width of the name, 19, plus that of the licence, 7; markDeleted cuts it into these
    // two parts.
    return std::string(26, deletedByte);
}

void markDeleted(PlayerRecord& record)
{
    const std::string deleted = deletedName();
    record.name = deleted.substr(0, playerfield::name.width);
    record.licence = deleted.substr(playerfield::name.width, playerfield::licence.width);
}

bool isDeletedName(std::string_view name)
{
    // Only the first bytes, up to the name's width, are compared, so a whole record can be passed
    // as well. A shorter run of the deleted byte is padded with blanks and does not match.
    return fieldAt(name, 0, playerfield::name.width) == std::string(playerfield::name.width, deletedByte);
}

int recordsInFile(long bytes)
{
    return platform::basic::cint(static_cast<double>(bytes) / playerRecordBytes);
}

int lastPlayerRecord(std::string_view image, int maxRecords)
{
    // Rounded up, so that a last record cut short still counts: one byte more than two full
    // records gives 3.
    const int inFile = static_cast<int>((image.size() + playerRecordBytes - 1) / playerRecordBytes);
    // Searches backwards and stops at the first record in use, so only the unused tail is dropped;
    // free records further up keep their numbers.
    for (int i = std::min(maxRecords, inFile); i >= 1; --i) {
        // A record cut short by the end of the file is read with zero bytes.
        std::string text(image.substr(static_cast<std::size_t>(i - 1) * playerRecordBytes, playerRecordBytes));
        text.resize(playerRecordBytes, '\0');
        // Blank, zero and digit beginnings sort below "A". The deleted byte sorts above it, hence
        // the separate test.
        if (text >= "A" && !isDeletedName(text)) {
            return i;
        }
    }
    return 0;
}

int letterGroup(std::string_view upperName)
{
    // Groups take three letters each: A is 1 and gives group 1, D is 4 and gives 2, Z is 26 and
    // gives 25 / 3 + 1 = 9. Anything before A falls into group 1 and anything after Z into group
    // 9.
    const int c = (upperName.empty() ? 0 : static_cast<unsigned char>(upperName[0])) - 64;
    const int group = (c - 1) / 3 + 1; // truncates toward zero, as the group formula always did
    return std::clamp(group, 1, 9);
}

// A Shell sort on the index alone; the names do not move. Both vectors leave slot 0 unused, and
// idx must hold valid positions in names from slot 1.
void sortNames(const std::vector<std::string>& names, std::vector<int>& idx)
{
    const int n = static_cast<int>(idx.size()) - 1;
    int gap = n / 2;
    while (gap > 0) {
        int limit = n - gap;
        int last = 0;
        do {
            last = 0;
            for (int i = 1; i <= limit; ++i) {
                // Equal names are not exchanged when they meet, but exchanges over wider gaps can
                // still change their order, so the sort is not stable.
                if (names[idx[i]] > names[idx[i + gap]]) {
                    std::swap(idx[i], idx[i + gap]);
                    last = i;
                }
            }
            // Beyond the last exchange everything is already in place for this gap, so the next
            // pass stops earlier. A pass without any exchange leaves last at 0 and ends the loop.
            limit = last - gap;
        } while (last != 0);
        gap /= 2;
    }
}

std::vector<int> buildAlphabeticalIndex(const std::vector<std::string>& upperNames)
{
    const int count = static_cast<int>(upperNames.size()) - 1;
    // Each letter group keeps its records in file order, as they were
    // distributed; the groups grow as needed.
    std::vector<std::vector<int>> groups(10);
    // A group number never decreases as the first letter rises, so sorting each group and joining
    // them from 1 to 9 gives the order of the whole list.
    for (int j = 1; j <= count; ++j) {
        groups[letterGroup(upperNames[j])].push_back(j);
    }
    std::vector<int> index(1, 0);
    index.reserve(static_cast<std::size_t>(count) + 1);
    for (int g = 1; g <= 9; ++g) {
        const std::vector<int>& records = groups[g];
        std::vector<std::string> names(records.size() + 1);
        std::vector<int> idx(records.size() + 1);
        for (std::size_t i = 0; i < records.size(); ++i) {
            names[i + 1] = upperNames[records[i]];
            idx[i + 1] = static_cast<int>(i + 1);
        }
        sortNames(names, idx);
        for (std::size_t i = 1; i < idx.size(); ++i) {
            // idx gives a place within the group, counted from 1, while records counts from 0; the
            // entry found there is the record number in the file.
            index.push_back(records[idx[i] - 1]);
        }
    }
    return index;
}

bool indexIsSound(const std::vector<int>& index, const std::vector<std::string>& upperNames)
{
    std::string previous;
    for (std::size_t i = 1; i < upperNames.size(); ++i) {
        const int record = index[i];
        // A zero is a position that no record claimed. The loader lets each record claim at most
        // one position, so with no zero left every record appears exactly once.
        if (record == 0) {
            return false;
        }
        // Equal neighbours are accepted; only a name below the one before it makes the index
        // unsound. The comparison is on upper-case names, as in the rebuild.
        if (upperNames[record] < previous) {
            return false;
        }
        previous = upperNames[record];
    }
    return true;
}

ClubFileLoad loadClubFile(std::string_view image, int maxRecords)
{
    ClubFileLoad load;
    const int count = lastPlayerRecord(image, maxRecords);
    load.nbjoueurs = count;
    // Tells the caller that the file holds more records than were kept, whether because its tail
    // is unused or because it exceeds maxRecords.
    load.shortened = count < recordsInFile(static_cast<long>(image.size()));

    std::vector<PlayerRecord> records(static_cast<std::size_t>(count) + 1);
    for (int j = 1; j <= count; ++j) {
        records[j] = decodePlayerRecord(recordBytes(image, j));
    }

    // The positions stored in the records give the index, when they are sound.
    load.indexalpha.assign(static_cast<std::size_t>(count) + 1, 0);
    // A position outside 1 to count is ignored, and of two equal ones the later record wins. With
    // three records ranked 1, 2 and 2, slot 2 gets record 3 and slot 3 stays 0, which forces the
    // rebuild.
    for (int j = 1; j <= count; ++j) {
        if (records[j].rank >= 1 && records[j].rank <= count) {
            load.indexalpha[records[j].rank] = j;
        }
    }

    // A blank or non-letter name becomes the deleted name; it is found free
    // at the next start-up, like every record that already holds it.
    load.licences.assign(static_cast<std::size_t>(count) + 1, 0.0);
    std::vector<std::string> upperNames(static_cast<std::size_t>(count) + 1);
    for (int j = 1; j <= count; ++j) {
        PlayerRecord& record = records[j];
        const std::string upper = platform::basic::ucase(record.name);
        if (upper < "A" || isDeletedName(record.name)) {
            if (isDeletedName(record.name)) {
                load.freeRecords.push_back(j);
            }
            markDeleted(record);
        }
        // Licence and name are taken after the marking above, so the lists and the sort describe
        // the record as it will be written, not as it was read.
        load.licences[j] = licenceValue(record.licence);
        upperNames[j] = platform::basic::ucase(record.name);
    }

    if (!indexIsSound(load.indexalpha, upperNames)) {
        load.indexalpha = buildAlphabeticalIndex(upperNames);
        load.indexRebuilt = true;
    }

    load.image.reserve(static_cast<std::size_t>(count) * playerRecordBytes);
    // Turns the index round: the record found at position i gets rank i. This must come before the
    // encoding below, so that the stored ranks agree with the returned index.
    for (int i = 1; i <= count; ++i) {
        records[load.indexalpha[i]].rank = i;
    }
    for (int j = 1; j <= count; ++j) {
        const platform::Result<std::string> bytes = encodePlayerRecord(records[j]);
        // Every rank is a position of the index, at most maxRecords.
        assert(bytes);
        load.image += bytes.value();
    }
    return load;
}

std::pair<NationalPerson, NationalPerson> decodeNationalRecord(std::string_view bytes)
{
    const std::string full = fieldAt(bytes, 0, nationalRecordBytes);
    // One national record carries two persons, each from its own set of fields: the first from the
    // list in licence order, the second from the list in name order.
    auto person = [&full](const NationalPersonFields& fields) {
        NationalPerson p;
        p.name = nationalfield::in(full, fields.name);
        p.licence = nationalfield::in(full, fields.licence);
        p.civilityLetter = nationalfield::in(full, fields.civilityLetter)[0];
        p.strength = nationalfield::in(full, fields.strength)[0];
        return p;
    };
    return {person(nationalfield::licenceOrder), person(nationalfield::nameOrder)};
}

RecordStore& fichejoueur()
{
    return *playerStore;
}

RecordStore& fichenationale()
{
    return *nationalStore;
}

void useFichejoueur(RecordStore* store)
{
    playerStore = store ? store : &clubFile;
}

void useFichenationale(RecordStore* store)
{
    nationalStore = store ? store : &nationalFileStore;
}

PlayerRecord readPlayerRecord(int record)
{
    // An out-of-range number gives a default record without reading anything; nbjoueurs must
    // therefore be set before this is used.
    if (record < 1 || record > state::fichierjoueurs.nbjoueurs) {
        return {};
    }
    PlayerRecord read;
    readInto(record, read);
    return read;
}

int strengthCode(int record)
{
    if (record < 1) {
        return ' ';
    }
    constexpr PlayerField strength = playerfield::strength;
    // Reads its single byte from the store even while a copy is held, so it sees recent writes.
    // The result is the unsigned code, or that of a blank when nothing was read.
    const std::string byte = fichejoueur().read(playerFieldPosition(record, strength), strength.width);
    return byte.empty() ? ' ' : static_cast<unsigned char>(byte[0]);
}

// Takes all club records in one read, so the size of the copy is fixed by nbjoueurs at this
// moment; a negative count is taken as 0. The earlier holder is remembered so that holders can be
// nested.
HeldPlayerRecords::HeldPlayerRecords()
    : m_image(
        fichejoueur().read(1, static_cast<long>(std::max(state::fichierjoueurs.nbjoueurs, 0)) * playerRecordBytes))
    , m_previous(heldRecords)
{
    heldRecords = &m_image;
}

HeldPlayerRecords::~HeldPlayerRecords()
{
    // Puts the earlier copy back, or none. Nested holders must therefore end in the reverse order
    // of their creation, as local objects do.
    heldRecords = m_previous;
}

void litjoueur()
{
    // The fields are assigned in place: a printout reads a record a line.
    state::JoueurCourant& j = state::joueurcourant;
    if (j.numjoueur < 1 || j.numjoueur > state::fichierjoueurs.nbjoueurs) {
        j.nomjoueur.assign(19, ' ');
        j.numlicence.assign(7, ' ');
        j.ivjoueur.assign(1, ' ');
        j.lettrecivilite.assign(1, ' ');
        j.abonne.assign(1, ' ');
        return;
    }
    // One record's strings serve every reading.
    static PlayerRecord record;
    readInto(j.numjoueur, record);
    j.nomjoueur = record.name;
    j.numlicence = record.licence;
    j.rangalpha = record.rank;
    j.ivjoueur.assign(1, record.strength);
    j.lettrecivilite.assign(1, record.civilityLetter);
    j.civilite.assign(1, 'M');
    j.civilite += record.civilityLetter;
    j.abonne.assign(1, record.flag);
}

void ecritjoueur()
{
    const state::JoueurCourant& j = state::joueurcourant;
    // Only the lower bound is tested, unlike in litjoueur, so a record beyond nbjoueurs can be
    // written.
    if (j.numjoueur < 1) {
        return;
    }
    PlayerRecord record;
    record.name = j.nomjoueur;
    record.licence = j.numlicence;
    record.rank = j.rangalpha;
    record.strength = j.ivjoueur.empty() ? ' ' : j.ivjoueur[0];
    // The letter comes from the last character of civilite, not from lettrecivilite: a change must
    // be made in civilite to reach the file.
    record.civilityLetter = j.civilite.empty() ? ' ' : j.civilite.back();
    record.flag = j.abonne.empty() ? ' ' : j.abonne[0];
    const long position = static_cast<long>(j.numjoueur - 1) * playerRecordBytes + 1;
    const platform::Result<std::string> bytes = encodePlayerRecord(record);
    // A record that cannot be encoded is not written at all, and its error is told in the same way
    // as a refused write.
    const platform::Status written
        = bytes ? fichejoueur().write(position, bytes.value()) : platform::Status(bytes.error());
    if (!written) {
        playerDialogs().tell("ERREUR D'ECRITURE DU FICHIER DES JOUEURS : " + divers::reasonLine(written.error()));
    }
}

void renumalpha()
{
    state::JoueurCourant& j = state::joueurcourant;
    // Going down to 1 leaves the first player in alphabetical order as the current one when the
    // loop ends.
    for (int i = state::fichierjoueurs.nbjoueurs; i >= 1; --i) {
        j.numjoueur = state::fichierjoueurs.indexalpha(i);
        // The record is read first because ecritjoueur writes all its fields from the current
        // state; without this, the previous player's name and licence would be written over it.
        litjoueur();
        j.rangalpha = i;
        ecritjoueur();
    }
}

void litfic(int n)
{
    // Number 0 leaves the current state untouched.
    if (n == 0) {
        return;
    }
    state::JoueurCourant& j = state::joueurcourant;
    j.lettrecivilite = " ";
    j.numlicence = std::string(7, ' ');
    const auto [first, second]
        = decodeNationalRecord(fichenationale().read(NationalFile::recordPosition(n), NationalFile::recordBytes));
    j.nomjoueur = first.name;
    j.numlicence = first.licence;
    j.civilite = std::string("M") + first.civilityLetter;
    j.ivjoueur = std::string(1, first.strength);
    j.nomjoueur2 = second.name;
    j.numlicence2 = second.licence;
    // lettrecivilite ends up with the second person's letter, which civilite2 then uses; the first
    // person's letter is kept only within civilite.
    j.lettrecivilite = std::string(1, second.civilityLetter);
    j.civilite2 = "M" + j.lettrecivilite;
    j.ivjoueur2 = std::string(1, second.strength);
}

} // namespace lesfichiers
