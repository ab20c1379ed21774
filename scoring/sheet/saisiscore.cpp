/*
 * Runs the modal score entry sheet, from key or click to saved section. Digits gather in m_typed,
 * tied by m_typingAt to the board and line they were typed on. A committing key goes first through
 * ecridon, which checks the score, stores it in state::tablescores and calls scoring::saveSection,
 * and then through keyAction, which moves or leaves. afterEvent closes the handling by dropping
 * digits left on another line and placing the cursor. The board, score and definition data are
 * shared through state::, so the order of writes to calculfait, erreurscore and the score array
 * matters. openScoreSheet loops on the way the form was left.
 */
#include "scoring/sheet/saisiscore.h"

#include "core/common/alert.h"
#include "core/scores/boards.h"
#include "core/prompt/entrees.h"
#include "core/reports/help.h"
#include "core/options/optionfields.h"
#include "core/options/optionsfile.h"
#include "core/reports/reportfailure.h"
#include "core/reports/screenprint.h"
#include "core/scores/scorelists.h"
#include "core/scores/scorevalues.h"
#include "core/prompt/screenstate.h"
#include "core/session/dates.h"
#include "core/session/sectionstate.h"
#include "core/session/sectionstore.h"
#include "core/session/sessionfiles.h"
#include "core/reports/spool.h"

#include "platform/basic/resets.h"
#include "platform/print/printer.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/screen.h"
#include "platform/ui/timer.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace ui = platform::ui;
namespace key = platform::ui::key;
using scoring::CommitKey;

namespace {

// These two stand for "no limit": initfeuille puts them in place of a limit of 0, and the H, B and
// Delete keys set them again.
constexpr int noHighLimit = 21;
constexpr int noLowLimit = 1;
// A section with more nbpositions than this opens blank, and then Echap and F10 alone act.
constexpr int mostRounds = 20;
// Four digits let 1000 or more be typed, which is why ecridon has a separate test for values that
// are no score.
constexpr int mostDigits = 4;
constexpr int mostBoardDigits = 2;
constexpr int mostCorrectionChars = 4;
constexpr int blinkMs = 300;
// The main keyboard's point; the numeric keypad's is key::Decimal.
constexpr int pointKey = 190;

constexpr const char* illegalScoreText = "POUR CORRIGER LA SAISIE APPUYEZ SUR OUI\r\n\r\n"
                                         "POUR CONSERVER LA SAISIE APPUYEZ SUR NON\r\n\r\n";
constexpr const char* optionFailedText = "ENREGISTREMENT DES OPTIONS IMPOSSIBLE";

// The keys that ask for a commit before their own action.
std::optional<CommitKey> commitKeyOf(int keyCode)
{
    // Keys missing here get no commit from Form_KeyDown. C, D and T call ecridon themselves in
    // their own actions; F1, F11 and the option keys do not commit.
    switch (keyCode) {
    case key::Enter:
        return CommitKey::Enter;
    case key::Decimal:
    case pointKey:
        return CommitKey::Point;
    case 'E':
        return CommitKey::East;
    case 'N':
        return CommitKey::North;
    case key::Escape:
    case key::PageUp:
    case key::PageDown:
    case key::Up:
    case key::Down:
    case key::F10:
        return CommitKey::Moving;
    default:
        return std::nullopt;
    }
}

scoring::SectionSaver& installedSaver()
{
    // Built on the first call and returned by reference, so that installSectionSaver replaces the
    // very object saveSection calls.
    static scoring::SectionSaver saver = lesfichiers::sauvetournoi;
    return saver;
}

state::DefinitionSection& definition()
{
    return state::definitionsection;
}

int& scoreCell(int board, int line, int side)
{
    // The reference points into the shared array: assigning to it changes the score at once. Side
    // 1 holds the committed score, and a commit sets side 0 to zero.
    return state::tablescores.scores(board, line, side);
}

} // namespace

saisiscore::saisiscore()
    : Form("saisiscore")
{
}

saisiscore& saisiscoreForm()
{
    static saisiscore form;
    return form;
}

