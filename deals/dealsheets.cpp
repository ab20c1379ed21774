#include "deals/dealsheets.h"

#include "deals/dealing.h"
#include "deals/dealstate.h"
#include "deals/tiragedonnes.h"

#include "core/reports/reportfailure.h"

#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/print/printer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace deals {

namespace {

using platform::print::Printer;

// Match and deal sheets: positions in twips, a millimetre being 16800 / 297
// twips; the right board of a page stands half a page (148.5 mm) further.
constexpr double twipsPerMillimetre = 16800.0 / 297.0;
constexpr double halfPage = 8400;
// The boards' columns start 13 mm left of their nominal places.
const double leftMargin = platform::basic::cint(13 * twipsPerMillimetre);

constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t red = 0x0000FF;
constexpr std::uint32_t navy = 0x800000;

constexpr char separator = static_cast<char>(179);

// Lines of one page, for the line pitch: a board's 17 lines, plus its
// traveller's 33 on a match sheet; three rows of 17 and two cut lines on a
// deal sheet.
constexpr int matchSheetLines = 17 + 33;
constexpr int dealSheetLines = 3 * 17 + 2;

// The traveller's columns: widths in characters and titles.
constexpr std::array<int, 10> gridWidths = {4, 3, 3, 7, 3, 4, 3, 6, 6, 9};
constexpr std::array<const char*, 10> gridTitles
    = {"TOUR", "N-S", "E-O", "CONTRAT", " J ", "Ent.", "+=-", "  NS  ", "  EO  ", "ARBITRAGE"};

double millimetres(double mm)
{
    return mm * twipsPerMillimetre;
}

std::string repeated(int count, int byte)
{
    return platform::basic::repeatChar(count, byte);
}

// A ruled line of the traveller: the left corner, each column's rule with
// the joint between columns, the right corner (OEM box-drawing bytes).
std::string gridRule(int leftCorner, int joint, int rightCorner)
{
    std::string rule(1, static_cast<char>(leftCorner));
    for (std::size_t c = 0; c < gridWidths.size(); ++c) {
        if (c > 0) {
            rule += static_cast<char>(joint);
        }
        rule += repeated(gridWidths[c], 196);
    }
    return rule + static_cast<char>(rightCorner);
}

// The traveller's lines from top to bottom: 33 of them.
std::vector<std::string> travellerLines()
{
    std::vector<std::string> lines;
    lines.push_back(gridRule(218, 194, 191));
    std::string titles(1, separator);
    for (const char* title : gridTitles) {
        titles += title;
        titles += separator;
    }
    lines.push_back(titles);
    for (int round = 1; round <= 15; ++round) {
        lines.push_back(gridRule(195, 197, 180));
        std::string row
            = std::string(1, separator) + " " + platform::basic::right(" " + std::to_string(round), 2) + " ";
        for (std::size_t c = 1; c < gridWidths.size(); ++c) {
            row += separator;
            row += std::string(static_cast<std::size_t>(gridWidths[c]), ' ');
        }
        lines.push_back(row + separator);
    }
    lines.push_back(gridRule(192, 193, 217));
    return lines;
}

// One page of boards side by side, line after line. Lines follow the
// printer's line height, closed up where the page would not hold them all.
class MatchSheetWriter
{
public:
    MatchSheetWriter(Printer& printer, const state::TableDonnes& set, bool dealSheets, int shiftMillimetres)
        : m_printer(printer)
        , m_set(set)
        , m_dealSheets(dealSheets)
        , m_shift(platform::basic::cint(shiftMillimetres * twipsPerMillimetre))
    {
    }

    void setUp()
    {
        m_printer.killDoc();
        m_printer.setFontName("courier new");
        m_printer.setFontSize(10);
        m_printer.setFontBold(true);
        m_printer.setOrientation(platform::print::Orientation::Landscape);
        m_printer.setCharSet(platform::print::charSetOem);
        // The tallest line is the boards' header, in 12 points.
        m_printer.setFontSize(12);
        const double tallest = m_printer.textHeight();
        m_printer.setFontSize(10);
        const int lines = m_dealSheets ? dealSheetLines : matchSheetLines;
        m_pitch = (m_printer.scaleHeight() - tallest) / (lines - 1);
    }

