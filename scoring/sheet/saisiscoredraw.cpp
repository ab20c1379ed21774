// What the score entry sheet draws, in its 286 x 216 units.
#include "scoring/sheet/saisiscore.h"

#include "core/scores/correctionpanel.h"
#include "core/options/optionfields.h"
#include "core/options/optionsfile.h"
#include "core/scores/scorelists.h"
#include "core/scores/scorevalues.h"
#include "core/prompt/screenstate.h"
#include "core/session/sectionstate.h"
#include "core/session/sectionstore.h"
#include "core/reports/spool.h"
#include "shell/definitioncheck.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/ui/controls.h"
#include "platform/ui/screen.h"
#include "platform/ui/timer.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace ui = platform::ui;
using namespace platform::basic::literals;
using platform::basic::cint;

namespace {

// The colours the screens share, as the start-up set them.
const state::ScreenState& colours = state::ecran;

// Top of line l's row in the line area.
double lineY(int line)
{
    return 9.0 * (line - 1) + 22.5;
}

// The grid cell of a board: ten boards a row.
struct Cell
{
    double x1, y1, x2, y2;
};

Cell gridCell(int board)
{
    // Taking 1 off before the division keeps board 10 at the end of row 1: board 10 gives row 1,
    // column 10, and board 11 gives row 2, column 1, with its cell from (9, 45) to (18, 54).
    // scoring::boardAtClick() reverses this layout with its own constants, and the two must agree.
    const int row = (board - 1) / 10 + 1;
    const int column = board - 10 * (row - 1);
    return {12.0 * column - 3, 15.0 * row + 15, 12.0 * column + 6, 15.0 * row + 24};
}

std::string twoColumns(int value)
{
    return divers::rightAlign(std::to_string(value), 2);
}

// One piece of a line of the options panel; key letters are red.
struct PanelPiece
{
    std::string_view text;
    bool key = false;
};

struct PanelLine
{
    std::vector<PanelPiece> pieces;
    double x = 6;
    int setting = 0; // 1 passed boards, 2 keypad, 3 entry mode
};

const std::vector<PanelLine>& panelLines()
{
    // The table is built on the first call and kept. Spaces inside the pieces are layout, because
    // info() prints the pieces of a line one after the other from a single starting point. A line
    // that names no setting keeps 0 and gets no value in the right-hand column.
    static const std::vector<PanelLine> lines = {
        {{{"Test des "}, {" P", true}, {"ASSES "}}, 6, 1},
        {{{"Souris "}, {"K", true}, {"lavier"}}, 6, 2},
        {{{"Chgt de donne"}, {"   A", true}, {"UTO/"}, {"S", true}, {"EMI/"}, {"M", true}, {"ANU "}}, 6, 3},
        {{{"L", true}, {"IGNAGE"}}},
        {{{"Limite "}, {"   H", true}, {"AUTE/"}, {"B", true}, {"ASSE/"}, {"Touche"}, {" Suppr", true}}},
        {{{"C", true}, {"ORRECTION d'arbitre sur la donne"}}},
        {{{"(pénalisation globale dans menu résultat)"_cp1252}}},
        {{{"......................................................................"}}},
        {{{"Pour top séparé:  Score suivi de T"_cp1252}}},
        {{{"Chgt de donne:    Click sur le numéro"_cp1252}}},
        {{{"ou Flèche page ou D+N°+Entrée"_cp1252}}, 35},
        {{{"ou Flèches de directions+Alt"_cp1252}}, 35},
    };
    return lines;
}

} // namespace

double saisiscore::fontSize(double n) const
{
    // Every font size on the sheet goes through this scale, so text grows with the drawing while
    // the callers keep fixed nominal sizes.
    return n * state::ecran.echellebase;
}

int saisiscore::mostLines() const
{
    const state::DefinitionSection& def = state::definitionsection;
    // The count is made afresh over all the boards at each call, so it follows any change in the
    // pairs table. With no boards it stays 0.
    int most = 0;
    for (int board = 1; board <= def.nbdonnes; ++board)
        most = std::max(most, scoring::linesOfBoard(state::tablerencontres.pairens, board, principal::sheetLines(def)));
    return most;
}