void saisiscore::Form_Load()
{
    scoring::forgetSavedShape();
    m_exit = Exit::None;
    m_lastTyped.clear();
    m_typedFlag = false;
    m_typing = false;
    // Must be settled before any control is made. A blank sheet has no cursor, timer or buttons,
    // so their pointers stay null and the handlers test m_blank before they reach code that uses
    // them.
    m_blank = definition().nbpositions > mostRounds;
    if (m_blank)
        return;
    setFullScreen();
    // The mouse handlers compare X and Y with fixed numbers in this scale (131.4, 200, 203);
    // changing it means changing them too.
    setScale(286, 216);
    m_ruling = options::readText(options::field::rulingStyle);
    m_keypad = options::readText(options::field::numericKeypad);

    m_cursor = &addLabel();
    m_cursor->setCaption("|");
    m_cursor->setTransparent(true);
    m_cursor->setFont(ui::FontChoice{"courier new", fontSize(14), true, false, ui::charset::Windows});
    m_cursor->setForeColor(state::ecran.noir);

    // The buttons are created hidden. Form_MouseDown shows them while the mouse is pressed at the
    // bottom right, and Form_MouseUp hides them and acts by position.
    auto button = [this](const char* caption, double left, double width) {
        ui::Button& b = addButton();
        b.setCaption(caption);
        b.move(left, 203, width, 11);
        b.setFont(ui::FontChoice{"arial", fontSize(11), true, false, ui::charset::Windows});
        b.setBackColor(state::ecran.vertfonce);
        b.setVisible(false);
        return &b;
    };
    m_definitionButton = button("Definition(Echap)", 134, 62);
    m_resultsButton = button("Menu Resultat(F10)", 197, 87);

    m_timer = &addTimer(blinkMs);
    m_timer->onTimer = [this] { Timer1_Timer(); };
    // Comes last because it enables m_timer and places the cursor, which must exist by then.
    initfeuille();
}

void saisiscore::Form_Unload()
{
    // The form object is a static that is opened again and again, so pointers to the controls of a
    // closed sheet must not linger; leave and Form_MouseUp test them for null.
    m_cursor = nullptr;
    m_definitionButton = nullptr;
    m_resultsButton = nullptr;
    m_timer = nullptr;
    m_typing = false;
    m_typed.clear();
}

void saisiscore::initfeuille()
{
    if (definition().lettremouvement == "I")
        m_rules = {133.5, 146, 171, 196};
    else
        m_rules = {133.5, 154.5, 175, 196};
    m_board = 1;
    m_previousBoard = 1;
    m_line = 1;
    m_sign = 1;
    // Can be true when L restarts the sheet in the middle of typing. The digits are lost, and
    // dropTyping puts the repeat flag back as it was before them.
    if (m_typing)
        dropTyping();
    m_typed.clear();
    m_restart = false;
    m_correction = false;
    m_correctionStep = 0;
    m_nsText.clear();
    m_eoText.clear();
    m_code = 0;
    m_boardEntry = false;
    m_digits.fill(0);
    // The replacement is made in the shared definition itself, so later readers such as
    // scoring::startLine get 1 and 21 instead of 0.
    if (definition().limbasse == 0)
        definition().limbasse = noLowLimit;
    if (definition().limhaute == 0)
        definition().limhaute = noHighLimit;
    m_boardFieldX = state::tableinscrits.tourmarathon > 0 ? 119 : 104;
    m_cursorX = 210;
    m_cursorY = 22;
    m_timer->setEnabled(true);
    cadrage();
    posresu();
    curseurscore(); // on line 1, where the first digit will go
}

void saisiscore::posresu()
{
    // With nbdonnes at 0 the upper bound becomes max(0, 1) = 1: std::clamp needs a high bound no
    // lower than the low one, and the sheet then stays on board 1.
    m_board = std::clamp(m_board, 1, std::max(definition().nbdonnes, 1));
    divers::vulnerable(m_board, state::saisiescore.vulnerabilite);
    changementdonne();
}

// --- Keys --------------------------------------------------------------------

