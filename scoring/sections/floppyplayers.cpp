#include "scoring/sections/floppyplayers.h"

#include "scoring/sections/animcopy.h"
#include "scoring/sections/copyreport.h"

#include "core/players/clubfile.h"
#include "core/players/playerstate.h"
#include "core/session/allornothing.h"

#include "platform/files/fileops.h"
#include "platform/files/journal.h"
#include "platform/files/numberedfile.h"
#include "platform/ui/messagebox.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace principal {

namespace {

namespace files = platform::files;
namespace ui = platform::ui;
using platform::Status;

constexpr int recordBytes = lesfichiers::playerRecordBytes;

// What the director is told of a replacement that was cut short.
constexpr char replacementOperation[] = "LE REMPLACEMENT DU FICHIER DES JOUEURS PAR CELUI DE LA DISQUETTE";

std::string clubFileName()
{
    return "fil." + state::fichierjoueurs.codeclub;
}

std::string floppyPlayerFile()
{
    return "a:" + clubFileName();
}

// Writes the copiable records of `source` (records 1 to count) into the
// image of the destination; other places keep what they held.
std::string copyRecords(const std::string& source, std::string destination, int count)
{
    const std::size_t needed = static_cast<std::size_t>(count) * recordBytes;
    if (destination.size() < needed)
        destination.resize(needed, ' ');
    for (int i = 1; i <= count; ++i) {
        const std::size_t at = static_cast<std::size_t>(i - 1) * recordBytes;
        if (at + recordBytes > source.size())
            break;
        const std::string record = source.substr(at, recordBytes);
        if (copiablePlayerRecord(record))
            destination.replace(at, recordBytes, record);
    }
    return destination;
}

} // namespace

bool copiablePlayerRecord(std::string_view record)
{
    constexpr lesfichiers::PlayerField nameField = lesfichiers::playerfield::name;
    const std::string_view name = record.substr(static_cast<std::size_t>(nameField.position - 1),
                                                std::min<std::size_t>(nameField.width, record.size()));
    if (lesfichiers::isDeletedName(name))
        return true;
    if (name.empty())
        return false;
    const unsigned char first = static_cast<unsigned char>(name[0]);
    const bool letter = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z')
        || (first >= 0xC0 && first != 0xD7 && first != 0xF7);
    const bool clean
        = std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
    return letter && clean;
}

void playersToFloppy(CopyReport& report)
{
    animcopyForm().setCaption("ECRITURE DU FICHIER SUR DISQUETTE");
    const int count = state::fichierjoueurs.nbjoueurs;
    const platform::Result<std::string> club = files::fileTable()[3].readAll();
    if (!club) {
        report.add("FICHIER DES JOUEURS", club);
        return;
    }
    report.add("FICHIER DES JOUEURS SUR DISQUETTE",
               files::writeWholeFile(floppyPlayerFile(), copyRecords(club.value(), std::string(), count)));
}

void playersFromFloppy(CopyReport& report)
{
    const platform::Result<std::string> floppy = files::readWholeFile(floppyPlayerFile());
    if (!floppy)
        return; // no player file on this floppy: the sections alone are copied
    const int count = std::min(static_cast<int>(floppy.value().size() / recordBytes), lesfichiers::maxPlayerRecords);
    if (count < state::fichierjoueurs.nbjoueurs)
        return;
    const std::string question = "REMPLACER LE FICHIER DES JOUEURS DU PC\r\rPAR CELUI DE LA DISQUETTE ("
        + std::to_string(count) + " JOUEURS) ?";
    if (ui::msgBox(question, ui::msgbox::YesNo | ui::msgbox::Question) != ui::answer::Yes)
        return;
    animcopyForm().setCaption("ECRITURE DU FICHIER SUR PC");
    files::NumberedFile& club = files::fileTable()[3];
    const platform::Result<std::string> current = club.readAll();
    if (!current) {
        report.add("FICHIER DES JOUEURS", current);
        return;
    }
    // The club file changes whole or not at all: a cut in the middle would
    // leave it half the PC's and half the floppy's.
    platform::Result<files::FileJournal> journal = lesfichiers::beginJournal(replacementOperation, {clubFileName()});
    if (!journal) {
        report.add("FICHIER DES JOUEURS",
                   Status(platform::makeError(journal.error().code,
                                              lesfichiers::notBegunText(replacementOperation, journal.error()))));
        return;
    }
    const std::string image = copyRecords(floppy.value(), current.value(), count);
    Status written = Status::success();
    for (int i = 1; i <= count && written; ++i) {
        const std::size_t at = static_cast<std::size_t>(i - 1) * recordBytes;
        const std::string record = image.substr(at, recordBytes);
        if (at >= current.value().size() || current.value().compare(at, recordBytes, record) != 0)
            written = club.writeBytesAt(static_cast<std::int64_t>(at) + 1, record);
    }
    if (written)
        written = journal.value().commit();
    if (!written) {
        (void)journal.value().rollback(); // one cut short is finished by the next start-up
        report.add(lesfichiers::cancelledText(journal.value()), written);
    }
}

} // namespace principal