// The keypad stands below the longest board's lines.
double saisiscore::keypadTop() const
{
    // For a longest board of 10 lines this gives 126, which is 4 units below the band that
    // drawLineArea() clears, ending at 122. The keypad therefore keeps its place and is not
    // painted over when a shorter or longer board comes up.
    return 9.0 * mostLines() + 36;
}

// The fixed frame, the title fields, the grid and the headings, then the
// options panel and the keypad.
void saisiscore::cadrage()
{
    const std::string mode = options::readText(options::field::scoreEntryMode);
    // A fresh options file holds a blank here: any mode other than S or M
    // is AUTO until the director chooses one, so that scores go on to the
    // next board instead of replacing each other.
    m_mode = mode == "S" || mode == "M" ? mode[0] : 'A';
    m_testpasses = options::readText(options::field::testpasses);
    // The shared copy is set together with the member, so the value info() shows and the one read
    // through the section storage start out equal.
    state::sectionstorage.testpasses = m_testpasses;

    setBackColor(colours.bleumarine);
    cls();
    setForeColor(colours.blanc);
    setLineWidth(5);
    box(0, 0, 286, 216, colours.vert);
    setLineWidth(2);
    box(2, 19.5, 284, 214.5, colours.bleuclair);
    for (const Cell& field : {Cell{2, 2, 132, 18}, Cell{135, 2, 194.5, 18}, Cell{197.4, 2, 284.4, 18}}) {
        fillBox(field.x1, field.y1, field.x2, field.y2, colours.vertfonce);
        box(field.x1, field.y1, field.x2, field.y2, colours.orange);
    }

    setFont(ui::FontChoice{"courier new", fontSize(13), true, false, ui::charset::Oem});
    const int round = state::tableinscrits.tourmarathon;
    if (round > 0) {
        box(56, 4, 90, 15, colours.rouge);
        setForeColor(colours.blanc);
        printAt(58.5, 6, "TOUR " + std::to_string(round) + " DONNE");
    } else {
        setForeColor(colours.blanc);
        printAt(66, 6, "DONNE");
    }

    const int section = state::fusion.numsection;
    // Sections 1, 2 and 3 have a colour of their own; any other number falls through to orange.
    const ui::Colour sectionColour = section == 1 ? colours.vert
        : section == 2                            ? colours.rouge
        : section == 3                            ? colours.blanc
                                                  : colours.orange;
    fillBox(4.5, 4, 54.9, 15.5, sectionColour);
    setFont(ui::FontChoice{"courier new", fontSize(14), true, false, ui::charset::Oem});
    setForeColor(colours.noir);
    printAt(7.5, 5, "Section " + std::to_string(section));

    for (int board = 1; board <= state::definitionsection.nbdonnes; ++board)
        donnesaisi(board);

    setFont(ui::FontChoice{"courier new", fontSize(12), true, false, ui::charset::Oem});
    setForeColor(colours.jaune);
    // Movement "I" shows two numbers per side, so its headings are shorter and stand further left,
    // over the wider columns that drawLineLabels() uses for it.
    if (state::definitionsection.lettremouvement == "I") {
        printAt(136, 4.5, "PO");
        printAt(150.6, 4.5, "N,S");
        printAt(174, 4.5, "E,O");
    } else {
        printAt(136, 4.5, "POS");
        printAt(158, 4.5, "NS");
        printAt(177, 4.5, "EO");
    }
    info();
    if (m_keypad == "K")
        sourisklavier();
}

