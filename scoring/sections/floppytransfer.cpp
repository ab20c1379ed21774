#include "scoring/sections/floppytransfer.h"
#include "scoring/sections/animcopy.h"

#include "core/reports/reportfailure.h"
#include "core/players/clubfile.h"
#include "core/players/playerstate.h"
#include "core/reports/spool.h"
#include "core/session/allornothing.h"
#include "core/session/cellcheck.h"
#include "core/session/dates.h"
#include "core/session/registrations.h"
#include "core/session/registrationfiles.h"
#include "core/session/sectionstate.h"
#include "core/session/sectionstore.h"
#include "core/session/sessioncells.h"
#include "core/session/sessionfiles.h"
#include "core/reports/transferbase.h"
#include "shell/movements/mouvement.h"

#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/files/fileops.h"
#include "platform/files/journal.h"
#include "platform/files/numberedfile.h"
#include "platform/ui/messagebox.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace principal {

namespace {

namespace files = platform::files;
namespace ui = platform::ui;
using platform::Status;

constexpr int mostSections = 30;
constexpr int recordBytes = lesfichiers::playerRecordBytes;
constexpr char driveNotReadyText[] = "VERIFIER LA DIQUETTE DANS LE LECTEUR ET APPUYEZ SUR ENTREE";
constexpr char doneText[] = "ENLEVEZ LA DISQUETTE ET APPUYEZ SUR ENTREE";

std::string floppyPlayerFile()
{
    return "a:fil." + state::fichierjoueurs.codeclub;
}

// What went wrong during a copy, told once at its end.
struct CopyReport
{
    std::vector<std::string> problems;

    void add(const std::string& what, const Status& status)
    {
        if (!status)
            problems.push_back(what + " : " + divers::reasonLine(status.error()));
    }
    void add(const std::string& what) { problems.push_back(what); }
    template <typename T>
    void add(const std::string& what, const platform::Result<T>& result)
    {
        if (!result)
            problems.push_back(what + " : " + divers::reasonLine(result.error()));
    }
};

// --- Player file ---------------------------------------------------------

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
    const std::string image = copyRecords(floppy.value(), current.value(), count);
    for (int i = 1; i <= count; ++i) {
        const std::size_t at = static_cast<std::size_t>(i - 1) * recordBytes;
        const std::string record = image.substr(at, recordBytes);
        if (at >= current.value().size() || current.value().compare(at, recordBytes, record) != 0) {
            if (Status s = club.writeBytesAt(static_cast<std::int64_t>(at) + 1, record); !s) {
                report.add("FICHIER DES JOUEURS", s);
                return;
            }
        }
    }
}

// --- Section streams -------------------------------------------------------

// A stream read field by field, as the section store reads it.
class StreamReader
{
public:
    explicit StreamReader(files::NumberedFile& file) : m_file(file) {}
    // The next field as a 16-bit number; none at the end of the stream or
    // when the field is not a whole number (val would read "abc" or binary
    // bytes as 0, a plausible value).
    std::optional<int> number()
    {
        const platform::Result<std::string> field = m_file.inputField();
        if (!field || !wholeNumber(field.value()))
            return std::nullopt;
        const double value = platform::basic::val(field.value());
        if (value < -32768 || value > 32767)
            return std::nullopt;
        return platform::basic::cint(value);
    }
    // Whether the stream has no field left.
    bool atEnd() { return m_file.eof(); }
    std::optional<std::string> text()
    {
        const platform::Result<std::string> field = m_file.inputField();
        if (!field)
            return std::nullopt;
        return field.value().empty() ? std::string(" ") : field.value().substr(0, 1);
    }

private:
    static bool wholeNumber(std::string_view field)
    {
        const std::size_t first = field.find_first_not_of(' ');
        if (first == std::string_view::npos)
            return false;
        std::string_view digits = field.substr(first, field.find_last_not_of(' ') - first + 1);
        if (digits.front() == '-' || digits.front() == '+')
            digits.remove_prefix(1);
        return !digits.empty()
               && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    }

    files::NumberedFile& m_file;
};

bool inList(const std::string& value, std::initializer_list<const char*> allowed)
{
    return std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return value == a; });
}

bool within(const std::optional<int>& value, int low, int high)
{
    return value && *value >= low && *value <= high;
}

bool soundScoreCell(const std::optional<int>& value)
{
    return value && (std::abs(*value) < 11000 || *value == lesfichiers::unplayedScore);
}

