/*
 * Counts how often each result occurred on each board and delivers the table in one of two forms.
 * menufreq is the entry point: in transfer mode it goes straight to calcfreq, otherwise it asks
 * the two questions and opens the output first. calcfreq builds the table from the merged arrays,
 * then either writes the file or spools the grid. The answer about the boards travels from
 * menufreq to printGrid in g_choixdonnes, while the functions that build the table and its lines
 * work on their arguments alone.
 */
#include "scoring/output/frequency.h"

#include "scoring/output/transferfiles.h"

#include "core/prompt/genemenu.h"
#include "core/prompt/promptloop.h"
#include "core/prompt/promptstate.h"
#include "core/reports/reportfailure.h"
#include "core/reports/spool.h"
#include "core/reports/transferbase.h"
#include "core/scores/scorecell.h"

#include "platform/basic/resets.h"
#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"

#include <algorithm>
#include <cmath>

namespace frequence {

namespace {

using platform::Status;
using platform::basic::formatNumber;

constexpr char separator = static_cast<char>(179);
// Five boards of 15 columns take 75 of the page's 80; two blanks before and three after fill the
// rest.
constexpr int boardsPerBand = 5;
constexpr int blockWidth = 15;
// The grid's box segments are 15 columns wide on the 80-column page.
constexpr int segmentAdjustment = -65;

// What the question "DONNES TOUTES ou N°" holds between two showings.
std::string g_choixdonnes = "T";
// The flag exists for its initialiser, which enrols the variable during static initialisation. It
// must stay below g_choixdonnes, since globals of one source are initialised in the order they are
// written.
[[maybe_unused]] const bool g_choixdonnesEnrolled
    = platform::basic::enrolGlobal(g_choixdonnes, "scoring/output/frequency.cpp g_choixdonnes");

// A line counts when a pair plays the board there and its score cell decodes to code 0. The test
// on the movement comes first because an unplayed cell would otherwise look like a score of 0.
bool playedUncoded(const FrequencyInput& in, int b, int l)
{
    return in.movement.pairens(b, l) != 0 && divers::decodeScoreCell(in.scores.scores(b, l, 1)).code == 0;
}

// Finds the distinct results by trying each possible matchpoint value and scanning all lines for
// it. A top of 12 gives 24 halves, so the values tried are 12, 11.5 and so on down to 0.
std::vector<FrequencyEntry> boardFrequencies(const FrequencyInput& in, int b)
{
    std::vector<FrequencyEntry> entries;
    // Matchpoints are multiples of 1/2: the values are walked down from the
    // top in half steps, so that the entries come in decreasing order.
    const int topHalves = static_cast<int>(std::floor(in.results.topdonne(b) * 2 + 1e-9));
    for (int halves = topHalves; halves >= 0; --halves) {
        const double v = halves / 2.0;
        FrequencyEntry entry;
        entry.matchpoints = v;
        for (int l = 1; l <= in.lines; ++l) {
            // mpligne holds ten times the matchpoints, so 85 stands for 8.5. The exact comparison
            // works because halves have an exact binary form.
            if (playedUncoded(in, b, l) && in.results.mpligne(b, l) / 10 == v) {
                ++entry.count;
                // The cell counts tens of points: 42 becomes 420. Each matching line overwrites
                // the score, so the entry keeps that of the last one.
                entry.score = 10 * in.scores.scores(b, l, 1);
            }
        }
        if (entry.count > 0)
            entries.push_back(entry);
    }
    return entries;
}

// Repeats one 15-column box segment per board; kinds 1, 2 and 3 are used above the titles, below
// them and under the last row.
std::string boxSegments(int kind, int boards)
{
    const std::string segment = divers::boxLine(kind, divers::BoxLayout{80, 0, 0, segmentAdjustment});
    std::string line;
    for (int i = 0; i < boards; ++i)
        line += segment;
    return line;
}

// A band's box line: its segments, blanks for the missing boards of a short
// band, then three blanks.
std::string bandBoxLine(int kind, int boards)
{
    // A last band of two boards gets 3 x 15 = 45 blanks in place of the missing ones, so the box
    // line keeps its 80 columns.
    return "  " + boxSegments(kind, boards)
        + std::string(static_cast<std::size_t>((boardsPerBand - boards) * blockWidth), ' ') + "   ";
}

// Both branches must give 15 columns, 5 + 4 + 2 for the values and four separators, or the boards
// to the right would shift. A board with fewer results than its neighbours gets empty cells.
std::string rowCell(const std::vector<FrequencyEntry>& entries, std::size_t j)
{
    std::string cell(1, separator);
    if (j < entries.size()) {
        const FrequencyEntry& e = entries[j];
        cell += divers::rightAlign(formatNumber(e.score, "#####"), 5) + separator;
        cell += divers::rightAlign(formatNumber(e.matchpoints, "##.0"), 4) + separator;
        cell += divers::rightAlign(formatNumber(e.count, "##"), 2) + separator;
    } else {
        cell += std::string(5, ' ') + separator + std::string(4, ' ') + separator + "  " + separator;
    }
    return cell;
}

// Adds the heading, titles, rows and box lines for boards first to last, side by side. Both must
// be valid indexes of the table, and a band holds at most five boards, because bandBoxLine
// computes its padding from that.
void appendBand(std::vector<std::string>& lines, const std::vector<std::vector<FrequencyEntry>>& table,
                const platform::basic::Array1<double>& topdonne, int first, int last)
{
    const int count = last - first + 1;
    std::string heading = "  ";
    std::string titles = "  ";
    std::size_t rows = 0;
    for (int b = first; b <= last; ++b) {
        heading += " D:" + divers::rightAlign(formatNumber(b, "##"), 2)
            + " TOP = " + divers::rightAlign(formatNumber(topdonne(b), "## "), 3);
        titles += std::string(1, separator) + "RESUL" + separator + " N/S" + separator + "FR" + separator;
        // The board with the most distinct results sets the height of the whole band.
        rows = std::max(rows, table[static_cast<std::size_t>(b)].size());
    }
    lines.push_back(heading + "   ");
    lines.push_back(bandBoxLine(1, count));
    lines.push_back(titles + "   ");
    lines.push_back(bandBoxLine(2, count));
    // The rows run one past the longest board: that last row is blank.
    for (std::size_t j = 0; j <= rows; ++j) {
        std::string row = "  ";
        for (int b = first; b <= last; ++b)
            row += rowCell(table[static_cast<std::size_t>(b)], j);
        lines.push_back(row);
    }
    lines.push_back(bandBoxLine(3, count));
}

// The input refers to the shared arrays and copies none of them, so the table shows whatever the
// latest computation left there.
FrequencyInput currentInput()
{
    return FrequencyInput{state::tablerencontres, state::tablescores, state::tableresultats, state::fusion.maxdonnes,
                          state::fusion.decalageligne};
}

Status writeFrequencyFile(const std::vector<std::vector<FrequencyEntry>>& table)
{
    const std::string& base = state::transfertminitel.basetransfert;
    return writeTransferFile(base + ".FRE", frequencyFileLines(base, table, state::tableresultats.topdonne));
}

Status printGrid(const std::vector<std::vector<FrequencyEntry>>& table)
{
    state::Spool& spool = state::spool;
    const int board = chosenBoard(g_choixdonnes, state::fusion.maxdonnes);
    for (const std::string& line : frequencyGrid(table, state::tableresultats.topdonne, board)) {
        spool.ligneimpr = line;
        divers::imprligne();
    }
    // The page settings are put back before the status is tested, so they are restored even when
    // spooling failed; sortie runs after a success only.
    spool.ajustlargeur = 0;
    spool.margegauche = 0;
    spool.largeurpage = 80;
    spool.sanssaut = 0;
    if (Status s = divers::spoolStatus(); !s)
        return s;
    divers::sortie();
    return {};
}

// The current answer is appended to the second question, so the director sees what is in force
// when the prompt is rebuilt.
void showQuestions()
{
    divers::fillPromptTable(
        {"ECRAN OU IMPRESSION E/I  ", platform::basic::cp1252("DONNES TOUTES ou N° T/N°::2: ") + g_choixdonnes}, "", "",
        1);
    state::echangeprompt.saisiebrute = 0;
}

} // namespace

std::vector<std::vector<FrequencyEntry>> frequencyTable(const FrequencyInput& input)
{
    // The extra entry lets board numbers serve directly as indexes. A board count of zero or less
    // still gives a table holding the empty entry 0.
    std::vector<std::vector<FrequencyEntry>> table(static_cast<std::size_t>(std::max(input.boards, 0)) + 1);
    for (int b = 1; b <= input.boards; ++b)
        table[static_cast<std::size_t>(b)] = boardFrequencies(input, b);
    return table;
}

std::string transferNumber(double value)
{
    // The number is joined to its neighbours with colons, so blanks around it must go.
    return platform::basic::trim(platform::basic::str(value));
}

std::vector<std::string> frequencyFileLines(const std::string& base,
                                            const std::vector<std::vector<FrequencyEntry>>& table,
                                            const platform::basic::Array1<double>& topdonne)
{
    std::vector<std::string> lines{base + ":"};
    for (std::size_t b = 1; b < table.size(); ++b) {
        const double top = topdonne(static_cast<long>(b));
        for (const FrequencyEntry& e : table[b]) {
            // With a top of 12, a score of 420 worth 8.5 on board 3 at two tables gives
            // "3:12:42:8.5:3.5:2:". The division by 10 is exact, since scores were built as
            // multiples of 10.
            lines.push_back(transferNumber(static_cast<double>(b)) + ":" + transferNumber(top) + ":"
                            + transferNumber(e.score / 10) + ":" + transferNumber(e.matchpoints) + ":"
                            + transferNumber(top - e.matchpoints) + ":" + transferNumber(e.count) + ":");
        }
    }
    return lines;
}

// Twelve boards give bands 1 to 5, 6 to 10 and 11 to 12. onlyBoard is not checked against the
// table here; chosenBoard has already turned a number above the last board into 0.
std::vector<std::string> frequencyGrid(const std::vector<std::vector<FrequencyEntry>>& table,
                                       const platform::basic::Array1<double>& topdonne, int onlyBoard)
{
    std::vector<std::string> lines;
    const int boards = static_cast<int>(table.size()) - 1;
    if (onlyBoard > 0) {
        appendBand(lines, table, topdonne, onlyBoard, onlyBoard);
        return lines;
    }
    for (int first = 1; first <= boards; first += boardsPerBand)
        appendBand(lines, table, topdonne, first, std::min(first + boardsPerBand - 1, boards));
    return lines;
}

// "T" has no numeric value and gives 0, as does "40" in a session of 28 boards; "7" gives 7.
int chosenBoard(const std::string& choixdonnes, int boards)
{
    const double value = platform::basic::val(choixdonnes);
    const int board = value >= 1 ? static_cast<int>(value) : 0;
    return board <= boards ? board : 0;
}

Status calcfreq()
{
    const std::vector<std::vector<FrequencyEntry>> table = frequencyTable(currentInput());
    if (state::spool.modetransfert == 1)
        return writeFrequencyFile(table);
    return printGrid(table);
}

void menufreq()
{
    state::PromptExchange& p = state::echangeprompt;
    if (state::spool.modetransfert == 1) {
        if (Status s = calcfreq(); !s)
            divers::reportFailure("FICHIER DES FREQUENCES NON ECRIT", s.error());
        return;
    }
    // Each visit starts again from all boards, whatever was answered last time.
    g_choixdonnes = "T";
    bool rebuild = true;
    for (;;) {
        // A false return means the prompt has to be set up again before anything can be read from
        // it.
        if (!divers::askPrompt(rebuild, showQuestions)) {
            rebuild = true;
            continue;
        }
        rebuild = false;
        if (p.touche == 27)
            return;
        // An answer on the second line is stored and the questions go on; it is the answer on the
        // first line that ends the loop and starts the output.
        if (p.ligneprompt == 2) {
            g_choixdonnes = p.reponse;
            continue;
        }
        if (p.ligneprompt == 1 && p.touche >= 1)
            break;
    }
    state::Spool& spool = state::spool;
    spool.largeurpage = 80;
    // The output must be open before calcfreq spools its first line, so a failure here ends the
    // command without building the table.
    if (Status s = divers::ouvreaffich(); !s) {
        divers::reportFailure("IMPRESSION DES FREQUENCES IMPOSSIBLE", s.error());
        return;
    }
    if (Status s = calcfreq(); !s)
        divers::reportFailure("IMPRESSION DES FREQUENCES IMPOSSIBLE", s.error());
}

} // namespace frequence