// The board's header and lines; saves the section first, so that every
// change of board writes the scores typed so far.
void saisiscore::changementdonne()
{
    scoring::saveSection();
    state::DefinitionSection& def = state::definitionsection;
    // The inner max keeps the upper bound at 1 or more when the section has no boards, since
    // std::clamp is undefined with its bounds reversed. The board is clamped before its lines are
    // counted from it.
    m_board = std::clamp(m_board, 1, std::max(def.nbdonnes, 1));
    m_lines = scoring::linesOfBoard(state::tablerencontres.pairens, m_board, principal::sheetLines(def));
    clampLine();

    drawBoardNumber();
    const int vulnerability = static_cast<int>(state::saisiescore.vulnerabilite);
    setFont(ui::FontChoice{"courier new", fontSize(15), true, false, ui::charset::Oem});
    // Value 2 reddens NS, 3 reddens EO and 4 reddens both; any other value leaves the two labels
    // green.
    setForeColor(vulnerability == 2 || vulnerability == 4 ? colours.rouge : colours.vert);
    printAt(212, 4.5, "NS");
    setForeColor(vulnerability == 3 || vulnerability == 4 ? colours.rouge : colours.vert);
    printAt(251, 4.5, "EO");

    // The board just left is repainted too, which removes its cursor frame and shows its latest
    // mark; donnesaisi() ignores a previous board outside the section. The new frame comes last,
    // through curseurdonne(), because filling the cell afterwards would cover part of it.
    donnesaisi(m_previousBoard);
    donnesaisi(m_board);
    lecdon();
    curseurdonne();
}

void saisiscore::drawBoardNumber()
{
    const double x = m_boardFieldX;
    fillBox(x, 3, x + 14, 16, colours.vertfonce);
    // Paints over the red frame of a board-number entry.
    box(x, 3, x + 14, 16, colours.vertfonce);
    setFont(ui::FontChoice{"courier new", fontSize(13), true, false, ui::charset::Oem});
    setForeColor(colours.jaune);
    printAt(x + 1, 6, std::to_string(m_board));
}

// The board-number field while the director types a board number.
void saisiscore::drawBoardField()
{
    const double x = m_boardFieldX;
    // This is the same rectangle as in drawBoardNumber(), so calling that method ends the entry on
    // screen by painting over both the typed digits and the frame.
    fillBox(x, 3, x + 14, 16, colours.vertfonce);
    box(x, 3, x + 14, 16, colours.rouge);
    setFont(ui::FontChoice{"courier new", fontSize(13), true, false, ui::charset::Oem});
    setForeColor(colours.blanc);
    printAt(x + 1, 6, m_typed);
    if (m_cursor)
        m_cursor->setForeColor(colours.blanc);
}

// The line area of the current board: the field, the positions and pairs,
// the ruling, then the two score columns of every line.
void saisiscore::lecdon()
{
    drawLineArea();
    drawLineLabels();
    drawRuling();
    for (int line = 1; line <= m_lines; ++line) {
        // A line without a pair can lie between played ones, as m_lines reaches to the last pair
        // that is not 0. Such a line keeps its labels but gets no score.
        if (state::tablerencontres.pairens(m_board, line) != 0)
            drawScoreLine(line);
    }
    // This has to follow the loop: the stored score of the current line has just been drawn, and
    // drawTypedLine() clears it to show the digits being typed.
    if (typedOnLine())
        drawTypedLine();
}

void saisiscore::drawLineArea()
{
    const int n = m_lines;
    // The band under the field also covers the lines of a longer board.
    fillBox(133, 9.0 * n + 22, 284, std::max(9.0 * n + 32, 9.0 * mostLines() + 32), colours.bleumarine);
    fillBox(134, 20, 283, 9.0 * n + 22, colours.jaune);
    setLineWidth(3);
    box(134, 20, 283, 9.0 * n + 22, colours.rouge);
    // The width goes back to 2 because other methods, such as drawBoardNumber(), draw boxes
    // without setting one.
    setLineWidth(2);
}

