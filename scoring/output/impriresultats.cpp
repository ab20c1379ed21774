/*
 * Produces the results report of the session and records the session once it is out.
 * impriresultats computes the expert points and averages, gathers settings from the shared state,
 * has the report built, sends its lines to the spool and finally rewrites the session's rows. When
 * the destination is the printer, a framed page header is drawn on it before the first line. Two
 * hooks, the recording steps and the player lookup, can be installed beforehand to replace the
 * file access used by default. The number of results left out of the challenge stays here until
 * tellChallengeLeftOut is called.
 */
#include "scoring/output/impriresultats.h"

#include "scoring/compute/expertpoints.h"
#include "scoring/compute/resultsstate.h"
#include "scoring/output/othersections.h"
#include "scoring/output/summarygrid.h"

#include "core/players/clubfile.h"
#include "core/session/challengerows.h"
#include "core/session/dates.h"
#include "core/options/optionfields.h"
#include "core/options/optionsfile.h"
#include "core/players/playerstate.h"
#include "core/session/pointsrows.h"
#include "core/session/sectionstate.h"
#include "core/session/sessioncells.h"
#include "core/session/sessionfiles.h"
#include "core/reports/spool.h"
#include "shell/startup.h"
#include "platform/basic/resets.h"
#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/files/journal.h"
#include "platform/files/numberedfile.h"
#include "platform/print/printer.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/screen.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace principal {

