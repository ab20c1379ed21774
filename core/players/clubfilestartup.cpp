#include "core/players/clubfile.h"
#include "core/players/mobilefile.h"

#include "platform/basic/numbers.h"
#include "platform/files/fileops.h"
#include "platform/files/numberedfile.h"
#include "core/players/addressfile.h"
#include "core/options/optionsfile.h"
#include "core/players/playerdialogs.h"
#include "core/reports/reportfailure.h"
#include "core/players/playerstate.h"
#include "core/session/cellcheck.h"

namespace lesfichiers {

namespace {

namespace files = platform::files;

constexpr int clubFileNumber = 3;
constexpr std::size_t mobileBytes = mobileRecordBytes;

void tellFailure(const std::string& what, const platform::Error& error)
{
    playerDialogs().tell(what + "\r\n" + divers::reasonLine(error));
}

// Replaces a file's content and reads it back; the old content stays when
// either fails.
platform::Status rewriteAndCheck(const std::string& name, const std::string& bytes)
{
    const platform::Status written = files::writeWholeFile(name, bytes);
    if (!written) {
        return written;
    }
    const platform::Result<std::string> back = files::readWholeFile(name);
    if (!back || back.value() != bytes) {
        return platform::makeError(platform::Error::Code::WriteFailed, name + " : relecture differente");
    }
    return platform::Status::success();
}

void cleanMobilePhoneFile(const std::string& name)
{
    files::NumberedFile& mobile = files::fileTable()[mobileFileNumber];
    if (!mobile.open(name, files::OpenMode::Binary)) {
        return;
    }
    if (options::readText(options::field::mobilePhonesCleaned) == "INI") {
        return;
    }
    const platform::Result<std::string> image = mobile.readAll();
    if (!image) {
        return;
    }
    mobile.close();
    const platform::Status cleaned = files::writeWholeFile(name, cleanMobilePhones(image.value()));
    if (cleaned) {
        // Unmarked, the next start cleans the file again: nothing is lost.
        (void)options::writeText(options::field::mobilePhonesCleaned, "INI");
    } else {
        tellFailure("LE FICHIER DES PORTABLES N'A PAS PU ETRE NETTOYE.", cleaned.error());
    }
    if (const platform::Status reopened = mobile.open(name, files::OpenMode::Binary); !reopened) {
        tellFailure("LE FICHIER DES PORTABLES N'A PAS PU ETRE ROUVERT.", reopened.error());
    }
}

void takeLoad(const ClubFileLoad& load)
{
    state::FichierJoueurs& f = state::fichierjoueurs;
    f.nbjoueurs = load.nbjoueurs;
    std::fill(f.indexalpha.data().begin(), f.indexalpha.data().end(), 0);
    for (int k = 1; k <= load.nbjoueurs; ++k) {
        f.indexalpha(k) = load.indexalpha[static_cast<std::size_t>(k)];
        f.tablelicences(k) = load.licences[static_cast<std::size_t>(k)];
    }
    for (int record : load.freeRecords) {
        f.marquesjoueurs(record) = 1000;
    }
}

// The most bytes a player file holds: one record per club number.
constexpr std::int64_t clubFileLimit = static_cast<std::int64_t>(maxPlayerRecords) * playerRecordBytes;

// A file longer than its records allow, told by its length alone, so that a
// huge one is never read.
bool oversized(const std::string& name)
{
    const platform::Result<std::int64_t> length = files::fileLength(name);
    return length && length.value() > clubFileLimit;
}

// An oversized player file is kept aside whole, and its first records, all
// that a player file holds, are written in its place. The copy is a second
// name of the file and the records replace it by a rename: a cut at any
// point leaves the file whole, as it was or repaired, and the next start
// repairs it again.
void keepOversizedAside(const std::string& name)
{
    std::string text = "LE FICHIER DES JOUEURS DU CLUB " + name + " EST ENDOMMAGE.\r\n";
    const platform::Result<std::string> copy = linkAside(name);
    if (!copy) {
        playerDialogs().tell(text + divers::failureText("AUCUNE COPIE N'A PU ETRE GARDEE", copy.error()));
        return;
    }
    files::NumberedFile kept;
    platform::Status repaired = kept.open(copy.value(), files::OpenMode::Binary);
    if (repaired) {
        const std::string records = kept.readBytesAt(1, clubFileLimit);
        kept.close();
        repaired = files::writeWholeFile(name, records);
    }
    if (!repaired) {
        // The file stays as it was: a copy sharing its bytes would change
        // with every write to it.
        (void)files::removeFile(copy.value());
        playerDialogs().tell(
            text
            + divers::failureText("LE FICHIER DES JOUEURS N'A PAS PU ETRE REECRIT : L'ANCIEN EST CONSERVE.",
                                  repaired.error()));
        return;
    }
    playerDialogs().tell(text + "COPIE GARDEE SOUS " + copy.value());
}

} // namespace

std::string cleanMobilePhones(std::string image)
{
    const std::size_t capacity = maxPlayerRecords * mobileBytes;
    if (image.size() < capacity) {
        image.resize(capacity, ' ');
    }
    for (std::size_t start = 0; start < capacity; start += mobileBytes) {
        if (platform::basic::val(std::string_view(image).substr(start, mobileBytes)) < 6) {
            image.replace(start, mobileBytes, mobileBytes, ' ');
        }
    }
    return image;
}

void initfichiers()
{
    const std::string& code = state::fichierjoueurs.codeclub;
    cleanMobilePhoneFile("telport" + code);

    const std::string name = "fil." + code;
    files::NumberedFile& club = files::fileTable()[clubFileNumber];
    club.close();
    // A file that cannot be opened was told by the start-up's check (or by
    // the floppy import that replaced it); the club then loads empty.
    (void)club.open(name, files::OpenMode::Binary);

    if (options::readText(options::field::addressesConverted) != "INB") {
        maintfi::conversionadd();
    }

    state::joueurcourant.nomjoueur = std::string(19, ' ');
    const platform::Result<std::string> image = club.readAll();
    const ClubFileLoad load = loadClubFile(image ? image.value() : std::string());
    if (image && load.image != image.value()) {
        club.close();
        const platform::Status rewritten = rewriteAndCheck(name, load.image);
        if (!rewritten) {
            tellFailure("LE FICHIER DES JOUEURS N'A PAS PU ETRE REECRIT : L'ANCIEN EST CONSERVE.", rewritten.error());
        }
        if (const platform::Status reopened = club.open(name, files::OpenMode::Binary); !reopened) {
            tellFailure("LE FICHIER DES JOUEURS N'A PAS PU ETRE ROUVERT.", reopened.error());
        }
    }
    takeLoad(load);
}

ClubFileFault clubFileFault(const std::string& name, bool expected)
{
    if (!files::exists(name, files::EntryKinds::FilesAndFolders)) {
        return expected ? ClubFileFault::Missing : ClubFileFault::None;
    }
    if (oversized(name)) {
        return ClubFileFault::Damaged;
    }
    const platform::Result<std::string> image = files::readWholeFile(name);
    if (!image) {
        return ClubFileFault::Unreadable;
    }
    const std::string& bytes = image.value();
    if (bytes.size() % playerRecordBytes != 0) {
        return ClubFileFault::Damaged;
    }
    // Each record holds its place in the alphabetical index: a place beyond
    // the records left says that records were lost from the end.
    const int records = recordsInFile(static_cast<long>(bytes.size()));
    for (int j = 1; j <= records; ++j) {
        const std::string_view record
            = std::string_view(bytes).substr(static_cast<std::size_t>(j - 1) * playerRecordBytes, playerRecordBytes);
        const int rank = decodePlayerRecord(record).rank;
        if (rank > records && rank <= maxPlayerRecords) {
            return ClubFileFault::Damaged;
        }
    }
    return ClubFileFault::None;
}

void checkClubFileAtStartup(bool expected)
{
    const std::string name = "fil." + state::fichierjoueurs.codeclub;
    if (oversized(name)) {
        keepOversizedAside(name);
        return;
    }
    switch (clubFileFault(name, expected)) {
    case ClubFileFault::None:
        return;
    case ClubFileFault::Missing:
        playerDialogs().tell("LE FICHIER DES JOUEURS DU CLUB " + name
                             + " EST ABSENT :\r\n"
                               "LES JOUEURS INSCRITS NE PEUVENT PAS ETRE NOMMES.");
        return;
    case ClubFileFault::Unreadable: {
        const platform::Result<std::string> image = files::readWholeFile(name);
        playerDialogs().tell("LE FICHIER DES JOUEURS DU CLUB " + name + " NE PEUT PAS ETRE LU.\r\n"
                             + (image ? std::string() : divers::reasonLine(image.error())));
        return;
    }
    case ClubFileFault::Damaged: {
        const platform::Result<std::string> copy = keepAside(name);
        std::string text = "LE FICHIER DES JOUEURS DU CLUB " + name + " EST ENDOMMAGE.\r\n";
        text += copy ? "COPIE GARDEE SOUS " + copy.value()
                     : divers::failureText("AUCUNE COPIE N'A PU ETRE GARDEE", copy.error());
        playerDialogs().tell(text);
        return;
    }
    }
}

} // namespace lesfichiers