void saisiscore::drawLineLabels()
{
    const state::DefinitionSection& def = state::definitionsection;
    const bool individual = def.lettremouvement == "I";
    setFont(ui::FontChoice{"courier new", fontSize(12), true, false, ui::charset::Oem});
    for (int line = 1; line <= m_lines; ++line) {
        const double y = lineY(line);
        setForeColor(colours.bleumarine);
        const int label = scoring::positionLabel(line, m_board, def.donnesparposition, def.lettremouvement);
        printAt(individual ? 130.5 : 136.5, y, twoColumns(label));
        const int ns = state::tablerencontres.pairens(m_board, line);
        const int ew = state::tablerencontres.paireeo(m_board, line);
        if (!individual) {
            printAt(159, y, twoColumns(ns));
            printAt(179, y, twoColumns(ew));
            continue;
        }
        // Two players packed as p + 120 x q show as "p.q".
        const struct
        {
            int value;
            double first, point, second;
        } sides[] = {{ns, 148, 156, 160}, {ew, 172.5, 182.4, 185.4}};
        // A value of 245 is 5 + 120 x 2 and shows as "5.2". The colour is set again for each side
        // because the point before it was printed in green.
        for (const auto& side : sides) {
            setForeColor(colours.bleumarine);
            printAt(side.first, y, twoColumns(side.value % 120));
            printAt(side.second, y, std::to_string(side.value / 120));
            setForeColor(colours.vert);
            printAt(side.point, y, ".");
        }
    }
}

void saisiscore::drawRuling()
{
    const int n = m_lines;
    // "O" rules the lines in green and "M" in black, with a divider at 240 between the two score
    // columns. Any other value leaves just the vertical rules below.
    if (m_ruling == "O" || m_ruling == "M") {
        const ui::Colour colour = m_ruling == "O" ? colours.vert : colours.noir;
        setLineWidth(1);
        for (int i = 1; i <= n; ++i)
            line(134, 9.0 * i + 22, 283, 9.0 * i + 22, colour);
        line(240, 20, 240, 9.0 * n + 22, colour);
    }
    setLineWidth(2);
    for (std::size_t i = 0; i < m_rules.size(); ++i) {
        // The first and last rules run up through the title fields; those between them start under
        // the titles.
        const double top = i == 0 || i + 1 == m_rules.size() ? 1 : 20.4;
        line(m_rules[i], top, m_rules[i], 214, colours.bleuclair);
    }
}

// The two score cells of a line as stored: the score in tens followed by
// "0" in its column, an arbiter code's corrections in red in brackets.
void saisiscore::drawScoreLine(int line)
{
    const int stored = state::tablescores.scores(m_board, line, 1);
    int score = stored;
    int code = 0;
    std::string correction;
    // From 1000 up, in either sign, the cell holds an arbiter code along with the score.
    // formatResult() also needs side 0 of the line to separate the score, the code and the
    // correction text. Smaller values are plain scores with code 0.
    if (std::abs(stored) >= 1000) {
        const divers::FormattedResult formatted
            = divers::formatResult(stored, state::tablescores.scores(m_board, line, 0));
        score = formatted.score;
        code = formatted.code;
        correction = formatted.text;
    }
    const double y = lineY(line);
    const double cellTop = cint(9.0 * (line - 1) + 23.5);
    fillBox(200, cellTop, 239, cellTop + 6, colours.jaune);
    fillBox(241, cellTop, 282, cellTop + 6, colours.jaune);
    setFont(ui::FontChoice{"courier new", fontSize(12), true, false, ui::charset::Oem});
    const std::size_t index = static_cast<std::size_t>(line);
    // The digit count is cleared before drawing so that a line whose score has gone leaves no old
    // count behind, which curseurscore() would use to place the cursor too far right. The size
    // test lets lines beyond the array be drawn without a count.
    if (index < m_digits.size())
        m_digits[index] = 0;
    const bool eastWest = score < 0;
    // A stored 42 prints as "420" at 210, and -42 prints the same digits at 253. A correction
    // beside a score goes in the opposite column. With a zero score or a code above 7, the
    // correction stands alone across the middle, and a plain 0 leaves both cells blank.
    if (score != 0 && code <= 7) {
        const std::string digits = std::to_string(std::abs(score)) + "0";
        setForeColor(colours.noir);
        printAt(eastWest ? 253 : 210, y, digits);
        if (index < m_digits.size())
            m_digits[index] = static_cast<int>(digits.size());
        if (!correction.empty()) {
            setForeColor(colours.rouge);
            printAt(eastWest ? 210 : 240, y, "(" + correction + ")");
        }
    } else if (!correction.empty()) {
        setForeColor(colours.rouge);
        printAt(225, y, "(" + correction + ")");
    }
}