namespace {

using platform::Status;
using platform::basic::cp1252;
using platform::basic::ucase;
using platform::print::Printer;

// An empty step in here means that runStep calls the session files' own writer.
RecordingSteps g_recording;
// While this is empty, playerLookup falls back on the club file.
PlayerLookup g_lookup;
// Carries the count from impriresultats to tellChallengeLeftOut, which runs separately.
int g_challengeLeftOut = 0;
// These flags matter for their initialisers, which enrol each global during static initialisation;
// they must stay below the variables they name.
[[maybe_unused]] const bool g_recordingEnrolled
    = platform::basic::enrolGlobal(g_recording, "scoring/output/impriresultats.cpp g_recording");
[[maybe_unused]] const bool g_lookupEnrolled
    = platform::basic::enrolGlobal(g_lookup, "scoring/output/impriresultats.cpp g_lookup");
[[maybe_unused]] const bool g_challengeLeftOutEnrolled
    = platform::basic::enrolGlobal(g_challengeLeftOut, "scoring/output/impriresultats.cpp g_challengeLeftOut");

// Frame characters of the OEM character set: the printer must be switched to that set before they
// are printed, or they come out as accented letters.
constexpr char topLeft = static_cast<char>(218);
constexpr char topRight = static_cast<char>(191);
constexpr char horizontal = static_cast<char>(196);

// litjoueur takes its record number from the shared current player, so the number is swapped in
// for the read and put back afterwards. The number is the one field restored here; a caller must
// not expect the rest of joueurcourant to survive a lookup.
PlayerInfo readClubPlayer(int record)
{
    state::JoueurCourant& j = state::joueurcourant;
    const int kept = j.numjoueur;
    j.numjoueur = record;
    lesfichiers::litjoueur();
    PlayerInfo info{j.civilite, j.nomjoueur, j.numlicence};
    j.numjoueur = kept;
    return info;
}

// Runs an installed step, or the session files' own writer.
Status runStep(const std::function<Status()>& step, Status (*writer)())
{
    return step ? step() : writer();
}

// A screen 19200 twips wide gives 2.0. Without a started user interface there is no screen to
// measure, and 1.0 keeps rightMargin at 0.
double displayScale()
{
    return platform::ui::uiStarted() ? platform::ui::screenWidthTwips() / 9600.0 : 1.0;
}

// An empty line of the frame, with a bar in column 1 and another in column 80.
void printSeparatorLine(Printer& printer)
{
    printer.setCharSet(platform::print::charSetOem);
    printer.printText(std::string(1, separatorByte));
    printer.tab(80);
    printer.printLine(std::string(1, separatorByte));
}

// A line with a large bold text starting at a tab column. A text too wide
// to end inside the frame (before column 79) is printed smaller, from
// column 2, to fill columns 2 to 78.
void printLargeLine(Printer& printer, const std::string& text, int column)
{
    constexpr double largeSize = 24;
    printer.setCharSet(platform::print::charSetOem);
    printer.printText(std::string(1, separatorByte));
    // The cell is measured before the font grows, because the frame and its tab columns are laid
    // out in cells of this smaller size.
    const double cell = printer.textWidth("0");
    printer.setCharSet(platform::print::charSetWindows);
    printer.setFontSize(largeSize);
    printer.setFontBold(true);
    const double width = printer.textWidth(text);
    int start = std::max(column, 2);
    double size = largeSize;
    // A text as wide as 96 cells at 24 points is printed at 24 x 77 / 96 = 19.25 points from
    // column 2. The test on the width also keeps an empty text away from the division.
    if ((start - 1) * cell + width > 78 * cell && width > 0) {
        size = largeSize * (77 * cell) / width;
        start = 2;
    }
    // Tab columns count the 12-point cells of the frame.
    printer.setFontSize(12);
    printer.setFontBold(false);
    printer.tab(start);
    printer.setFontSize(size);
    printer.setFontBold(true);
    printer.printText(text);
    // Small type comes back before the tab, so that the closing bar lines up with those of the
    // other lines, and the OEM set before the bar itself.
    printer.setFontSize(12);
    printer.setFontBold(false);
    printer.tab(80);
    printer.setCharSet(platform::print::charSetOem);
    printer.printLine(std::string(1, separatorByte));
}

// The session's title in the report: the slot's name, or for a cumulation
// of rounds the rounds it covers.
std::string reportTitle(const std::string& mode)
{
    const state::DatesSeance& dates = state::datesseance;
    const int slot = state::seance.numseance;
    // A slot outside the table of names leaves the title empty.
    std::string title = slot >= 0 && slot <= dates.nomsseance.upper() ? ucase(dates.nomsseance(slot)) : "";
    const int files = state::lignespoints.nbfichiersmoyennes;
    // With three average files the title covers rounds 1 to 3, labelled TOUR in a marathon and
    // SEANCE otherwise. In transfer mode the slot's own name is kept.
    if (state::spool.modetransfert != 1 && mode == "maratmulti" && files >= 1) {
        const std::string label = state::tableinscrits.tourmarathon > 0 ? "TOUR" : "SEANCE";
        title = label + cp1252(" N° 1 à ") + platform::basic::str(files);
    }
    return title;
}

// Collects in one structure the choices that are spread over the shared state, so that the builder
// gets them as an argument. The values are read at the time of the call, after the merge and the
// menu have set them.
ReportSettings reportSettings(const std::string& title, int margin)
{
    const state::MergeState& merge = state::fusion;
    const state::DefinitionSection& definition = state::definitionsection;
    ReportSettings s;
    s.mode = state::reglagescalcul.modeclassement;
    s.individual = definition.lettremouvement == "I";
    s.howell = merge.typehowell == 1;
    s.teams = merge.equipes == 1;
    s.coucou = merge.coucou == 1;
    s.decalageligne = merge.decalageligne;
    s.decalagens = merge.decalagens;
    s.decalageeo = merge.decalageeo;
    s.sections = calcul::mergedSections(merge);
    s.numsection = merge.numsection;
    s.margin = margin;
    s.clubColumn = state::menuresultats.colonneclub == 1;
    s.licenceLayout = state::menuresultats.listelicences == 1;
    s.handicap = state::reglagescalcul.coefhandicap > 0;
    s.title = title;
    s.dateseance = state::datesseance.dateseance;
    s.positionRange = definition.lettremouvement == "S";
    s.positiondebut = state::reglagescalcul.positiondebut;
    s.positionfin2 = state::reglagescalcul.positionfin2;
    s.shortTeamLine = state::fichierseance.codeseance > 0 || state::tableinscrits.tourmarathon > 0;
    return s;
}

// Writes the average file of a marathon round or an extra session.
Status writeAverages()
{
    state::PointsRows& rows = state::lignespoints;
    const int round = state::tableinscrits.tourmarathon;
    const int code = state::fichierseance.codeseance;
    Status status;
    // The writer takes no arguments: the file name and count must be in the shared rows before it
    // is called.
    if (round > 0) {
        rows.nommoyennes = "MOYMA" + state::tableinscrits.tour;
        rows.nbfichiersmoyennes = round;
        status = runStep(g_recording.ecrimoyennes, lesfichiers::ecrimoyennes);
    }
    // A session can be both a marathon round and an extra session, and then both files are
    // written, the second only if the first succeeded. With neither, nothing is written and the
    // result is a success.
    if (status && code > 0) {
        rows.nommoyennes = "MOYSE" + std::to_string(code);
        rows.nbfichiersmoyennes = code;
        status = runStep(g_recording.ecrimoyennes, lesfichiers::ecrimoyennes);
    }
    return status;
}

// Adds both directions of every merged section: two sections with 7 North-South and 7 East-West
// pairs give 28.
int pairCountOfMerge()
{
    const state::MergeState& merge = state::fusion;
    int pairs = 0;
    for (const calcul::SectionSize& size : calcul::mergedSections(merge))
        pairs += size.northSouth + size.eastWest;
    return pairs;
}

// Publishes the report's points and licences in the shared arrays. The highest slot is looked for
// first, so the array is sized once before any value goes in, and it never becomes smaller than it
// was.
void fillPoints(const ResultsReport& report)
{
    platform::basic::Array1<int>& points = state::tableresultats.points;
    int highest = static_cast<int>(points.upper());
    for (const auto& [slot, value] : report.points)
        highest = std::max(highest, slot);
    points.redim(highest);
    for (const auto& [slot, value] : report.points)
        points(slot) = value;
    auto& licences = state::demarrage.licencesclassement;
    licences.redim(std::max<long>(licences.upper(), static_cast<long>(report.licences.size())));
    // The report's list starts at 0 and the shared array at 1, so the first licence goes to slot
    // 1.
    for (std::size_t i = 0; i < report.licences.size(); ++i)
        licences(static_cast<long>(i) + 1) = report.licences[i];
}

// Sends a line and then advances; "enddoc" takes the same path.
void writeLine(const std::string& line)
{
    divers::spoolPrint(line);
    divers::sautligne();
}

PageHeader pageHeader()
{
    const state::DefinitionSection& definition = state::definitionsection;
    PageHeader header;
    // The options file may be closed, in which case the header keeps the default texts and
    // centring of PageHeader.
    if (platform::files::fileTable()[options::fileNumber].isOpen()) {
        // The prefix as the start-up cleans it for the welcome screen.
        header.clubName = cleanPrefix(options::readText(options::field::prefixeclub))
            + platform::basic::rtrim(options::readText(options::field::nomclub));
        header.subtitle = platform::basic::trim(options::readText(options::field::soustitre));
        // Anything except "N", an empty field included, asks for centring.
        header.centred = options::readText(options::field::centrage) != "N";
    }
    header.competitorLines = (definition.nbtables + definition.nbeo) * state::fusion.nbsections;
    header.individual = definition.lettremouvement == "I";
    header.unique = state::reglagescalcul.modeclassement == "unique";
    header.ajustlargeur = state::spool.ajustlargeur;
    return header;
}

// Records the session's results once per full computation: the challenge
// end marker, the expert-points rows; a second printout only rewrites the
// challenge rows, and so does a cumulation of rounds, whose expert points
// are those its rounds recorded. A ranking that ranked nobody records
// nothing: it would empty the session's cells.
// The rows of the players of the session's other sections, read before the
// cells are rewritten, are put back after those of this computation.
Status recordSession(const ResultsReport& report, const std::string& mode)
{
    if (report.points.empty())
        return {};
    // This read has to come before writeChallengeRows, which replaces the cells the rows are taken
    // from.
    const OtherSectionsRows others = otherSectionsRows();
    // The session file is closed on this failure and on the challenge-only path below; the full
    // path goes on to finsauve without closing it here.
    if (Status s = lesfichiers::writeChallengeRows(report.challengeRows); !s) {
        platform::files::fileTable()[lesfichiers::sessionFileNumber].close();
        return s;
    }
    if (state::spool.calculfait == 1 || mode == "maratmulti") {
        platform::files::fileTable()[lesfichiers::sessionFileNumber].close();
        // The flag tells whether the expert-points rows were rewritten too: false here, true after
        // ecriexpe.
        return restoreOtherSectionsRows(others, false);
    }
    if (Status s = lesfichiers::finsauve(); !s)
        return s;
    if (Status s = runStep(g_recording.ecriexpe, lesfichiers::ecriexpe); !s)
        return s;
    if (Status s = restoreOtherSectionsRows(others, true); !s)
        return s;
    // Set after every step has succeeded, so a recording that failed part way is done in full at
    // the next printout.
    state::spool.calculfait = 1;
    state::datesseance.doublepas = 0;
    return {};
}

} // namespace