// The registration part of a stream, after its scores: "0,0" (no
// registrations saved for the session), or the header's code and count,
// then every slot, each a player record number, no player twice, followed
// by the end marker. True when it is one of these: a stream that stops
// before or inside it was cut.
bool soundRegistrations(StreamReader& in, bool& present)
{
    present = false;
    if (in.atEnd())
        return false;
    const std::optional<int> code = in.number();
    const std::optional<int> count = in.number();
    if (!within(code, 0, 32767) || !within(count, 0, lesfichiers::registrationCount))
        return false;
    if (*count == 0)
        return true;
    std::vector<bool> seen(lesfichiers::maxPlayerRecords + 1, false);
    for (int slot = 1; slot <= lesfichiers::slotsPerSection; ++slot) {
        const std::optional<int> record = in.number();
        if (!within(record, 0, lesfichiers::maxPlayerRecords))
            return false;
        if (*record > 0 && seen[static_cast<std::size_t>(*record)])
            return false;
        seen[static_cast<std::size_t>(*record)] = true;
    }
    const std::optional<int> marker = in.number();
    present = marker && *marker == lesfichiers::endMarker;
    return present;
}

// Whether the section's registration cell holds the current date's
// registrations.
bool registrationsOnDate()
{
    state::FichierSeance& f = state::fichierseance;
    state::DatesSeance& dates = state::datesseance;
    const std::string keptDate = dates.dateseance;
    const int keptPairs = state::definitionsection.nbpaires;
    const int keptCode = f.codeseance;
    f.basefichier = lesfichiers::registrationBase(state::tableinscrits.tour, state::definitionsection.section);
    lesfichiers::ouvreins();
    bool found = false;
    if (f.etatfichier == 0) {
        lesfichiers::lientete();
        found = f.etatfichier == 0 && dates.dateseance == keptDate;
    }
    files::fileTable()[lesfichiers::sessionFileNumber].close();
    dates.dateseance = keptDate;
    state::definitionsection.nbpaires = keptPairs;
    f.codeseance = keptCode;
    return found;
}

// Reads a whole section stream before anything is written from it: the
// definition within the ranges the section loader accepts, every score and
// adjustment present and of a possible value, and the registrations whole
// and of record numbers. `registrations` tells whether it holds slots to
// save.
Status checkStream(const std::string& name, state::DefinitionSection& definition, int& sessionCode,
                   bool& registrations)
{
    registrations = false;
    files::NumberedFile file(0);
    if (Status opened = file.open(name, files::OpenMode::Input); !opened)
        return opened;
    StreamReader in(file);
    const auto fail = [&name] {
        return platform::makeError(platform::Error::Code::BadFormat, "SECTION ILLISIBLE " + name);
    };
    const std::optional<int> code = in.number();
    const std::optional<int> count = in.number();
    if (!within(code, 0, 32767) || !within(count, 0, 1000))
        return fail();
    definition.nbpaires = *count;
    sessionCode = *code;
    if (*count == 0)
        return {};
    const auto nbdonnes = in.number(), nbtables = in.number(), nbeo = in.number(), perRound = in.number(),
               rounds = in.number(), reserved = in.number();
    const auto modemouvement = in.text(), modeeo = in.text();
    const auto kind = in.number();
    const auto letter = in.text();
    const auto patton = in.number();
    const auto relay = in.text();
    const auto relayTable = in.number();
    if (!within(nbdonnes, 1, 60) || !within(nbtables, 0, 240) || !within(nbeo, 0, 240) || !within(perRound, 1, 10)
        || !within(rounds, 0, 60) || !reserved || !modemouvement || !inList(*modemouvement, {" ", "U"}) || !modeeo
        || !inList(*modeeo, {" ", "A", "S", "R"}) || !within(kind, 0, 2) || !letter
        || !within(patton, 0, 2) || !relay || !inList(*relay, {" ", "G", "E", "J"}) || !within(relayTable, 0, 60))
        return fail();
    const unsigned char l = static_cast<unsigned char>((*letter)[0]);
    if (!(l == ' ' || (l >= 'A' && l <= 'Z') || (l >= '0' && l <= '9')))
        return fail();
    definition.nbdonnes = *nbdonnes;
    definition.nbtables = *nbtables;
    definition.nbeo = *nbeo;
    definition.donnesparposition = *perRound;
    definition.nbpositions = *rounds;
    definition.modemouvement = *modemouvement;
    definition.lettremouvement = *letter;
    for (int i = 0; i < definition.nbdonnes * lesfichiers::scoreLines(definition); ++i) {
        if (!soundScoreCell(in.number()) || !in.number())
            return fail();
    }
    for (int i = 0; i < lesfichiers::adjustmentLines(definition); ++i) {
        if (!in.number() || !in.number())
            return fail();
    }
    if (!soundRegistrations(in, registrations))
        return fail();
    return {};
}

