/*
 * Builds the route sheet of a pair: every board it met in the movement, with the score, the result
 * and the opponent. routeRows() scans the movement tables and matchLine() decides which lines
 * concern the pair; the rows then become either a framed sheet for the spool or colon-separated
 * lines of a ".rou" file. Menu choices and batch loops pass section, pair and direction through
 * the shared state::feuilleroute, which must be filled before a sheet is printed. A counter
 * running from row to row decides where the opponents' names appear.
 */
#include "scoring/output/routesheet.h"

#include "scoring/compute/sectionoffsets.h"
#include "scoring/output/frequency.h"
#include "scoring/output/impriresultats.h"
#include "scoring/output/rankingexport.h"
#include "scoring/output/summarygrid.h"
#include "scoring/output/transferfiles.h"

#include "core/prompt/genemenu.h"
#include "core/prompt/promptloop.h"
#include "core/prompt/promptstate.h"
#include "core/reports/reportfailure.h"
#include "core/reports/spool.h"
#include "core/reports/transferbase.h"
#include "core/scores/scorecell.h"
#include "core/session/sessioncells.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/files/numberedfile.h"

#include <algorithm>
#include <cstdlib>

namespace state {
// Shared by the menu, the batch loops and the sheet printer. A function in namespace frequence has
// the same name, so code there must write the state:: qualifier.
FeuilleRoute feuilleroute;
} // namespace state