// Shares out the lines left on a 61-line page and puts a third of them above the header. With 14
// competitor lines a "unique" ranking gives (61 - 26) / 3 = 11, an individual one (61 - 49) / 3 =
// 4 and the others (61 - 29) / 3 = 10. The "unique" case wins over the individual one, and a list
// too long for the page gives 0.
int centringLines(const PageHeader& header)
{
    if (!header.centred)
        return 0;
    const int n = header.competitorLines;
    int count = (61 - (n + 15)) / 3;
    if (header.unique)
        count = (61 - (n + 12)) / 3;
    else if (header.individual)
        count = (61 - (2 * n + 21)) / 3;
    return std::max(count, 0);
}

// Font, size and character set are fixed before the first line, because printLargeLine measures
// its cell with whatever font is current.
void printPageHeader(Printer& printer, const PageHeader& header)
{
    printer.killDoc();
    printer.setOrientation(platform::print::Orientation::Portrait);
    printer.setFontName("courier new");
    printer.setFontSize(12);
    printer.setFontBold(false);
    printer.setCharSet(platform::print::charSetOem);
    for (int i = centringLines(header); i > 0; --i)
        printer.printLine();
    printer.setCurrentX(0);
    // Without an adjustment, 78 dashes and two corners make 80 columns; a strongly negative
    // adjustment is held at no dashes.
    printer.printLine(topLeft + std::string(static_cast<std::size_t>(std::max(78 + header.ajustlargeur, 0)), horizontal)
                      + topRight);
    printSeparatorLine(printer);
    // At 24 points each character spans two cells, so starting one column earlier per character
    // keeps the text centred: ten characters start in column 29 and fill 20 cells. A start below 2
    // is raised by printLargeLine.
    printLargeLine(printer, header.clubName, 39 - static_cast<int>(header.clubName.size()));
    printSeparatorLine(printer);
    printLargeLine(printer, header.subtitle, 40 - static_cast<int>(header.subtitle.size()));
    printSeparatorLine(printer);
    printSeparatorLine(printer);
}