// The current line while the director types on it: its cells cleared and
// the digits typed so far.
void saisiscore::drawTypedLine()
{
    // The cell rectangles must match those of drawScoreLine(), otherwise parts of the stored score
    // would show around the typed digits.
    const double cellTop = cint(9.0 * (m_line - 1) + 23.5);
    fillBox(200, cellTop, 239, cellTop + 6, colours.jaune);
    fillBox(241, cellTop, 282, cellTop + 6, colours.jaune);
    setFont(ui::FontChoice{"courier new", fontSize(12), true, false, ui::charset::Oem});
    setForeColor(colours.noir);
    printAt(m_sign > 0 ? 210 : 255, lineY(m_line), m_typed);
}

// One board's cell of the grid, coloured by what was entered on it.
void saisiscore::donnesaisi(int board)
{
    const state::DefinitionSection& def = state::definitionsection;
    if (board < 1 || board > def.nbdonnes)
        return;
    const auto& marks = state::tablescores.donnesaisies;
    // The marks array may be shorter than the number of boards; a board beyond its end counts as
    // not entered.
    const int mark = board <= marks.upper() ? marks(board) : 0;
    ui::Colour background = colours.vert;
    ui::Colour number = colours.bleumarine;
    switch (scoring::gridState(mark, def.limhaute, def.limbasse)) {
    case scoring::GridState::NotEntered:
        break;
    case scoring::GridState::Entered:
        background = colours.bleumarine;
        number = colours.vert;
        break;
    case scoring::GridState::EnteredLimit:
        background = colours.rouge;
        number = colours.noir;
        break;
    }
    const Cell cell = gridCell(board);
    fillBox(cell.x1, cell.y1, cell.x2, cell.y2, background);
    setFont(ui::FontChoice{"courier new", fontSize(9), true, false, ui::charset::Oem});
    setForeColor(number);
    printAt(cell.x1 + 0.5, cell.y1 + 1.5, twoColumns(board));
}

void saisiscore::curseurdonne()
{
    const Cell cell = gridCell(m_board);
    setLineWidth(3);
    box(cell.x1, cell.y1, cell.x2, cell.y2, m_blink ? colours.blanc : colours.vertfonce);
    setLineWidth(2);
}

void saisiscore::eraseGridFrame()
{
    // The frame is wider than the cell's edge, so it is first overdrawn in the sheet's background
    // colour. donnesaisi() then restores the part of the cell that this covers.
    const Cell cell = gridCell(m_board);
    setLineWidth(3);
    box(cell.x1, cell.y1, cell.x2, cell.y2, colours.bleumarine);
    setLineWidth(2);
    donnesaisi(m_board);
}

void saisiscore::curseurscore()
{
    if (!m_cursor)
        return;
    double x = 0;
    double y = 0;
    // Board entry takes precedence over a correction, and a correction over the score line. The
    // cursor is white on the dark board field and black on the other two.
    if (m_boardEntry) {
        x = m_boardFieldX + 1 + 4.5 * static_cast<double>(m_typed.size());
        y = 6;
        m_cursor->setForeColor(colours.blanc);
    } else if (m_correction) {
        // corrige() left this position when it last drew the correction panel.
        x = m_cursorX;
        y = m_cursorY;
        m_cursor->setForeColor(colours.noir);
    } else {
        const std::size_t index = static_cast<std::size_t>(std::clamp(m_line, 0, 22));
        const int stored = state::tablescores.scores(m_board, std::max(m_line, 1), 1);
        // The cursor stands after the stored digits when it is in the column that holds them, and
        // at the start of the column otherwise. With -42 stored, three digits are shown: the
        // East-West column gives 210 + 44 + 13.5 = 267.5, and the North-South column gives 210.
        // Typed digits take priority over stored ones.
        const bool storedHere = (stored < 0) == (m_sign < 0);
        const int digits = typedOnLine() ? static_cast<int>(m_typed.size()) : storedHere ? m_digits[index] : 0;
        x = 210 + (m_sign < 0 ? 44 : 0) + 4.5 * digits;
        y = 9.0 * (m_line - 1) + 22 - 0.5;
        m_cursor->setForeColor(colours.noir);
    }
    m_cursor->move(x, y, 3, 8);
}

