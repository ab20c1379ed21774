#include "scoring/output/summarygrid.h"

#include "scoring/compute/computationerror.h"

#include "core/reports/htmlpage.h"
#include "core/reports/spool.h"
#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"

#include <algorithm>
#include <cmath>

namespace frequence {

namespace {

using platform::Result;
using platform::Status;
using platform::basic::cp1252;

constexpr int noResult = 990;

std::string blanks(int n)
{
    return std::string(static_cast<std::size_t>(std::max(n, 0)), ' ');
}

std::string box(int kind)
{
    return divers::boxLine(kind, divers::BoxLayout{80, 0, 0, 0});
}

// A line shorter than the page is closed by a separator at column 80.
std::string completed(std::string line, const std::string& sep)
{
    if (line.size() < 80) {
        line.resize(79, ' ');
        line += sep;
    }
    return line;
}

class GridBuilder
{
public:
    GridBuilder(const GridSettings& settings, const state::TableResultats& results)
        : m_s(settings)
        , m_results(results)
        , m_sep(settings.transfer ? " " : std::string(1, static_cast<char>(179)))
    {
    }

    Result<Grid> build()
    {
        titleBlock();
        const bool onePass = m_s.howell || m_s.teams;
        for (int pass = 0; pass < (onePass ? 1 : 2); ++pass) {
            for (std::size_t i = 0; i < m_s.sections.size(); ++i)
                if (Status s = block(pass == 1, i); !s)
                    return s.error();
        }
        return std::move(m_grid);
    }

private:
    void add(std::string line) { m_grid.lines.push_back(std::move(line)); }

    void titleBlock()
    {
        const bool points = m_s.multidup || m_s.teams;
        add(blanks(80));
        add(box(1));
        add(m_sep + blanks(8) + (points ? "POINTS DE MATCH " : "   POURCENTAGES ")
            + "OBTENUS PAR CHAQUE EQUIPE SUR CHAQUE DONNE            " + m_sep);
        add(m_sep + cp1252("                   (numéro de donne 1° colonne de gauche)                     ") + m_sep);
        add(box(3));
    }

    Status block(bool eastWest, std::size_t index)
    {
        const calcul::SectionSize& size = m_s.sections[index];
        const int number = index < m_s.sectionNumbers.size() ? m_s.sectionNumbers[index] : static_cast<int>(index) + 1;
        const int offset = calcul::sectionOffset(m_s.sections, static_cast<int>(index) + 1);
        int columns = eastWest ? size.eastWest : size.northSouth;
        int headingColumns = columns;
        if (!eastWest && size.howell) {
            columns = size.northSouth + size.eastWest;
            headingColumns = 2 * size.northSouth;
        }
        std::string heading = "EST/OUEST   SECTION";
        if (!eastWest)
            heading = (m_s.multidup || m_s.teams) ? "EQUIPES     SECTION" : "NORD/SUD    SECTION";
        const int h = headingIndent(headingColumns);
        add(box(1));
        add(divers::pageLine(m_sep + blanks(h) + heading + platform::basic::str(number) + blanks(57 - h) + m_sep, 80));
        m_grid.widths.push_back(columns);
        add(box(2));
        std::string titles = m_sep + "Nd";
        for (int p = 1; p <= columns; ++p)
            titles += m_sep + " " + platform::basic::formatNumber(p, "00");
        add(divers::pageLine(completed(titles + m_sep, m_sep), 80));
        add(box(2));
        for (int b = 1; b <= m_s.boards; ++b) {
            std::string row = m_sep + platform::basic::formatNumber(b, "00");
            for (int p = 1; p <= columns; ++p) {
                int value = 0;
                if (Status s = cell(eastWest, size.howell, b, p + offset, value); !s)
                    return s;
                row += m_sep + gridCell(value);
            }
            add(divers::pageLine(completed(row + m_sep, m_sep), 80));
        }
        add(box(3));
        add(blanks(80));
        return {};
    }

    Status cell(bool eastWest, bool howell, int board, int id, int& value) const
    {
        const platform::basic::Array2<int>& side = eastWest ? m_results.resultatns : m_results.resultateo;
        if (board > side.upper1() || id > side.upper2() || board > m_results.resultatns.upper1()
            || id > m_results.resultatns.upper2())
            return calcul::idOutOfRange("PAIRE", id, board);
        value = side(board, id);
        // A Howell pair that sat East-West on the board has its result there.
        if (howell && value == noResult)
            value = m_results.resultatns(board, id);
        return {};
    }

    const GridSettings& m_s;
    const state::TableResultats& m_results;
    std::string m_sep;
    Grid m_grid;
};

} // namespace

int headingIndent(int columns)
{
    return std::max((4 * columns + 3 - 21) / 2, 0);
}

std::string gridCell(int value)
{
    if (value == noResult)
        return " * ";
    const long long whole = static_cast<long long>(std::floor(value / 100.0));
    return divers::rightAlign(std::to_string(whole), 3);
}

Result<Grid> summaryGrid(const GridSettings& settings, const state::TableResultats& results)
{
    return GridBuilder(settings, results).build();
}

Status resumepourcent()
{
    const state::MergeState& merge = state::fusion;
    state::Spool& spool = state::spool;
    GridSettings settings;
    settings.sections = calcul::mergedSections(merge);
    for (std::size_t i = 0; i < settings.sections.size(); ++i)
        settings.sectionNumbers.push_back(merge.nbsections == 1 ? merge.numsection : static_cast<int>(i) + 1);
    settings.boards = merge.maxdonnes;
    settings.howell = merge.typehowell == 1;
    settings.teams = merge.equipes == 1;
    settings.multidup = state::reglagescalcul.modeclassement == "multidup";
    settings.transfer = spool.modetransfert == 1;
    spool.ajustlargeur = 0;
    Result<Grid> grid = summaryGrid(settings, state::tableresultats);
    if (!grid)
        return grid.error();
    platform::basic::Array1<int>& widths = state::pagehtml.largeurscolonnes;
    for (std::size_t k = 0; k < grid.value().widths.size() && static_cast<long>(k) + 1 <= widths.upper(); ++k)
        widths(static_cast<long>(k) + 1) = grid.value().widths[k];
    for (const std::string& line : grid.value().lines) {
        divers::spoolPrint(line);
        divers::sautligne();
    }
    if (spool.destination == "impri") {
        divers::spoolPrint("enddoc");
        divers::sautligne();
    }
    return divers::spoolStatus();
}

} // namespace frequence