void saisiscore::Form_KeyDown(int& KeyCode, int Shift)
{
    if (m_blank) {
        if (KeyCode == key::Escape)
            leave(Exit::Definition);
        else if (KeyCode == key::F10)
            leave(Exit::Results);
        return;
    }
    m_previousBoard = m_board;
    m_lastKey = KeyCode;
    // In the correction entry the keys type the correction; only leaving the
    // sheet acts, so that a correction can never land on another line.
    if (m_correction) {
        if (KeyCode == key::Escape || KeyCode == key::F10) {
            m_correction = false;
            m_nsText.clear();
            m_eoText.clear();
            info();
            leave(KeyCode == key::Escape ? Exit::Definition : Exit::Results);
        }
        return;
    }
    // Enter ends the typing of a board number here. Passed on to keyAction, it would run moveOn
    // and advance from the old board instead.
    if (KeyCode == key::Enter && m_boardEntry) {
        endBoardEntry();
        afterEvent();
        return;
    }
    // A key held with Ctrl or Alt stops here, so Ctrl+C does not open the correction entry. The
    // jump makes its own commit.
    if (Shift & (ui::shift::Ctrl | ui::shift::Alt)) {
        if (KeyCode > key::Home)
            jumpBoards(KeyCode);
        afterEvent();
        return;
    }
    bool kept = true;
    // The commit comes before the key's action because it stores on the current m_board and
    // m_line; once keyAction has moved, typedOnLine is false and the digits would be dropped.
    // During board entry m_typed holds a board number, so no score is committed from it.
    if (const std::optional<CommitKey> commitKey = commitKeyOf(KeyCode)) {
        m_code = 0;
        if (!m_boardEntry)
            kept = ecridon(*commitKey);
    }
    // A refused score the director wants to retype keeps the sheet open.
    if (!kept && (KeyCode == key::Escape || KeyCode == key::F10)) {
        afterEvent();
        return;
    }
    // Enter, Down, E, N and the point still come here after a refused score: ecridon left
    // erreurscore at 1, and moveOn hands it to advanceAfterCommit.
    keyAction(KeyCode);
    if (isLoaded())
        afterEvent();
}

void saisiscore::keyAction(int keyCode)
{
    // For the keys listed in commitKeyOf the score has already been dealt with by Form_KeyDown, so
    // their cases here just move or leave.
    switch (keyCode) {
    case key::Enter:
    case key::Down:
    case 'E':
    case 'N':
    case key::Decimal:
    case pointKey:
    case key::F1 + 10: // F11: moves on without a commit
        moveOn();
        break;
    case key::Escape:
        leave(Exit::Definition);
        break;
    case key::F10:
        leave(Exit::Results);
        break;
    case key::F1:
        // F1 closes without a commit: digits still being typed are lost, while scores already
        // committed went through saveSection at that moment. openScoreSheet reads m_exit and
        // reopens the sheet after the help.
        m_exit = Exit::Help;
        unload();
        break;
    case key::PageDown:
        m_sign = 1;
        m_boardEntry = false;
        selectBoard(m_board + 1, scoring::startLine(definition().limbasse));
        break;
    case key::PageUp:
        selectBoard(m_board - 1, scoring::startLine(definition().limbasse));
        break;
    case key::Left:
    case key::Right:
        // The sign changes at once but the digits stay until the next one is typed. After 42 and
        // Right, typing 5 leaves "5" with sign -1; Enter instead commits "42" with sign -1.
        m_sign = keyCode == key::Left ? 1 : -1;
        m_restart = true;
        break;
    case key::Up:
        lineUp();
        break;
    case 'H':
        setLimits(noHighLimit, m_line);
        break;
    case 'B':
        setLimits(m_line, noLowLimit);
        break;
    case key::Delete:
        m_line = 1;
        setLimits(noHighLimit, noLowLimit);
        break;
    case 'A':
    case 'S':
    case 'M':
        setEntryMode(static_cast<char>(keyCode));
        break;
    case 'C':
        startCorrection();
        break;
    case 'T':
        separateTop();
        break;
    case 'D':
        // D is not a committing key, so the score is committed here, before startBoardEntry clears
        // m_typed and reuses it for the board number.
        m_code = 0;
        ecridon(CommitKey::Moving);
        startBoardEntry();
        break;
    case 'K':
        toggleKeypad();
        break;
    case 'L':
        cycleRuling();
        break;
    case 'P':
        toggleTestPasses();
        break;
    default:
        break;
    }
}