namespace frequence {

namespace {

using platform::Status;
using platform::basic::formatNumber;
using platform::basic::left;

constexpr char separator = static_cast<char>(179);
// Expressed in hundredths like the results it is compared with; routeFileLine() writes it as the
// fixed text 9.9.
constexpr int noResult = 990;
constexpr char printFailedText[] = "IMPRESSION DES FEUILLES DE ROUTE IMPOSSIBLE";

std::string sep()
{
    return std::string(1, separator);
}

// The cell of a score text: the last 5 characters of six blanks and the
// text, then two blanks.
std::string scoreCell(const std::string& text)
{
    // The cell is always 7 wide, matching the N/S and E/O headings: "420" becomes two blanks, 420
    // and two blanks. Anything beyond five characters loses its leading ones.
    return platform::basic::right(std::string(6, ' ') + text, 5) + "  ";
}

// Whether (i, j) lies inside a results array.
bool inside(const platform::basic::Array2<int>& a, int i, int j)
{
    return i >= 0 && j >= 0 && i <= a.upper1() && j <= a.upper2();
}

// A slot out of range, an empty registration or a missing lookup gives a blank player, so callers
// can pass a computed slot without checking it first.
principal::PlayerInfo playerOfSlot(const SheetInput& in, long slot)
{
    if (slot < 1 || slot > in.inscrits.upper() || in.inscrits(slot) <= 0 || !in.lookup)
        return principal::PlayerInfo{};
    return in.lookup(in.inscrits(slot));
}

// How a line the pair played reads on its sheet: the opponent and the result.
struct LineMatch
{
    bool belongs = false;
    // Numbered within its section, except in a Howell, where no offset is taken off. A negative
    // number marks an opponent met on a Trophee line.
    int opponent = 0;
    std::string direction;
    long firstSlot = 0; // the opponent's two registration slots
    bool hasResult = false;
    int result = 0;
};

// Compares the two ids of a movement line with the pair's id. The caller passes one of nsId and
// ewId as 0 to say which direction is wanted. When nothing matches, belongs stays false and the
// line is skipped.
LineMatch matchLine(const SheetInput& in, int b, int n, int e, int nsId, int ewId, int offset)
{
    LineMatch m;
    // Call this only after m has been assigned: the brace assignments reset hasResult and result
    // to their defaults. An id outside the array leaves the result marked as missing instead of
    // reading it.
    auto readResult = [&](const platform::basic::Array2<int>& a, int id) {
        m.hasResult = inside(a, b, id);
        m.result = m.hasResult ? a(b, id) : 0;
    };
    // In a Howell a pair can sit on either side of the table, so both ids are tested against the
    // same number, the direction stays blank, and names come from the first two slots of the
    // opponent's line.
    if (in.howell) {
        if (n == nsId && nsId != 0) {
            m = {true, e, " ", 4L * e - 3};
            readResult(in.results.resultateo, nsId);
        } else if (e == nsId && nsId != 0) {
            m = {true, n, " ", 4L * n - 3};
            readResult(in.results.resultatns, nsId);
        }
    } else if (in.teams) {
        if (n == nsId && nsId != 0) {
            m = {true, e - offset, "E", 4L * e - 1};
        } else if (e == nsId && nsId != 0) {
            m = {true, n - offset, "N", 4L * n - 3};
            readResult(in.results.resultateo, nsId);
        }
    } else if (nsId != 0) {
        if (n == nsId) {
            // The offset is removed from the number shown but not from the slot, which counts over
            // all merged sections: with offset 10, id 13 is shown as 3 and its names start at slot
            // 51.
            m = {true, e - offset, "E", 4L * e - 1};
            readResult(in.results.resultateo, nsId);
        }
    } else if (e == ewId) {
        // A negative North-South id is the Trophee line, where the pair meets
        // the East-West players of that table.
        const int an = std::abs(n);
        // With offset 10, n = -12 gives opponent -2 and slot 47, the East seat of that line,
        // whereas n = 12 gives opponent 2 and slot 45.
        m = n < 0 ? LineMatch{true, -(an - offset), "N", 4L * an - 1} : LineMatch{true, an - offset, "N", 4L * an - 3};
        readResult(in.results.resultatns, ewId);
    } else if (-n == ewId) {
        m = {true, -(e - offset), "E", 4L * e - 1};
        readResult(in.results.resultatns, ewId);
    }
    return m;
}

// When a single section is merged it occupies position 1 whatever its own number is.
int mergePosition(int section)
{
    return state::fusion.nbsections == 1 ? 1 : section;
}

// Gives the amount to add to a pair number of the section to obtain its id in the merged tables:
// pair 3 with offset 12 is id 15.
int sectionOffsetOf(int section)
{
    return calcul::sectionOffset(calcul::mergedSections(state::fusion), mergePosition(section));
}

SheetInput currentInput()
{
    const state::MergeState& m = state::fusion;
    const state::DefinitionSection& d = state::definitionsection;
    SheetInput in{state::tablerencontres, state::tablescores, state::tableresultats, state::tableinscrits.inscrits,
                  principal::playerLookup()};
    in.boards = m.maxdonnes;
    // An individual movement uses only nbpositions lines of the table; other movements scan its
    // whole second dimension.
    in.lines = d.lettremouvement == "I" ? d.nbpositions : static_cast<int>(state::tablerencontres.pairens.upper2());
    in.boardsPerRound = d.donnesparposition;
    in.howell = m.typehowell == 1;
    in.teams = m.equipes == 1;
    return in;
}

// The sheet of the current pair in the spool.
Status printSheet()
{
    state::FeuilleRoute& f = state::feuilleroute;
    const SheetInput in = currentInput();
    const int offset = sectionOffsetOf(f.sectionfeuille);
    // Howell and team events number their competitors in one series, so their sheets are looked up
    // as North-South even if the direction says E.
    const bool eastWest = f.sensfeuille == "E" && !in.howell && !in.teams;
    const int id = f.pairefeuille + offset;
    const auto& totals = f.sensbatch == "E" ? state::tableresultats.totaleo : state::tableresultats.totalns;
    // An id outside the totals prints as 0 instead of failing.
    const double total = id >= 0 && id <= totals.upper() ? totals(id) : 0;
    // Id 5 starts at slot 17 for North-South and at slot 19 for East-West.
    const long firstSlot = 4L * (id - 1) + (eastWest ? 3 : 1);
    const auto [name1, name2] = sheetNames(playerOfSlot(in, firstSlot), playerOfSlot(in, firstSlot + 1));
    // Restarting the counter makes the first row of the sheet open a round and so carry the
    // opponents' names.
    f.compteurtour = 0;
    const std::vector<RouteRow> rows = routeRows(in, id, eastWest, offset, f.compteurtour);
    for (const std::string& line : sheetLines(rows, total, f.pairefeuille, f.sensbatch, name1, name2)) {
        divers::spoolPrint(line);
        divers::sautligne();
    }
    // Only the printer needs page commands: "newpage" while more sheets follow in the batch,
    // "enddoc" after the last one.
    if (state::spool.destination == "impri") {
        divers::spoolPrint(f.suitefeuilles > 0 ? "newpage" : "enddoc");
        divers::sautligne();
    }
    return divers::spoolStatus();
}

// Every sheet of the ranking list as ".rou" lines.
Status writeRouteFile()
{
    state::FeuilleRoute& f = state::feuilleroute;
    const state::ClassementTransfert& list = state::classementtransfert;
    const SheetInput in = currentInput();
    const std::string& base = state::transfertminitel.basetransfert;
    std::vector<std::string> lines{base + "::"};
    f.compteurtour = 0;
    for (int k = 1; k <= list.nbclasses; ++k) {
        // The sign carries the direction: -4 is East-West pair 4, and 4 is North-South pair 4.
        const int pair = list.pairesclassees(k);
        f.sensfeuille = pair < 0 ? "E" : "N";
        f.pairefeuille = std::abs(pair);
        f.sectionfeuille = list.sectionsclassees(k);
        const int offset = sectionOffsetOf(f.sectionfeuille);
        // A team's East-West entry is the second line of the team ranked on
        // its North-South entry: it has no sheet of its own.
        const bool eastWest = pair < 0 && !in.howell;
        const int id = f.pairefeuille + offset;
        // For a team's negative entry, eastWest leaves the North-South id at 0, the team branch of
        // matchLine() then matches nothing, and no line is added.
        for (const RouteRow& row : routeRows(in, id, eastWest, offset, f.compteurtour)) {
            int entry = 0;
            const int direction = row.opponentDirection == "E" ? 2 : 1;
            const auto& index = list.indexclasses;
            // Only the row that opens a round names the opponent's place in the list. Other rows,
            // and the negative opponents of Trophee lines, keep entry at 0, which leaves the field
            // empty.
            if (row.firstOfRound && row.opponent > 0 && f.sectionfeuille <= index.upper1()
                && row.opponent <= index.upper3())
                entry = index(f.sectionfeuille, direction, row.opponent);
            lines.push_back(routeFileLine(k, row, entry));
        }
    }
    return writeTransferFile(base + ".rou", lines);
}

// The order of these entries is tied to the line numbers tested in menuroute() and output();
// moving one means changing both.
void showMenu()
{
    using platform::basic::cp1252;
    const bool teamsOrHowell = state::fusion.equipes == 1 || state::fusion.typehowell == 1;
    divers::fillPromptTable(
        {cp1252("NUMERO DE SECTION::2: ") + platform::basic::str(state::feuilleroute.sectionfeuille), "RESUME:E/I::",
         teamsOrHowell ? std::string(cp1252("NUMERO D'EQUIPE::3: "))
                       : std::string(cp1252("N OU E SUIVI DU N° DE PAIRE::3: ")),
         "ECRAN OU IMPRESSION:E/I::", "SORTIE DE TOUS LES N/S DE LA SECTION:E/I::",
         "SORTIE DE TOUS LES E/O DE LA SECTION:E/I::"},
        "", "", 0);
}

// In a pair event the answer is a letter and a number: "E12" selects East-West pair 12. Team and
// Howell events take a bare number; the blank sensbatch then selects the North-South totals and
// prints no letter beside the number.
void choosePair()
{
    const state::PromptExchange& p = state::echangeprompt;
    state::FeuilleRoute& f = state::feuilleroute;
    if (state::fusion.equipes == 1 || state::fusion.typehowell == 1) {
        f.sensfeuille = "N";
        f.sensbatch = " ";
        f.pairefeuille = static_cast<int>(platform::basic::val(p.reponse));
        return;
    }
    f.pairefeuille = static_cast<int>(platform::basic::val(platform::basic::mid(p.reponse, 2)));
    f.sensfeuille = left(p.reponse, 1);
    f.sensbatch = f.sensfeuille;
}

// The sheets of every pair of a direction of the section.
Status printDirection(const std::string& direction)
{
    state::FeuilleRoute& f = state::feuilleroute;
    const state::MergeState& m = state::fusion;
    const int position = mergePosition(f.sectionfeuille);
    const std::vector<calcul::SectionSize> sections = calcul::mergedSections(m);
    if (position < 1 || position > static_cast<int>(sections.size()))
        return {};
    const calcul::SectionSize& size = sections[static_cast<std::size_t>(position) - 1];
    const int count = direction == "N" ? size.northSouth : size.eastWest;
    f.sensfeuille = direction;
    f.sensbatch = direction;
    for (int pair = 1; pair <= count; ++pair) {
        f.pairefeuille = pair;
        // With three pairs the flag runs 1, 1, 0, so only the last sheet closes the print job.
        f.suitefeuilles = pair < count ? 1 : 0;
        if (Status s = printSheet(); !s)
            return s;
    }
    return {};
}

// One output of the menu: the spool opened for the answer letter, written,
// then shown or printed.
void output(int line)
{
    state::FeuilleRoute& f = state::feuilleroute;
    state::spool.largeurpage = 80;
    if (line != 5 && line != 6)
        f.suitefeuilles = 0;
    Status status = divers::ouvreaffich();
    if (status) {
        if (line == 2)
            status = resumepourcent();
        else if (line == 4 && f.pairefeuille >= 1)
            status = printSheet();
        else if (line == 5)
            status = printDirection("N");
        else if (line == 6)
            status = printDirection("E");
    }
    if (!status) {
        divers::reportFailure(printFailedText, status.error());
        return;
    }
    divers::sortie();
}

} // namespace

// The sign tells the side and the amount is in tens of points: 42 puts 420 in the North-South
// cell, -10 puts 100 in the East-West cell, and 0 leaves both without a number.
ScoreTexts scoreTexts(int cell)
{
    ScoreTexts t;
    std::string mark;
    std::string ns;
    std::string ew;
    int v = cell;
    // A coded cell keeps its score in the remainder by 1000, and the remainder keeps the sign. If
    // 42 is left, "!420" replaces CORR; if -10 is left, CORR stays on the North-South side and
    // "!100" goes to the other; if 0 is left, CORR stands alone.
    if (divers::decodeScoreCell(cell).code != 0) {
        ns = "CORR";
        mark = "!";
        v = cell % 1000;
    }
    if (v > 0)
        ns = mark + platform::basic::str(v * 10);
    else if (v < 0)
        ew = mark + platform::basic::str(std::abs(v * 10));
    t.northSouth = scoreCell(ns);
    t.eastWest = scoreCell(ew);
    t.score = v;
    return t;
}

// The widths 22 and 21 must agree with the blanks routeRows() uses on rows without names,
// otherwise the right border of the sheet shifts.
std::pair<std::string, std::string> sheetNames(const principal::PlayerInfo& first, const principal::PlayerInfo& second)
{
    return {divers::pageLine(first.civilite + " " + first.nomjoueur, 22),
            divers::pageLine(second.civilite + " " + left(second.nomjoueur, 18), 21)};
}

// Returns the pair's rows by board, then by movement line. The counter belongs to the caller and
// is both read and updated, so it must be reset before a new sheet.
std::vector<RouteRow> routeRows(const SheetInput& in, int pairId, bool eastWest, int offset, int& counter)
{
    std::vector<RouteRow> rows;
    const int nsId = eastWest ? 0 : pairId;
    const int ewId = eastWest ? pairId : 0;
    // The requested sizes are capped by the movement table, so a larger setting cannot read past
    // it.
    const int lastLine = std::min<int>(in.lines, static_cast<int>(in.movement.pairens.upper2()));
    const int lastBoard = std::min<int>(in.boards, static_cast<int>(in.movement.pairens.upper1()));
    for (int b = 1; b <= lastBoard; ++b) {
        for (int l = 1; l <= lastLine; ++l) {
            const int n = in.movement.pairens(b, l);
            const int e = in.movement.paireeo(b, l);
            // A zero on either side means there is no opponent to show. Skipping it also keeps a
            // zero nsId or ewId from matching an empty seat.
            if (n == 0 || e == 0)
                continue;
            const LineMatch m = matchLine(in, b, n, e, nsId, ewId, offset);
            if (!m.belongs)
                continue;
            RouteRow row;
            row.board = b;
            const ScoreTexts texts = scoreTexts(in.scores.scores(b, l, 1));
            row.score = texts.score;
            row.northSouth = texts.northSouth;
            row.eastWest = texts.eastWest;
            row.hasResult = m.hasResult;
            row.result = m.result;
            row.opponent = m.opponent;
            row.opponentDirection = m.direction;
            // With 3 boards per round the counter runs 1, 2, 0, 1, so rows 1 and 4 open a round
            // and the names appear there only.
            counter += 1;
            if (counter >= in.boardsPerRound)
                counter = 0;
            row.firstOfRound = counter == 1;
            if (row.firstOfRound) {
                const auto names = sheetNames(playerOfSlot(in, m.firstSlot), playerOfSlot(in, m.firstSlot + 1));
                row.opponentName1 = names.first;
                row.opponentName2 = names.second;
            } else {
                row.opponentName1 = std::string(22, ' ');
                row.opponentName2 = std::string(21, ' ');
            }
            rows.push_back(row);
        }
    }
    return rows;
}

// Header and rows share the same columns: 4, 7, 7, 6, 4 and 46 characters with seven separators
// between and around them... 80 in all, the box width.
std::vector<std::string> sheetLines(const std::vector<RouteRow>& rows, double total, int pair,
                                    const std::string& sensbatch, const std::string& name1, const std::string& name2)
{
    const divers::BoxLayout box{80, 0, 0, 0};
    std::vector<std::string> lines;
    lines.push_back(divers::boxLine(1, box));
    lines.push_back(sep() + " DO " + sep() + "  N/S  " + sep() + "  E/O  " + sep()
                    + divers::rightAlign(formatNumber(total, "###.00"), 6) + sep()
                    + divers::rightAlign(std::to_string(pair), 3) + left(sensbatch + " ", 1) + sep() + " " + name1 + " "
                    + name2 + sep());
    lines.push_back(divers::boxLine(2, box));
    for (const RouteRow& row : rows) {
        // Results are stored in hundredths, so 5833 prints as 58.33. A missing one becomes six
        // blanks to hold the column.
        const std::string result
            = row.hasResult ? divers::rightAlign(formatNumber(row.result / 100.0, ".00"), 6) : std::string(6, ' ');
        lines.push_back(sep() + formatNumber(row.board, " 00 ") + sep() + row.northSouth + sep() + row.eastWest + sep()
                        + result + sep() + divers::rightAlign(std::to_string(row.opponent), 2) + " "
                        + left(row.opponentDirection + " ", 1) + sep() + " " + row.opponentName1 + " "
                        + row.opponentName2 + sep());
    }
    lines.push_back(divers::boxLine(3, box));
    return lines;
}

// The score stays in tens, unlike on the printed sheet. Entry 3, board 7, score 42, result 990 and
// opponent 5 give "3:7:42:9.9:5:"; a missing result or opponent leaves its field empty but keeps
// the colon, as in "3:8:-10:::".
std::string routeFileLine(int entry, const RouteRow& row, int opponentEntry)
{
    std::string result;
    if (row.hasResult)
        result = row.result == noResult ? "9.9" : transferNumber(row.result / 100.0);
    return std::to_string(entry) + ":" + std::to_string(row.board) + ":" + std::to_string(row.score) + ":" + result
        + ":" + (opponentEntry > 0 ? std::to_string(opponentEntry) : std::string()) + ":";
}

// In transfer mode it writes the whole ranking list; otherwise it prints the one sheet described
// by the shared state, with the section forced to 1 when only one is merged.
Status feuilleroute()
{
    if (state::spool.modetransfert == 1)
        return writeRouteFile();
    if (state::fusion.nbsections == 1)
        state::feuilleroute.sectionfeuille = 1;
    return printSheet();
}

void menuroute()
{
    state::FeuilleRoute& f = state::feuilleroute;
    if (state::spool.modetransfert == 1) {
        if (Status s = feuilleroute(); !s)
            divers::reportFailure("FICHIER DES FEUILLES DE ROUTE NON ECRIT", s.error());
        return;
    }
    state::PromptExchange& p = state::echangeprompt;
    // Each output ends one turn of this loop, after which the menu starts afresh with the section
    // kept and the pair cleared. A sheet therefore needs its pair entered again.
    for (;;) {
        if (f.sectionfeuille == 0)
            f.sectionfeuille = 1;
        f.pairefeuille = 0;
        bool rebuild = true;
        bool shown = false;
        while (!shown) {
            // A refused prompt is asked again with the table rebuilt; an accepted answer keeps the
            // table for the next question.
            if (!divers::askPrompt(rebuild, showMenu)) {
                rebuild = true;
                continue;
            }
            rebuild = false;
            // 27 is the Escape key code and the only way out of the menu.
            if (p.touche == 27)
                return;
            switch (p.ligneprompt) {
            case 1:
                f.sectionfeuille = static_cast<int>(platform::basic::val(p.reponse));
                break;
            case 3:
                choosePair();
                break;
            case 2:
            case 4:
            case 5:
            case 6:
                if (p.touche >= 1) {
                    if (state::fusion.nbsections == 1)
                        f.sectionfeuille = 1;
                    output(p.ligneprompt);
                    shown = true;
                }
                break;
            default:
                break;
            }
        }
    }
}

} // namespace frequence