    // Board `left` on the left half and board `right` (0: none) on the
    // right; `cutBelow` adds the dotted line the rows are cut along.
    void printPair(int left, int right, bool cutBelow)
    {
        const std::array<int, 2> boards = {left, right};
        header(boards);
        m_printer.setForeColor(black);
        m_printer.setFontSize(10);
        spacer();
        northOrSouth(boards, 1);
        spacer();
        eastAndWest(boards);
        spacer();
        northOrSouth(boards, 2);
        spacer();
        if (m_dealSheets && cutBelow) {
            cutLine();
        }
        if (!m_dealSheets) {
            travellers(right != 0);
        }
    }

private:
    // The left edge of half h (0 left, 1 right), shift included.
    double half(int h) const { return h * halfPage + m_shift; }

    void at(double x, std::string_view text)
    {
        m_printer.setCurrentX(x);
        m_printer.printText(text);
    }

    void endLine()
    {
        const double top = m_printer.currentY();
        m_printer.printLine();
        m_printer.setCurrentY(top + std::min(m_printer.currentY() - top, m_pitch));
    }

    // The dot the page is cut at, between its two boards.
    void cutMark() { at(halfPage - leftMargin + m_shift, "."); }

    void spacer()
    {
        cutMark();
        endLine();
    }

    // Runs `item` for each half that holds a board, the cut mark between
    // them, then ends the line.
    template<typename Item>
    void eachHalf(const std::array<int, 2>& boards, Item item)
    {
        item(0, boards[0]);
        cutMark();
        if (boards[1] != 0) {
            item(1, boards[1]);
        }
        endLine();
    }

    void header(const std::array<int, 2>& boards)
    {
        m_printer.setFontBold(true);
        m_printer.setFontSize(12);
        m_printer.setForeColor(navy);
        eachHalf(boards, [&](int h, int board) {
            at(half(h), "Vuln. " + vulnerabilityLabel(m_set, board));
            at(half(h) + millimetres(86), "Donneur " + m_set.donneurs(board));
        });
    }

    void holding(double x, int board, int seat, int suit)
    {
        m_printer.setCurrentX(x);
        printSuitGlyph(m_printer, suit);
        m_printer.printText(m_set.mains(board, seat, suit));
    }

    void northOrSouth(const std::array<int, 2>& boards, int seat)
    {
        for (int suit = 1; suit <= 4; ++suit) {
            m_printer.setForeColor(isRedSuit(suit) ? red : black);
            eachHalf(boards,
                     [&](int h, int board) { holding(half(h) - leftMargin + millimetres(62), board, seat, suit); });
        }
    }

    void eastAndWest(const std::array<int, 2>& boards)
    {
        for (int suit = 1; suit <= 4; ++suit) {
            m_printer.setForeColor(isRedSuit(suit) ? red : black);
            eachHalf(boards, [&](int h, int board) {
                const double base = half(h) - leftMargin;
                holding(base + millimetres(30), board, 4, suit);
                if (suit == 1) {
                    m_printer.setFontSize(30);
                    at(base + millimetres(68), platform::basic::right("00" + std::to_string(board), 2));
                    m_printer.setFontSize(10);
                }
                holding(base + millimetres(96), board, 3, suit);
            });
        }
    }

    // The dotted line across the page the rows are cut along; it does not
    // follow the shift. Printed in the fixed-pitch font, so that its dots
    // span the page.
    void cutLine()
    {
        m_printer.setFontName("courier new");
        at(0, std::string(124, '.'));
        endLine();
    }

    void travellers(bool right)
    {
        m_printer.setFontName("courier new");
        m_printer.setCharSet(platform::print::charSetOem);
        m_printer.setFontBold(false);
        for (const std::string& line : travellerLines()) {
            at(m_shift, line);
            cutMark();
            if (right) {
                at(halfPage - leftMargin + millimetres(12) + m_shift, line);
            }
            endLine();
        }
    }