// One column is given up on the right only when all four conditions hold: a scale above 1.5,
// output to the screen, no transfer and a letter other than "T".
int rightMargin(double echellebase, const std::string& destination, int modetransfert, const std::string& lettre)
{
    return echellebase > 1.5 && destination == "ecran" && modetransfert == 0 && lettre != "T" ? 1 : 0;
}

// Replaces all the steps at once; a member left empty goes back to the default writer.
void installRecordingSteps(RecordingSteps steps)
{
    g_recording = std::move(steps);
}

// Installing an empty lookup brings the club file back.
void installPlayerLookup(PlayerLookup lookup)
{
    g_lookup = std::move(lookup);
}

PlayerLookup playerLookup()
{
    return g_lookup ? g_lookup : PlayerLookup(readClubPlayer);
}

// The singular needs its own sentence because verb and noun change with the count, not just the
// number.
std::string challengeLeftOutText(int count)
{
    if (count == 1)
        return "1 RESULTAT TROP GRAND POUR LE CHALLENGE\nN'Y A PAS ETE ENREGISTRE";
    return std::to_string(count) + " RESULTATS TROP GRANDS POUR LE CHALLENGE\nN'Y ONT PAS ETE ENREGISTRES";
}

// Clears the count after showing it, so a second call stays silent until another report has left
// results out.
void tellChallengeLeftOut()
{
    if (g_challengeLeftOut > 0)
        platform::ui::msgBox(challengeLeftOutText(g_challengeLeftOut), platform::ui::msgbox::Exclamation);
    g_challengeLeftOut = 0;
}