std::string movementFileOf(const state::DefinitionSection& definition)
{
    return movements::customMovementFileName(definition);
}

// Section s of the session to the floppy.
void sectionToFloppy(int s, CopyReport& report)
{
    state::DefinitionSection& d = state::definitionsection;
    state::fichierseance.etatfichier = 0;
    d.section = std::to_string(s);
    d.nbtables = 0;
    lesfichiers::chargetournoi();
    if (state::fichierseance.etatfichier > 0 || d.nbtables == 0)
        return;
    if (d.modemouvement == "U") {
        const std::string movement = movementFileOf(d);
        report.add("MOUVEMENT " + movement, files::copyFile(movement, "a:" + movement));
    }
    const std::string name = floppyStreamName(s, state::datesseance.dateseance, state::seance.numseance,
                                              state::tableinscrits.tour);
    files::NumberedFile& stream = files::fileTable()[lesfichiers::floppyStreamNumber];
    if (Status opened = stream.open(name, files::OpenMode::Output); !opened) {
        report.add("SECTION " + d.section, opened);
        return;
    }
    animcopyForm().setCaption("ECRITURE SUR DISQUETTE SECTION: " + d.section);
    lesfichiers::resetFloppyStreamStatus();
    state::tableinscrits.sensdisquette = "A";
    lesfichiers::chargetournoi();
    if (d.nbtables == 0) {
        stream.close();
        (void)files::removeFile(name); // an empty transfer file left behind reads as nothing
    } else {
        // The registration part is always written whole, "0,0" when the
        // date has none, so that a stream cut before its end is seen as cut.
        state::tableinscrits.sensdisquette.clear();
        const bool registrations = registrationsOnDate();
        state::tableinscrits.sensdisquette = "A";
        if (registrations)
            lesfichiers::chargeinscrits();
        else
            lesfichiers::floppyStreamLine("0,0");
        stream.close();
    }
    state::tableinscrits.sensdisquette.clear();
    report.add("SECTION " + d.section, lesfichiers::floppyStreamStatus());
}

// The session files a section's import writes: its scores and registrations.
std::vector<std::string> sectionFiles(const std::string& section)
{
    const std::string& tour = state::tableinscrits.tour;
    const int slot = state::seance.numseance;
    return {lesfichiers::sessionFileName("RES" + tour + section, slot),
            lesfichiers::sessionFileName(lesfichiers::registrationBase(tour, section), slot)};
}

// Section s from the floppy to the session; true when it was there.
bool sectionFromFloppy(int s, CopyReport& report)
{
    state::DefinitionSection& d = state::definitionsection;
    const std::string name = floppyStreamName(s, state::datesseance.dateseance, state::seance.numseance,
                                              state::tableinscrits.tour);
    if (!files::exists(name))
        return false;
    d.section = std::to_string(s);
    state::DefinitionSection checked = d;
    int sessionCode = 0;
    bool registrations = false;
    if (Status sound = checkStream(name, checked, sessionCode, registrations); !sound) {
        report.add("SECTION " + d.section, sound);
        return false;
    }
    if (checked.nbpaires == 0)
        return false;
    std::vector<std::string> changed = sectionFiles(d.section);
    std::string movement;
    if (checked.modemouvement == "U") {
        checked.section = d.section;
        movement = movementFileOf(checked);
        if (!isCustomMovementName(movement)) {
            report.add("SECTION " + d.section + " : MOUVEMENT " + movement + " REFUSE");
            return false;
        }
        changed.push_back(movement);
    }
    // The section's files change as one: both or neither.
    const std::string operation = lesfichiers::sessionOperation("L'IMPORT DE LA SECTION " + d.section,
                                                                state::datesseance.dateseance);
    platform::Result<files::FileJournal> journal = lesfichiers::beginJournal(operation, changed);
    if (!journal) {
        report.add("SECTION " + d.section,
                   Status(platform::makeError(journal.error().code, lesfichiers::notBegunText(operation, journal.error()))));
        return false;
    }
    Status written = movement.empty() ? Status::success() : files::copyFile("a:" + movement, movement);
    animcopyForm().setCaption("ECRITURE SUR PC SECTION: " + d.section);
    files::NumberedFile& stream = files::fileTable()[lesfichiers::floppyStreamNumber];
    if (Status opened = stream.open(name, files::OpenMode::Input); !opened) {
        report.add("SECTION " + d.section, opened);
        return false;
    }
    state::tableinscrits.sensdisquette = "C";
    (void)stream.inputField(); // the header's code and count, checked above
    (void)stream.inputField(); // (see the line above)
    state::fichierseance.codeseance = sessionCode;
    d.nbpaires = checked.nbpaires;
    state::fusion.nbsections = s;
    state::tablescores.equipens.redim(160);
    state::tablescores.equipeeo.redim(160);
    if (written)
        written = lesfichiers::sauvetournoi();
    const platform::Result<std::string> insCode = stream.inputField();
    const platform::Result<std::string> insCount = stream.inputField();
    if (written && registrations && insCode && insCount) {
        state::fichierseance.codeseance = static_cast<int>(platform::basic::val(insCode.value()));
        written = lesfichiers::sauveinscrits();
    }
    stream.close();
    files::fileTable()[lesfichiers::sessionFileNumber].close();
    state::tableinscrits.sensdisquette.clear();
    if (written)
        written = journal.value().commit();
    if (!written) {
        (void)journal.value().rollback(); // one cut short is finished by the next start-up
        report.add(lesfichiers::cancelledText(journal.value()), written);
    }
    return true;
}