void saisiscore::Timer1_Timer()
{
    // One flag drives both cursors in opposite phase: while the grid frame is white the text
    // cursor is hidden, and it returns when the frame turns dark green.
    m_blink = !m_blink;
    curseurdonne();
    if (m_cursor)
        m_cursor->setVisible(!m_blink);
}

// The options panel, with the current settings in its right-hand column.
void saisiscore::info()
{
    fillBox(3.5, 127.5, 131.5, 212.5, colours.vertpale);
    setLineWidth(1);
    // Dark lines at the top and left with light ones at the bottom and right make the panel look
    // sunken.
    line(3.5, 127.5, 131.5, 127.5, colours.vertfonce);
    line(3.5, 127.5, 3.5, 212.5, colours.vertfonce);
    line(131.5, 127.5, 131.5, 212.5, colours.grisclair);
    line(3.5, 212.5, 131.5, 212.5, colours.grisclair);
    setLineWidth(2);
    setFont(ui::FontChoice{"arial", fontSize(9), true, false, ui::charset::Windows});
    double y = 129;
    for (const PanelLine& panel : panelLines()) {
        moveTo(panel.x, y);
        for (const PanelPiece& piece : panel.pieces) {
            setForeColor(piece.key ? colours.rouge : colours.noir);
            print(piece.text);
        }
        std::string setting;
        if (panel.setting == 1)
            setting = m_testpasses;
        else if (panel.setting == 2)
            setting = m_keypad;
        else if (panel.setting == 3)
            setting = std::string(1, m_mode);
        if (!setting.empty()) {
            setForeColor(colours.rouge);
            printAt(125, y, setting);
        }
        // Twelve lines at this step put the last one at 206; a thirteenth would start at 213,
        // below the panel's edge at 212.5.
        y += 7;
    }
}

// The keypad for the mouse: 4 x 4 keys of 10 units.
void saisiscore::sourisklavier()
{
    const double left = 200;
    const double top = keypadTop();
    fillBox(left, top, left + 40, top + 40, colours.jaune);
    setLineWidth(1);
    for (int i = 1; i < 4; ++i) {
        line(left + 10 * i, top, left + 10 * i, top + 40, colours.bleumarine);
        line(left, top + 10 * i, left + 40, top + 10 * i, colours.bleumarine);
    }
    setLineWidth(2);
    // The order of the labels must match the key table in scoring::keypadKeyAt(), where D is page
    // down, H up, B down, E enter and C backspace. A label moved here alone would name the wrong
    // key.
    static constexpr const char* labels[4][4]
        = {{"7", "8", "9", "D"}, {"4", "5", "6", "H"}, {"1", "2", "3", "B"}, {"0", "E", ".", "C"}};
    setFont(ui::FontChoice{"courier new", fontSize(12), true, false, ui::charset::Oem});
    setForeColor(colours.noir);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            printAt(left + 10 * column + 2, top + 10 * row + 1, labels[row][column]);
    }
}

// The correction panel over the options panel, with the text being typed.
void saisiscore::corrige()
{
    const divers::CorrectionStep step
        = m_correctionStep == 0 ? divers::CorrectionStep::NorthSouth : divers::CorrectionStep::EastWest;
    const divers::PanelCursor at = divers::drawCorrectionPanel(*this, step, m_correctionStep == 0 ? m_nsText : m_eoText,
                                                               state::ecran.echellebase);
    // The position is kept because curseurscore() places the cursor from it while a correction is
    // open.
    m_cursorX = at.x;
    m_cursorY = at.y;
    if (m_cursor) {
        m_cursor->setForeColor(colours.noir);
        m_cursor->move(m_cursorX, m_cursorY, 3, 8);
        // Showing the cursor here makes it appear at once instead of at the next change of the
        // blink, which the timer then carries on.
        m_cursor->setVisible(true);
    }
    m_timer->setEnabled(true);
}