    Printer& m_printer;
    const state::TableDonnes& m_set;
    bool m_dealSheets;
    double m_shift; // twips
    double m_pitch = 0;
};

// Committee sheets: positions in millimetres of the committee's form, a
// millimetre being 9000 / 160 twips across and 15000 / 264 twips down. The
// second board of a page stands 153 mm lower, reckoned across.
constexpr double twipsAcross = 9000.0 / 160.0;
constexpr double twipsDown = 15000.0 / 264.0;
const double secondBoardDown = platform::basic::cint(153 * twipsAcross);

double across(double mm)
{
    return mm * twipsAcross;
}

// One board of a committee sheet, `top` twips down the page.
void printCommitteeBoard(Printer& printer, const state::TableDonnes& set, int board, int section,
                         const std::string& session, double top)
{
    const std::string letter(1, static_cast<char>(64 + section));
    const std::string number = platform::basic::str(board);
    const std::string vulnerability = vulnerabilityLabel(set, board);
    auto at = [&](double mm, const std::string& text) {
        printer.setCurrentX(across(mm));
        printer.printText(text);
    };
    printer.setForeColor(black);
    printer.setCurrentY(top + 5 * twipsDown);
    at(165, session);
    at(177, letter);
    at(195, number);
    printer.printLine();
    printer.setCurrentY(top + 8 * twipsDown);
    at(2, set.donneurs(board));
    at(22, vulnerability);
    at(55, session);
    at(72, letter);
    at(85, number);
    printer.printLine();
    printer.setCurrentY(top + 15 * twipsDown);
    printer.setFontSize(10);
    at(170, set.donneurs(board) + "/" + vulnerability);
    printer.printLine();
    printer.setFontSize(13);

    auto hand = [&](double mm, int seat, int suit) {
        printer.setCurrentX(across(mm));
        printSuitGlyph(printer, suit);
        printer.printLine(compactHolding(set.mains(board, seat, suit)));
    };
    auto northOrSouth = [&](int seat) {
        for (int suit = 1; suit <= 4; ++suit) {
            printer.setForeColor(isRedSuit(suit) ? red : black);
            hand(35, seat, suit);
        }
    };
    printer.setCurrentY(top + 44 * twipsDown);
    northOrSouth(1);
    printer.setCurrentY(top + 75 * twipsDown);
    for (int suit = 1; suit <= 4; ++suit) {
        printer.setForeColor(isRedSuit(suit) ? red : black);
        const double line = printer.currentY();
        hand(5, 4, suit);
        printer.setCurrentY(line);
        hand(58, 3, suit);
    }
    printer.printLine(" ");
    northOrSouth(2);
}

} // namespace

std::string compactHolding(const std::string& holding)
{
    std::string cards;
    for (char c : holding) {
        if (c != ' ') {
            cards += c;
        }
    }
    return " " + cards;
}

void printCommitteeSheets(Printer& printer, const state::TableDonnes& set, const SheetRange& range,
                          const std::string& session)
{
    const int first = std::max(range.firstBoard, 1);
    const int last = std::min(range.lastBoard, mostBoards);
    printer.killDoc();
    printer.setFontName("arial");
    printer.setFontSize(13);
    printer.setOrientation(platform::print::Orientation::Portrait);
    printer.setCharSet(platform::print::charSetOem);
    printer.setFontBold(false);
    for (int section = range.firstSection; section <= range.lastSection; ++section) {
        for (int b = first; b <= last; b += 2) {
            printCommitteeBoard(printer, set, b, section, session, 0);
            if (b + 1 <= last) {
                printCommitteeBoard(printer, set, b + 1, section, session, secondBoardDown);
            }
            printer.newPage();
        }
    }
}

void printSuitGlyph(Printer& printer, int suit)
{
    printer.setFontName("news");
    printer.printText(std::string(1, suitGlyphs[static_cast<std::size_t>(suit - 1)]));
    printer.setFontName("arial");
}