void saisiscore::Form_KeyPress(int& KeyAscii)
{
    if (m_blank)
        return;
    if (m_correction) {
        correctionKeyPress(KeyAscii);
        return;
    }
    const bool digit = KeyAscii >= '0' && KeyAscii <= '9';
    // Backspace is let through with the digits; it empties the whole entry, not just its last
    // digit.
    if (!digit && KeyAscii != key::Backspace)
        return;
    if (m_restart) {
        m_restart = false;
        m_typed.clear();
    }
    if (m_boardEntry) {
        // A third digit matches neither branch and is ignored: the second test is on !digit, so a
        // full entry is not cleared by mistake.
        if (digit && static_cast<int>(m_typed.size()) < mostBoardDigits)
            m_typed += static_cast<char>(KeyAscii);
        else if (!digit)
            m_typed.clear();
        m_typedFlag = true;
        drawBoardField();
        afterEvent();
        return;
    }
    // Must run before the digit is added, since startTyping clears m_typed. It is skipped for the
    // second digit onwards on the same line.
    if (!typedOnLine())
        startTyping();
    if (digit && static_cast<int>(m_typed.size()) < mostDigits)
        m_typed += static_cast<char>(KeyAscii);
    else if (!digit)
        m_typed.clear();
    m_typedFlag = true;
    if (m_line >= 1 && m_line < static_cast<int>(m_digits.size()))
        m_digits[static_cast<std::size_t>(m_line)] = static_cast<int>(m_typed.size());
    drawTypedLine();
    afterEvent();
}

void saisiscore::correctionKeyPress(int ascii)
{
    // The C that opens the correction in Form_KeyDown also arrives here as a character and would
    // land in the first text. The price is that a correction cannot contain that letter.
    if (ascii == 'c' || ascii == 'C')
        return;
    std::string& text = m_correctionStep == 0 ? m_nsText : m_eoText;
    if (ascii == key::Enter) {
        // The first Enter passes from m_nsText to m_eoText; the second applies both.
        if (m_correctionStep == 0) {
            m_correctionStep = 1;
            corrige();
            return;
        }
        entrecor();
        // Has to be cleared before moveOn, which returns at once during a correction, and before
        // afterEvent, which would leave the cursor where it was.
        m_correction = false;
        info();
        moveOn();
        afterEvent();
        return;
    }
    if (ascii == key::Backspace)
        text.clear();
    else if (ascii >= ' ' && static_cast<int>(text.size()) < mostCorrectionChars)
        text += static_cast<char>(ascii);
    corrige();
}

void saisiscore::Form_KeyUp(int& KeyCode, int Shift)
{
    (void)Shift;
    // Windows reports Print Screen to a window on the key's release, hence a key-up handler for
    // this one key.
    if (KeyCode != key::PrintScreen || m_blank)
        return;
    divers::printScreen(*this);
}

// --- Commit ------------------------------------------------------------------

