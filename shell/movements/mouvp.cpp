#include "shell/movements/mouvp.h"

#include "core/reports/reportfailure.h"
#include "core/prompt/screenstate.h"
#include "core/session/allornothing.h"
#include "core/session/sectionstate.h"
#include "shell/definitionchange.h"
#include "shell/definitioncheck.h"
#include "shell/movements/custommovement.h"
#include "shell/movements/mouvement.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/files/bytes.h"
#include "platform/files/fileops.h"
#include "platform/files/journal.h"
#include "platform/files/numberedfile.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"

#include <algorithm>

namespace {

namespace ui = platform::ui;

// The largest number a cell takes: three digits, and for an individual event
// a player number that still unpacks from p + 120 x q.
constexpr int maxCellValue = 999;
constexpr int maxIndividualPlayer = 119;

double taillepolice(int i)
{
    return state::ecran.taillespolice(i);
}

platform::files::NumberedFile& movementFile()
{
    return platform::files::fileTable()[movements::customFileNumber];
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int numberIn(const ui::TextBox& box)
{
    return platform::basic::cint(platform::basic::val(box.text()));
}

std::string movementKind(const std::string& letter)
{
    if (letter == " " || letter.empty() || letter == "S") {
        return "Mitchel";
    }
    if (letter == "P" || letter == "R") {
        return "Patton";
    }
    if (std::string("HEFZ3M").find(letter) != std::string::npos && letter.size() == 1) {
        return "Howell";
    }
    return letter == "I" ? "Indivi" : "";
}

int& entry(platform::basic::Array2<int>& array, int board, int line)
{
    static int nowhere = 0;
    if (board < 0 || board > array.upper1() || line < 0 || line > array.upper2()) {
        nowhere = 0;
        return nowhere;
    }
    return array(board, line);
}

} // namespace

mouvp::mouvp()
    : Form("mouvp")
{
}

bool mouvp::individual() const
{
    return state::definitionsection.lettremouvement == "I";
}

void mouvp::Form_Load()
{
    const state::DefinitionSection& d = state::definitionsection;
    setFullScreen();
    setBackColor(state::ecran.vertpale);
    setScale(286, 216);
    setFontName("courier new");
    setFontSize(taillepolice(10));

    state::tablerencontres.pairens.redim(movements::maxBoard, state::fusion.maxlignes);
    state::tablerencontres.paireeo.redim(movements::maxBoard, state::fusion.maxlignes);
    state::fusion.decalageligne = 0;

    lignespardonne = std::max(movements::customLinesPerBoard(d), 0);
    state::definitionsection.nbdonnes = movements::editorBoardCount(d, state::fusion.typehowell);
    champsparligne = individual() ? 4 : 2;
    nomfichiermouvement = movements::customMovementFileName(d);
    movementFile().close();
    dernierecase = champsparligne * lignespardonne - 1;
    hautgrille = platform::basic::cint((216 - 10.0 * lignespardonne) / 2);

    m_smp.clear();
    for (int i = 0; i <= dernierecase; ++i) {
        ui::TextBox& box = addTextBox();
        box.setFontName("arial");
        box.setFontSize(taillepolice(12));
        box.setMaxLength(3);
        box.setBackColor(0xFFFFFF);
        const int field = i % champsparligne + 1;
        const int line = i / champsparligne + 1;
        box.move(183 + 15 * field, hautgrille + 10 * (line - 1), 12, 9);
        box.onChange = [this, i] { smp_Change(i); };
        box.onKeyDown = [this, i](int& KeyCode, int Shift) { smp_KeyDown(i, KeyCode, Shift); };
        // A cell holds digits only: a command letter (A, C, P, ...) types
        // nothing, so it never replaces the cell's selected number.
        box.onKeyPress = [](int& KeyAscii) {
            if (KeyAscii >= 32 && !(KeyAscii >= '0' && KeyAscii <= '9')) {
                KeyAscii = 0;
            }
        };
        m_smp.push_back(&box);
    }

    lignecourante = 1;
    donnecourante = 1;
    // Start from the saved movement; Echap writes only what was changed
    // since.
    charge();
    showBoard();
}

void mouvp::Form_KeyDown(int& KeyCode, int Shift)
{
    // Keys reach the form only when it has no cell (a movement of no line):
    // Echap still leaves.
    if (m_smp.empty() && KeyCode == ui::key::Escape) {
        smp_KeyDown(-1, KeyCode, Shift);
    }
}

void mouvp::showBoard()
{
    choix();
    lecture();
    focusCell(0);
}

void mouvp::focusCell(int Index)
{
    if (Index >= 0 && Index < static_cast<int>(m_smp.size())) {
        setFocus(*m_smp[static_cast<std::size_t>(Index)]);
    }
}

void mouvp::charge()
{
    const int boards = state::definitionsection.nbdonnes;
    movementFile().close();
    // A missing file is an empty movement, and is not created: only a save
    // makes it.
    const bool present = platform::files::exists(nomfichiermouvement);
    platform::Status read = platform::Status::success();
    if (present) {
        read = movementFile().open(nomfichiermouvement, platform::files::OpenMode::Binary);
    }
    movementFile().clearReadStatus();
    const bool readable = present && read;
    for (int b = 1; b <= boards; ++b) {
        for (int l = 1; l <= lignespardonne; ++l) {
            const long at = movements::customRecordPosition(b, l, lignespardonne);
            entry(state::tablerencontres.pairens, b, l) = readable ? movementFile().readInt16At(at) : 0;
            entry(state::tablerencontres.paireeo, b, l) = readable ? movementFile().readInt16At(at + 2) : 0;
        }
    }
    if (read) {
        read = movementFile().readStatus();
    }
    movementFile().close();
    // The arrays hold what the file holds: nothing to save.
    m_changed = false;
    // A read that failed shows blanks the save would write over the file:
    // the director is told before confirming it.
    if (present && !read) {
        divers::reportFailure("ERREUR DE LECTURE DU MOUVEMENT", read.error());
    }
}

void mouvp::lecture()
{
    auto shown = [](int value) { return value == 0 ? std::string() : std::to_string(value); };
    // Filling the cells stores the values they show again, passing through
    // a packed individual entry half written: showing changes nothing.
    const bool changed = m_changed;
    for (int line = 1; line <= lignespardonne; ++line) {
        const int k = (line - 1) * champsparligne;
        const int a = entry(state::tablerencontres.pairens, donnecourante, line);
        const int c = entry(state::tablerencontres.paireeo, donnecourante, line);
        if (individual()) {
            cell(k).setText(shown(a % 120));
            cell(k + 1).setText(shown(a / 120));
            cell(k + 2).setText(shown(c % 120));
            cell(k + 3).setText(shown(c / 120));
        } else {
            cell(k).setText(shown(a));
            cell(k + 1).setText(shown(c));
        }
    }
    lignecourante = 1;
    m_changed = changed;
}

void mouvp::efface()
{
    const int boards = state::definitionsection.nbdonnes;
    for (int b = 1; b <= boards; ++b) {
        for (int l = 1; l <= lignespardonne; ++l) {
            entry(state::tablerencontres.pairens, b, l) = 0;
            entry(state::tablerencontres.paireeo, b, l) = 0;
        }
    }
    m_changed = true;
    if (!askAndSave()) {
        charge(); // Non: the grid shows the file, which stays as it was
    }
}

platform::Status mouvp::enre()
{
    // Bytes past the records the editor writes stay as the file held them.
    std::string bytes;
    if (platform::files::exists(nomfichiermouvement)) {
        platform::Result<std::string> held = platform::files::readWholeFile(nomfichiermouvement);
        if (!held) {
            return held.error();
        }
        bytes = std::move(held).value();
    }
    const int boards = state::definitionsection.nbdonnes;
    for (int b = 1; b <= boards; ++b) {
        for (int l = 1; l <= lignespardonne; ++l) {
            const long at = movements::customRecordPosition(b, l, lignespardonne);
            for (const auto& [position, value] : {std::pair{at, entry(state::tablerencontres.pairens, b, l)},
                                                  std::pair{at + 2, entry(state::tablerencontres.paireeo, b, l)}}) {
                if (platform::Status put = platform::files::putInt16At(bytes, position, value, nomfichiermouvement);
                    !put) {
                    return put;
                }
            }
        }
    }
    // A new file renamed into place: a cut leaves the movement as it was or
    // as drawn, and a link at the name is replaced, never written through.
    return platform::files::writeWholeFile(nomfichiermouvement, bytes);
}

bool mouvp::askAndSave()
{
    const state::DefinitionSection& d = state::definitionsection;
    // A journal still waiting to be put back holds the only copies of its
    // files as they were: nothing is written over them, this file included.
    if (const std::optional<platform::files::PendingJournal> pending = platform::files::pendingJournal()) {
        platform::Error why
            = platform::makeError(platform::Error::Code::Refused, "a cut operation waits to be put back");
        why.file = pending->journal;
        divers::reportText(lesfichiers::notBegunText("L'ENREGISTREMENT DU MOUVEMENT " + nomfichiermouvement, why));
        return false;
    }
    // Reading the section's stored scores uses file 20 too.
    movementFile().close();
    if (!principal::movementEditConfirmed(state::tablerencontres)) {
        return false; // Non: the file stays as it was
    }
    if (const platform::Status saved = enre(); !saved) {
        divers::reportFailure("ERREUR D'ENREGISTREMENT DU MOUVEMENT", saved.error());
        return false;
    }
    m_changed = false;
    // The movement is kept as drawn; the director hears at once what F10,
    // the sheet and the results will refuse in it.
    if (const platform::Result<movements::Movement> checked
        = principal::checkCustomMovement(d, {0, state::fusion.maxlignes});
        !checked) {
        divers::reportText(divers::reasonLine(checked.error()));
    }
    return true;
}

void mouvp::save()
{
    // Leaving at once, or after looking only, writes nothing: an empty
    // grid must not replace a movement that could not be read.
    if (m_changed) {
        (void)askAndSave();
    }
}

void mouvp::choix()
{
    const state::DefinitionSection& d = state::definitionsection;
    cls();
    fillBox(16, 16, 262, 192, state::ecran.noir);
    fillBox(20, 20, 266, 196, state::ecran.vertfonce);
    setFontName("courier new");
    setFontSize(taillepolice(10));

    // The grid's heading, line numbers and frame.
    const double gridRight = 183 + 15 * (champsparligne + 1);
    box(178, hautgrille - 11, gridRight + 2, hautgrille + 10 * lignespardonne + 1, state::ecran.jaune);
    setForeColor(state::ecran.jaune);
    printAt(180, hautgrille - 10, individual() ? " POS  N   S   E   O" : " POS  NS  EO ");
    for (int line = 1; line <= lignespardonne; ++line) {
        printAt(180, hautgrille + 10 * (line - 1), std::to_string(line));
    }

    // The information panel and the keys, each line in a yellow box.
    double y = 30;
    auto panelLine = [this, &y](const std::string& text, const std::string& key = {}) {
        fillBox(26, y - 1, 152, y + 8, state::ecran.noir);
        fillBox(28, y + 1, 154, y + 10, state::ecran.jaune);
        setForeColor(state::ecran.noir);
        printAt(29, y + 1, text);
        if (!key.empty()) {
            setForeColor(state::ecran.rouge);
            print(key);
        }
        y += 12;
    };
    panelLine(" Section           " + d.section);
    panelLine(" Mouvement    " + movementKind(d.lettremouvement));
    panelLine(" Nb paires         " + std::to_string(d.nbpaires));
    panelLine(" Nb position max.  " + std::to_string(d.nbpositions));
    panelLine(" Donnes/table      " + std::to_string(d.donnesparposition));
    panelLine(" Mouvement normal  ", "N");
    panelLine(platform::basic::cp1252(" Mouvement créé    "), "C");
    const std::string previous = "  " + std::to_string(donnecourante - 1);
    panelLine(" Copie donne  ", previous.substr(previous.size() - 2) + " P");
    panelLine(" Sauvegarde/fin ", "Echap");
    panelLine(platform::basic::cp1252(" Annul.compléte    "), "A");
    panelLine(" Chg Donne", platform::basic::cp1252(" Fléche page"));
    panelLine(" Donne " + std::to_string(donnecourante));
}

void mouvp::smp_Change(int Index)
{
    ui::TextBox& box = cell(Index);
    const std::string t = box.text();
    if (t.empty()) {
        // An emptied cell is an empty entry.
        storeCell(Index, 0);
        return;
    }
    if (t.size() == 1 && !(t[0] >= '1' && t[0] <= '9')) {
        box.setText("");
        return;
    }
    if (!isDigit(t.front())) {
        box.setText(t.substr(1));
        return;
    }
    if (!isDigit(t.back())) {
        box.setText(t.substr(0, t.size() - 1));
        return;
    }
    const int v = numberIn(box);
    if (v > (individual() ? maxIndividualPlayer : maxCellValue)) {
        box.setText(t.substr(0, t.size() - 1));
        return;
    }
    storeCell(Index, v);
}

void mouvp::storeCell(int Index, int value)
{
    const int nxt = Index < dernierecase ? numberIn(cell(Index + 1)) : 0;
    const int prv = Index > 0 ? numberIn(cell(Index - 1)) : 0;
    const int line = Index / champsparligne + 1;
    lignecourante = line;
    int& ns = entry(state::tablerencontres.pairens, donnecourante, line);
    int& ew = entry(state::tablerencontres.paireeo, donnecourante, line);
    const int nsBefore = ns;
    const int ewBefore = ew;
    switch (Index % champsparligne) {
    case 0:
        ns = individual() ? 120 * nxt + value : value;
        break;
    case 1:
        if (individual()) {
            ns = 120 * value + prv;
        } else {
            ew = value;
        }
        break;
    case 2:
        ew = 120 * nxt + value;
        break;
    case 3:
        ew = 120 * value + prv;
        break;
    default:
        break;
    }
    if (ns != nsBefore || ew != ewBefore) {
        m_changed = true;
    }
}

void mouvp::smp_KeyDown(int Index, int& KeyCode, int Shift)
{
    (void)Shift;
    state::DefinitionSection& d = state::definitionsection;
    switch (KeyCode) {
    case ui::key::Backspace:
    case ui::key::Delete:
        cell(Index).setText("");
        KeyCode = 0;
        break;
    case ui::key::Enter:
    case ui::key::Right:
        if (Index < dernierecase) {
            focusCell(Index + 1);
        }
        KeyCode = 0;
        break;
    case ui::key::Left:
        if (Index > 0) {
            focusCell(Index - 1);
        }
        KeyCode = 0;
        break;
    case ui::key::Up:
        if (Index >= champsparligne) {
            focusCell(Index - champsparligne);
        }
        break;
    case ui::key::Down:
        if (Index <= dernierecase - champsparligne) {
            focusCell(Index + champsparligne);
        }
        break;
    case ui::key::PageUp:
        if (donnecourante > 1) {
            --donnecourante;
            showBoard();
        }
        break;
    case ui::key::PageDown:
        if (donnecourante < d.nbdonnes) {
            ++donnecourante;
            showBoard();
        }
        break;
    case ui::key::Escape:
        KeyCode = 0;
        save();
        unload();
        break;
    case ui::key::A:
        if (ui::msgBox("EFFACER TOUT LE MOUVEMENT ?", ui::msgbox::YesNo | ui::msgbox::Question) == ui::answer::Yes) {
            efface();
            donnecourante = 1;
            lecture();
        }
        break;
    case ui::key::A + 2: // C
        charge();
        donnecourante = 1;
        lecture();
        focusCell(0);
        break;
    case ui::key::A + 13: // N
        state::fusion.decalageligne = 0;
        state::fusion.decalagens = 0;
        d.modemouvement = "M";
        (void)divers::mouvement(); // nothing built shows an empty grid, saved only if confirmed
        m_changed = true;
        showBoard();
        break;
    case ui::key::A + 15: // P
        for (int l = 1; l <= lignespardonne; ++l) {
            entry(state::tablerencontres.pairens, donnecourante, l)
                = entry(state::tablerencontres.pairens, donnecourante - 1, l);
            entry(state::tablerencontres.paireeo, donnecourante, l)
                = entry(state::tablerencontres.paireeo, donnecourante - 1, l);
        }
        m_changed = true;
        lecture();
        break;
    default:
        break;
    }
}

namespace principal {

void editeurmouvement()
{
    mouvp editor;
    editor.showModal();
}

} // namespace principal