ShiftRange shiftRangeOnPaper(const std::string& format)
{
    // A page of two boards printed without shift, each hand holding a long
    // suit in every colour, shows how far the sheet spans.
    state::TableDonnes sample;
    for (int board = 1; board <= 2; ++board) {
        sample.donneurs(board) = "OUEST";
        for (int seat = 1; seat <= 4; ++seat) {
            for (int suit = 1; suit <= 4; ++suit) {
                sample.mains(board, seat, suit) = " A R D V 10 9 8 ";
            }
        }
    }
    Printer probe;
    probe.setOutputMemoryOnly();
    printMatchSheets(probe, sample, {1, 2, 1, 1}, format, 0);
    double leftmost = 0;
    double rightmost = 0;
    const std::string cutLine(124, '.');
    for (const platform::print::PrintedText& text : probe.pages().front().texts) {
        if (text.text != cutLine) {
            leftmost = std::min(leftmost, text.x);
            rightmost = std::max(rightmost, text.x + text.width);
        }
    }
    // Positions count from the printable area; the paper reaches its
    // margin further on each side.
    const double margin = (probe.width() - probe.scaleWidth()) / 2;
    const int least = static_cast<int>(std::ceil((-margin - leftmost) / twipsPerMillimetre));
    const int most = static_cast<int>(std::floor((probe.scaleWidth() + margin - rightmost) / twipsPerMillimetre));
    probe.killDoc();
    return {std::max(least, -30), std::min(most, 30)};
}

std::string shiftRefusedText(const ShiftRange& range)
{
    return "DECALAGE HORS FEUILLE : DE " + std::to_string(range.least) + " A " + std::to_string(range.most) + " M/M";
}

void printMatchSheets(Printer& printer, const state::TableDonnes& set, const SheetRange& range,
                      const std::string& format, int shiftMillimetres)
{
    const bool dealSheets = format == "D";
    const int perPage = dealSheets ? 6 : 2;
    const int first = std::max(range.firstBoard, 1);
    const int last = std::min(range.lastBoard, mostBoards);
    MatchSheetWriter writer(printer, set, dealSheets, shiftMillimetres);
    writer.setUp();
    for (int section = range.firstSection; section <= range.lastSection; ++section) {
        for (int pageFirst = first; pageFirst <= last; pageFirst += perPage) {
            const int pageLast = std::min(pageFirst + perPage - 1, last);
            for (int k = pageFirst; k <= pageLast; k += 2) {
                // Rows 1 and 2 of a page are cut along below them, even
                // when the range ends there.
                const int row = (k - pageFirst) / 2 + 1;
                const bool lastRow = k + 1 >= pageLast;
                writer.printPair(k, k + 1 <= last ? k + 1 : 0, row <= 2);
                if (lastRow) {
                    printer.newPage();
                }
            }
        }
    }
}

} // namespace deals

namespace geneimpridonne {

namespace {

// The print range of the generator screen, within the boards of the set:
// a range typed for a larger set, or left from the first entry, prints no
// blank sheets.
deals::SheetRange printRange()
{
    const state::ImpressionDonnes& print = state::impressiondonnes;
    return {print.premieredonne, std::min(print.dernieredonne, deals::dealtBoards()), print.premieresection,
            print.dernieresection};
}

// Sends the sheets; a printer that fails is told to the director.
void endDocument(platform::print::Printer& printer)
{
    if (const platform::Status status = printer.endDoc(); !status) {
        divers::reportFailure("IMPRESSION IMPOSSIBLE", status.error());
    }
}

} // namespace

void impricomite()
{
    platform::print::Printer& printer = platform::print::printer();
    deals::printCommitteeSheets(printer, state::tabledonnes, printRange(), state::impressiondonnes.numeroseance);
    endDocument(printer);
}

void imprimatch()
{
    const state::ImpressionDonnes& print = state::impressiondonnes;
    platform::print::Printer& printer = platform::print::printer();
    // A stored shift that would put a board beyond the paper is not used.
    const int shift = deals::shiftRangeOnPaper(print.formatimpression).holds(print.decalageimpression)
        ? print.decalageimpression
        : 0;
    deals::printMatchSheets(printer, state::tabledonnes, printRange(), print.formatimpression, shift);
    endDocument(printer);
}

} // namespace geneimpridonne