bool saisiscore::ecridon(CommitKey commitKey)
{
    // True means that no score was refused, not that one was stored: the early returns give true
    // as well.
    if (m_correction || !scoring::commits(commitKey, typedOnLine()))
        return true;
    // Lines the movement does not play are never written.
    if (m_line < 1 || m_line > m_lines)
        return true;
    scoring::CommitInput input;
    input.key = commitKey;
    input.typed = m_typed;
    input.lastTyped = m_lastTyped;
    input.typedFlag = m_typedFlag;
    input.columnSign = m_sign;
    input.scoreCell = scoreCell(m_board, m_line, 1);
    input.typedOnLine = typedOnLine();
    const scoring::CommitPlan plan = scoring::planCommit(input);
    if (!plan.store)
        return true;
    m_lastTyped = plan.lastTyped;
    m_typedFlag = plan.typedFlag;
    // Typing ends here, before any move. With m_typing still true, afterEvent would take the
    // committed line for an abandoned one and put m_typedFlagBefore back over the plan's flag.
    m_typed.clear();
    m_typing = false;

    state::SaisieScore& entry = state::saisiescore;
    // controlescore takes no arguments: it finds the score in state::saisiescore and answers
    // through erreurscore, which is therefore cleared first.
    entry.scoresaisi = plan.score;
    entry.erreurscore = 0;
    divers::controlescore();
    if (entry.erreurscore == 1) {
        const int answer = ui::msgBox(illegalScoreText, ui::msgbox::YesNo | ui::msgbox::Critical);
        // A value of 1000 or more is no score and would read as an arbiter
        // code: it is refused whatever the answer.
        const bool notAScore = std::abs(entry.scoresaisi) >= scoring::firstCodedValue;
        if (notAScore && answer != ui::answer::Yes)
            divers::attente(1);
        // If controlescore refuses 430, No keeps it and Yes retypes it. If it refuses 1200, No
        // also ends in retyping, after attente(1).
        if (answer == ui::answer::Yes || notAScore) {
            // The director retypes: the line keeps what it held.
            entry.scoresaisi = 0;
            // Forgets the refused text, so that a later commit cannot take it up as the last one
            // typed.
            m_lastTyped.clear();
            lecdon();
            return false;
        }
        entry.erreurscore = 0;
    }
    scoreCell(m_board, m_line, 0) = 0;
    scoreCell(m_board, m_line, 1) = entry.scoresaisi;
    state::spool.calculfait = 0;
    // A score of 0 leaves the board's mark as it was; another value has boardMark work it out from
    // the line and the low limit.
    if (entry.scoresaisi != 0)
        state::tablescores.donnesaisies(m_board) = scoring::boardMark(m_board, m_line, definition().limbasse);
    lecdon();
    donnesaisi(m_board);
    // Every committed score reaches the session file before the next key is
    // read: a crash then loses at most the digits being typed.
    scoring::saveSection();
    return true;
}

void saisiscore::entrecor()
{
    // Guards the score array as in ecridon: a correction or separate top on a line outside 1 to
    // m_lines changes nothing.
    if (m_line < 1 || m_line > m_lines)
        return;
    divers::applyCorrectionEntry(m_nsText, m_eoText, m_code, m_board, m_line);
    // The results must be computed again, and the section saver writes only
    // while they are not.
    state::spool.calculfait = 0;
    lecdon();
    scoring::saveSection();
}

void saisiscore::startCorrection()
{
    // Commits pending digits first, because ecridon does nothing once m_correction is true.
    ecridon(CommitKey::Moving);
    m_typed.clear();
    m_correction = true;
    m_correctionStep = 0;
    m_nsText.clear();
    m_eoText.clear();
    corrige();
}

void saisiscore::separateTop()
{
    ecridon(CommitKey::Moving);
    // The code is set for this one entrecor call and cleared after it; left in place, the next
    // correction would be applied with it.
    m_code = divers::separateTopCode;
    entrecor();
    m_code = 0;
}

// --- Typing on a line --------------------------------------------------------

bool saisiscore::typedOnLine() const
{
    // Moving to another board or line makes this false without touching m_typed; afterEvent relies
    // on that to find abandoned digits.
    return m_typing && m_typingAt.board == m_board && m_typingAt.line == m_line;
}

void saisiscore::startTyping()
{
    m_typing = true;
    m_typingAt = {m_board, m_line};
    // Kept so that dropTyping can undo the flag that Form_KeyPress sets with the first digit.
    m_typedFlagBefore = m_typedFlag;
    m_typed.clear();
}

void saisiscore::dropTyping()
{
    m_typing = false;
    m_typed.clear();
    m_typedFlag = m_typedFlagBefore;
}

// Ends every key and click: typing left on another line is dropped and that
// line shows its stored score again; the cursor goes to the current line.
void saisiscore::afterEvent()
{
    if (!isLoaded())
        return;
    if (m_typing && !typedOnLine()) {
        const bool sameBoard = m_typingAt.board == m_board;
        // The stored score was not touched by the typing, so a redraw is enough to show it again.
        // After a change of board the old line is no longer displayed, and no redraw is needed for
        // it.
        dropTyping();
        if (sameBoard)
            lecdon();
    }
    if (!m_correction) {
        curseurscore();
        m_cursor->setVisible(true);
    }
    m_timer->setEnabled(true);
}

// --- Moves -------------------------------------------------------------------

void saisiscore::selectBoard(int board, int line)
{
    // The clamp lets callers ask for one board too many: PageDown on board 24 of 24 asks for 25
    // and stays on 24.
    m_board = std::clamp(board, 1, std::max(definition().nbdonnes, 1));
    m_line = line;
    posresu();
}