// Runs in a fixed order: computation, report, output, recording, closing. A failure while
// computing or building returns before any line is spooled.
Status impriresultats()
{
    // Cleared first, so an early return cannot leave the previous report's count to be announced.
    g_challengeLeftOut = 0;
    state::Spool& spool = state::spool;
    const std::string mode = state::reglagescalcul.modeclassement;
    const bool partial = state::menuresultats.calculpartiel == 1;
    const int margin = rightMargin(displayScale(), spool.destination, spool.modetransfert, state::echangeprompt.lettre);

    // A cumulation of rounds skips both steps. A partial computation still gets its expert points
    // but leaves the average files alone.
    if (mode != "maratmulti") {
        if (Status s = calcul::pointsexpert(); !s)
            return s;
        if (!partial)
            if (Status s = writeAverages(); !s)
                return s;
    }
    state::definitionsection.nbpaires = pairCountOfMerge();
    const PlayerLookup lookup = playerLookup();
    platform::Result<ResultsReport> built = [&] {
        // The club file's records are read once for the whole report.
        std::optional<lesfichiers::HeldPlayerRecords> held;
        // With the club file as source, its records stay held until the lambda returns, then the
        // optional releases them. An installed lookup does not need them.
        if (!g_lookup)
            held.emplace();
        return buildResultsReport(reportSettings(reportTitle(mode), margin), state::tableresultats,
                                  state::tableinscrits.inscrits, lookup);
    }();
    if (!built)
        return built.error();
    const ResultsReport& report = built.value();
    fillPoints(report);
    g_challengeLeftOut = report.challengeLeftOut;

    if (spool.destination == "impri") {
        spool.imprimantepreparee = 1;
        printPageHeader(platform::print::printer(), pageHeader());
    }
    // The margin applies to the report's own lines and the page foot, and goes back to 0 right
    // after them.
    spool.margedroite = margin;
    for (const std::string& line : report.lines)
        writeLine(line);
    divers::ligne(3);
    divers::piedpage();
    spool.margedroite = 0;
    if (spool.modetransfert == 1)
        if (Status s = frequence::resumepourcent(); !s)
            return s;
    if (spool.destination == "impri")
        writeLine("enddoc");

    // A range of rounds is printed but never recorded as the session; the
    // licence layout records nothing either (it has no challenge rows, and
    // closing the challenge cell after none would cut the session's rows).
    Status recorded;
    if (!partial && state::menuresultats.listelicences != 1) {
        // The journal is obtained before recordSession writes anything; if that fails, nothing is
        // recorded and its error becomes the result. Otherwise endRecording receives both the
        // journal and the outcome of the recording.
        platform::Result<std::optional<platform::files::FileJournal>> journal = lesfichiers::recordingJournal();
        recorded = journal ? lesfichiers::endRecording(journal.value(), recordSession(report, mode))
                           : Status(journal.error());
    }
    // The slot noted for the transfer screens; unwritten, they take the
    // start-up's slot, which a failing options file has already told.
    if (spool.modetransfert == 1 && platform::files::fileTable()[options::fileNumber].isOpen())
        (void)options::writeInt(options::field::numseance, state::seance.numseance);
    // The output is closed whether or not the recording worked, and a recording error is returned
    // ahead of the spool's own status.
    divers::fermeaffich();
    if (!recorded)
        return recorded;
    return divers::spoolStatus();
}

} // namespace principal