void tellResult(const CopyReport& report, bool nothingFound)
{
    if (nothingFound && report.problems.empty()) {
        ui::msgBox("AUCUNE SECTION DE LA " + lesfichiers::sessionText(state::datesseance.dateseance,
                                                                     state::seance.numseance)
                       + " SUR LA DISQUETTE\r\r" + doneText,
                   ui::msgbox::OkOnly | ui::msgbox::Exclamation);
        return;
    }
    if (report.problems.empty()) {
        ui::msgBox(doneText, ui::msgbox::OkOnly);
        return;
    }
    std::string text = "COPIE INCOMPLETE :\r\r";
    for (const std::string& problem : report.problems)
        text += problem + "\r";
    ui::msgBox(text + "\r" + doneText, ui::msgbox::OkOnly | ui::msgbox::Critical);
}

} // namespace

std::string floppyStreamName(int section, std::string_view dateseance, int numseance, std::string_view tour)
{
    const std::string date(dateseance);
    return "a:#" + std::to_string(section) + date.substr(0, std::min<std::size_t>(2, date.size()))
           + (date.size() >= 5 ? date.substr(3, 2) : std::string()) + minitel::sessionLetter(numseance)
           + std::string(tour);
}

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
    const bool clean = std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
    return letter && clean;
}

bool isCustomMovementName(std::string_view name)
{
    if (name.size() != 12 || name[0] != 'P' || name[8] != '.')
        return false;
    const unsigned char letter = static_cast<unsigned char>(name[1]);
    if (!(letter == ' ' || (letter >= 'A' && letter <= 'Z') || (letter >= '0' && letter <= '9')))
        return false;
    for (std::size_t i : {2u, 3u, 4u, 5u, 6u, 7u, 9u, 10u, 11u})
        if (name[i] < '0' || name[i] > '9')
            return false;
    return true;
}

void transfertdisquette()
{
    state::Registrations& r = state::tableinscrits;
    const std::string direction = r.sensdisquette;
    if (direction != "A" && direction != "C")
        return;
    if (!files::driveReady()) {
        ui::msgBox(driveNotReadyText, ui::msgbox::OkOnly);
        return;
    }
    // The sections are loaded plainly first; the stream is written or read
    // only while sensdisquette says so.
    r.sensdisquette.clear();
    state::fichierseance.etatfichier = 0;
    state::spool.calculfait = 0;
    state::fusion.zeroOffsets();
    CopyReport report;
    int lastFound = 0;
    if (direction == "A") {
        playersToFloppy(report);
        for (int s = 1; s <= mostSections; ++s)
            sectionToFloppy(s, report);
        lastFound = state::fusion.nbsections;
    } else {
        playersFromFloppy(report);
        for (int s = 1; s <= mostSections; ++s)
            if (sectionFromFloppy(s, report))
                lastFound = s;
    }
    files::fileTable()[lesfichiers::floppyStreamNumber].close();
    files::fileTable()[lesfichiers::sessionFileNumber].close();
    state::definitionsection.section = std::to_string(std::max(lastFound, 1));
    state::fichierseance.etatfichier = 0;
    r.sensdisquette.clear();
    animcopyForm().unload();
    tellResult(report, direction == "C" && lastFound == 0);
}

} // namespace principal