void saisiscore::clampLine()
{
    m_line = std::clamp(m_line, 1, std::max(m_lines, 1));
}

void saisiscore::moveOn()
{
    if (m_correction)
        return;
    state::SaisieScore& entry = state::saisiescore;
    const scoring::Advance next
        = scoring::advanceAfterCommit(m_mode, {m_board, m_line}, m_lines, definition().nbdonnes, definition().limhaute,
                                      definition().limbasse, entry.erreurscore != 0);
    // Cleared after advanceAfterCommit has read it, so that a refusal weighs on one move and not
    // on the next.
    entry.erreurscore = 0;
    if (next.northSouth)
        m_sign = 1;
    if (next.selectBoard) {
        selectBoard(next.position.board, next.position.line);
    } else {
        m_line = next.position.line;
        lecdon();
    }
    if (next.startBoardEntry)
        startBoardEntry();
}

void saisiscore::lineUp()
{
    // During board entry, Up abandons the number typed and shows the current board again instead
    // of going up a line.
    if (m_boardEntry) {
        m_boardEntry = false;
        m_typed.clear();
        posresu();
    } else {
        --m_line;
    }
    const int low = scoring::startLine(definition().limbasse);
    if (m_mode == 'A' && m_line < low && m_board > 1) {
        selectBoard(m_board - 1, low);
        return;
    }
    m_line = std::max(m_line, low);
    clampLine();
    lecdon();
}

void saisiscore::jumpBoards(int keyCode)
{
    // Form_KeyDown turns to this jump before its own commit step, so the commit is made here.
    // Unlike the other board moves, the jump keeps the current line.
    ecridon(CommitKey::Moving);
    eraseGridFrame();
    selectBoard(scoring::boardAfterJump(m_board, keyCode, definition().nbdonnes), m_line);
}

void saisiscore::startBoardEntry()
{
    m_boardEntry = true;
    m_typed.clear();
    drawBoardField();
}

void saisiscore::endBoardEntry()
{
    m_boardEntry = false;
    // Reads m_typed, so it must come before the clear below.
    const int board = scoring::typedBoard(m_typed, m_board, definition().nbdonnes);
    m_sign = 1;
    m_typed.clear();
    selectBoard(board, scoring::startLine(definition().limbasse));
}

void saisiscore::leave(Exit exit)
{
    if (m_timer)
        m_timer->setEnabled(false);
    // Set before the save because the saver writes nothing while the results count as computed,
    // and sheetGuardsTheCell reads the same flag. F10 leaves it as it stands.
    if (exit == Exit::Definition)
        state::spool.calculfait = 0;
    // The sheet closes only once the scores are safely written, or when the
    // save was refused to keep the stored ones.
    if (scoring::saveSection() == scoring::SaveOutcome::Failed) {
        if (m_timer)
            m_timer->setEnabled(true);
        return;
    }
    // Set once the save has not failed; after a failure the sheet stays open, its timer running
    // again and m_exit unchanged.
    m_exit = exit;
    unload();
}

// --- Options keys ------------------------------------------------------------

void saisiscore::setLimits(int limhaute, int limbasse)
{
    definition().limhaute = limhaute;
    definition().limbasse = limbasse;
    redrawAll();
}

void saisiscore::setEntryMode(char mode)
{
    m_mode = mode;
    writeOption(110, std::string(1, mode));
    redrawAll();
}

void saisiscore::toggleKeypad()
{
    // Any value but "K" counts as off, as in inKeypad, so an empty option turns the keypad on at
    // the first press.
    m_keypad = m_keypad == "K" ? " " : "K";
    writeOption(224, m_keypad);
    redrawAll();
}

void saisiscore::cycleRuling()
{
    // Goes O, M, N and back to O; an unknown value also becomes O.
    m_ruling = m_ruling == "O" ? "M" : m_ruling == "M" ? "N" : "O";
    writeOption(361, m_ruling);
    // initfeuille goes back to board 1, so the board is kept aside and selected again; the line
    // restarts at 1.
    const int board = m_board;
    initfeuille();
    selectBoard(board, 1);
}

void saisiscore::toggleTestPasses()
{
    m_testpasses = m_testpasses == "P" ? " " : "P";
    state::sectionstorage.testpasses = m_testpasses;
    writeOption(156, m_testpasses);
    redrawAll();
}

void saisiscore::writeOption(int which, const std::string& value)
{
    // Any number other than 110, 224 and 361 falls through to testpasses, so a further option
    // needs a branch of its own here.
    const options::Field& field = which == 110 ? options::field::scoreEntryMode
        : which == 224                         ? options::field::numericKeypad
        : which == 361                         ? options::field::rulingStyle
                                               : options::field::testpasses;
    // A failed write is reported and nothing more: the callers have already changed the value in
    // memory, which stays in force on the open sheet.
    if (platform::Status written = options::writeText(field, value); !written)
        divers::reportFailure(optionFailedText, written.error());
}

void saisiscore::redrawAll()
{
    cadrage();
    posresu();
}

// --- Mouse -------------------------------------------------------------------

void saisiscore::Form_MouseDown(int Button, int Shift, double X, double Y)
{
    (void)Shift;
    if (m_blank)
        return;
    if (Button == ui::button::Right) {
        int code = key::Escape;
        // The right button takes the whole Echap path: commit, save, then close.
        Form_KeyDown(code, 0);
        return;
    }
    if (X > 134 && Y > 203) {
        m_definitionButton->setVisible(true);
        m_resultsButton->setVisible(true);
    }
    // In the correction entry the mouse neither moves nor commits.
    if (m_correction)
        return;
    eraseGridFrame();
    m_previousBoard = m_board;
    if (X < 131.4) {
        // A click among the boards commits the pending digits before selectBoard changes the board
        // they belong to.
        m_code = 0;
        ecridon(CommitKey::Moving);
        m_sign = 1;
        selectBoard(scoring::boardAtClick(X, Y, definition().nbdonnes), scoring::startLine(definition().limbasse));
    } else if (inKeypad(X, Y)) {
        if (const auto pressed = scoring::keypadKeyAt(X, Y, 200, keypadTop()))
            replayKey(pressed->keyCode, pressed->ascii);
        // Leaves without afterEvent: replayKey has run the key handlers, which call it themselves
        // and may have closed the sheet.
        return;
    } else if (X > 200) {
        // Clicking another line does not commit: m_line moves, and afterEvent then drops the
        // digits typed on the old one.
        if (const std::optional<int> line = scoring::lineAtClick(Y, m_lines)) {
            m_line = *line;
            m_sign = X > 239 ? -1 : 1;
        }
    }
    afterEvent();
}

void saisiscore::Form_MouseUp(int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift;
    if (m_blank || Y <= 203 || !m_definitionButton)
        return;
    m_definitionButton->setVisible(false);
    m_resultsButton->setVisible(false);
    int code = 0;
    // X from 134 to 197, both excluded, is Echap and beyond 197 is F10. Exactly 197, or 134 and
    // less, does nothing.
    if (X > 134 && X < 197)
        code = key::Escape;
    else if (X > 197 && Y > 202)
        code = key::F10;
    if (code != 0)
        Form_KeyDown(code, 0);
}

bool saisiscore::inKeypad(double x, double y) const
{
    const double top = keypadTop();
    return m_keypad == "K" && x >= 200 && x <= 240 && y >= top && y <= top + 40;
}

void saisiscore::replayKey(int keyCode, int ascii)
{
    int code = keyCode;
    Form_KeyDown(code, 0);
    // Follows the keyboard's order, key down and then character. An ascii of 0 means the key has
    // no character, and a sheet closed by Form_KeyDown must not receive one.
    if (ascii != 0 && isLoaded()) {
        int character = ascii;
        Form_KeyPress(character);
    }
}

// --- Saving and opening ------------------------------------------------------

namespace scoring {

void installSectionSaver(SectionSaver saver)
{
    // Calling an empty std::function throws std::bad_function_call, so an empty saver is replaced
    // by the default and saveSection can call without a test.
    installedSaver() = saver ? std::move(saver) : scoring::SectionSaver(lesfichiers::sauvetournoi);
}

namespace {

// Whether the sheet guards its stored cell: the floppy's sections and a
// computation's loads are not the sheet's to guard, and the saver writes
// nothing while the results are computed.
bool sheetGuardsTheCell()
{
    return state::spool.calculfait == 0 && state::tableinscrits.sensdisquette != "C";
}

// Why saving the section as it stands would cut the typed scores of its
// stored cell, or empty when it would not.
std::string storedScoresCut(const state::DefinitionSection& d, int lines)
{
    const lesfichiers::ScoresReach reach = lesfichiers::storedScoresReach();
    // With typed scores stored up to board 27 and a movement of 24, the save is refused; with 24
    // stored, the test passes on to the lines. A negative nbdonnes counts as 0.
    if (reach.board > std::max(d.nbdonnes, 0)) {
        return "SCORES ENREGISTRES JUSQU'A LA DONNE " + std::to_string(reach.board) + ", LE MOUVEMENT EN A "
            + std::to_string(std::max(d.nbdonnes, 0)) + " : SECTION " + d.section + " NON ENREGISTREE";
    }
    if (reach.line > lines) {
        return "SCORES ENREGISTRES JUSQU'A LA LIGNE " + std::to_string(reach.line) + ", LA SECTION EN A "
            + std::to_string(lines) + " : SECTION " + d.section + " NON ENREGISTREE";
    }
    return std::string();
}

// The cell and shape of a save.
struct SavedShape
{
    // A difference in any of these four fields makes saveSection read the stored cell again.
    std::string file;
    std::string date;
    int boards = 0;
    int lines = 0;

    bool operator==(const SavedShape&) const = default;
};

// The shape the sheet last checked and saved since it opened. While it is
// open only the sheet writes its cell, and a save it made holds no score
// past its own boards and lines: saving the same shape again cannot cut
// any, so the cell is read only when the shape changes, not at every score.
std::optional<SavedShape> g_savedShape;
// The bool exists so that its initializer enrols g_savedShape at start-up; it must stay below
// g_savedShape, because globals of one source file are initialized in order.
[[maybe_unused]] const bool g_savedShapeEnrolled
    = platform::basic::enrolGlobal(g_savedShape, "scoring/sheet/saisiscore.cpp g_savedShape");

} // namespace

void forgetSavedShape()
{
    g_savedShape.reset();
}

SaveOutcome saveSection()
{
    const state::DefinitionSection& d = definition();
    // Stays empty when the cell is not the sheet's to guard. It is then stored empty after the
    // save, so the next guarded save checks the cell again.
    std::optional<SavedShape> shape;
    if (sheetGuardsTheCell()) {
        shape = SavedShape{lesfichiers::sectionBase(lesfichiers::scoresKind, state::tableinscrits.tour, d.section),
                           state::datesseance.dateseance, d.nbdonnes, lesfichiers::scoreLines(d)};
        if (shape != g_savedShape) {
            if (const std::string cut = storedScoresCut(d, shape->lines); !cut.empty()) {
                divers::reportFailure(lesfichiers::sectionSaveFailedText,
                                      platform::makeError(platform::Error::Code::Refused, cut));
                // g_savedShape is left as it was, so the same shape still differs from it and the
                // next save is checked and refused again while the cell holds those scores.
                return SaveOutcome::KeptStored;
            }
        }
    }
    const platform::Status saved = installedSaver()();
    if (!saved) {
        divers::reportFailure(lesfichiers::sectionSaveFailedText, saved.error());
        // After a failed write the earlier check no longer vouches for the cell, so the next save
        // reads it again.
        g_savedShape.reset();
        return SaveOutcome::Failed;
    }
    g_savedShape = shape;
    return SaveOutcome::Saved;
}

void openScoreSheet()
{
    saisiscore& sheet = saisiscoreForm();
    for (;;) {
        sheet.showModal();
        switch (sheet.exitKey()) {
        case saisiscore::Exit::Help:
            divers::aide();
            // Continues the for loop, not the switch: showModal opens the sheet again after the
            // help.
            continue;
        case saisiscore::Exit::Results:
            entrees::menuresultats();
            return;
        // Takes in Echap and Exit::None, the value Form_Load sets, which remains if the form
        // closes without going through leave or F1.
        default:
            return;
        }
    }
}

} // namespace scoring
