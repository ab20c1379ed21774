/*
 * Builds the controls of the player editor and paints what lies behind them. makeLabels, makeBoxes
 * and makeScopeButtons add the controls, keep pointers to them in m_choix, m_saisij and m_option,
 * and attach the handlers that pass keys, clicks and changes on to the form. legende fills in the
 * captions through those pointers, so it needs makeLabels to have run, and then has drawScreen
 * paint the frame, the legends and the search list. drawPanel places the list's lines and
 * listLineAt finds them again under the mouse; both rely on the same font and the same offsets.
 */
#include "registration/maintenance/enrejoueur.h"

#include "core/prompt/screenstate.h"
#include "core/reports/screenprint.h"
#include "registration/identification.h"

#include "platform/basic/cp1252literal.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"

#include <algorithm>

// The player-file editor's screen: its labels, boxes and scope buttons, the
// legends and the search list.
namespace {

namespace ui = platform::ui;
namespace key = platform::ui::key;
using platform::basic::cp1252;
using namespace platform::basic::literals;

// Box i stands beside caption i + 1, since the first row holds the number labels: box 2 is at 45 +
// 2 * 15.3 = 75.6 and caption 3 at 30 + 3 * 15.3 = 75.9.
constexpr double rowStep = 15.3;
constexpr double boxHeight = 11.4;

// Both tables are indexed by box number, so a new box needs an entry in each; box 4 takes the
// street, box 5 the town and box 6 the postcode.
constexpr int maxLengths[enrejoueur::boxCount] = {22, 7, 3, 5, 27, 21, 5, 10, 10, 14, 4};
constexpr double widths[enrejoueur::boxCount] = {117, 37, 19, 30, 126, 115, 32, 44, 44, 76, 19};

// In the order of m_choix 0 to 11: entry 0 heads the first row, entries 1 to 11 name boxes 0 to
// 10.
std::vector<std::string> legendes()
{
    return {cp1252("Numéro de club"),
            cp1252("NOM Prénom"),
            cp1252("Numéro f.f.b."),
            "Indice de valeur",
            "FF,Club,As,Rev,Div",
            cp1252("N°+Rue/Squ/Av/Pl"),
            "Ville",
            "Code postal",
            cp1252("Téléphone"),
            "Portable",
            "Divers",
            cp1252("Modif N° de club")};
}

} // namespace

void enrejoueur::makeLabels()
{
    const state::ScreenState& ecran = state::ecran;
    auto rightClickLeaves = [this](int Button, int, double, double) {
        if (Button == ui::button::Right) {
            leave(After::Nothing);
        }
    };
    for (int i = 0; i <= 12; ++i) {
        ui::Label& label = addLabel();
        if (i < 12) {
            label.move(3, 30 + rowStep * i, 58, boxHeight);
        } else {
            label.move(102, 30, 47, 10.5);
        }
        label.setFont(ui::FontChoice{"arial", state::ecran.taillespolice(10), true, false, ui::charset::Windows});
        label.setForeColor(ecran.noir);
        label.setBackColor(ecran.vertpale);
        label.onMouseDown = rightClickLeaves;
        m_choix[static_cast<std::size_t>(i)] = &label;
    }
    // Makes the two white labels of the first row: one after caption 0, the other after caption
    // 12, which ends at 102 + 47 = 149.
    auto number = [&](double left) {
        ui::Label& label = addLabel();
        label.move(left, 30, 20, 11);
        label.setFont(ui::FontChoice{"arial", state::ecran.taillespolice(10), true, false, ui::charset::Windows});
        label.setForeColor(ecran.noir);
        label.setBackColor(ecran.blanc);
        label.setAlignment(ui::Alignment::Center);
        label.onMouseDown = rightClickLeaves;
        return &label;
    };
    m_lbnc = number(64);
    m_maxfil = number(157);
}

void enrejoueur::makeBoxes()
{
    for (int i = 0; i <= boxCount; ++i) {
        ui::TextBox& box = addTextBox();
        // The hidden twelfth box has no entry of its own in the tables; it borrows index 10 so
        // that widths is not read past its end.
        const int shown = std::min(i, boxCount - 1);
        box.move(63, 45 + rowStep * shown, widths[shown], boxHeight);
        box.setFont(ui::FontChoice{"arial", state::ecran.taillespolice(10), true, false, ui::charset::Windows});
        box.setForeColor(state::ecran.noir);
        box.setBackColor(state::ecran.blanc);
        m_saisij[static_cast<std::size_t>(i)] = &box;
        if (i == boxCount) {
            // A twelfth box is made with the others and never shown.
            box.setVisible(false);
            continue;
        }
        box.setMaxLength(maxLengths[i]);
        // The handlers run after the loop has ended, so i is captured by value.
        box.onKeyDown = [this, i](int& KeyCode, int Shift) { saisij_keydown(i, KeyCode, Shift); };
        box.onKeyPress = [this, i](int& KeyAscii) { saisij_KeyPress(i, KeyAscii); };
        // Windows reports Print Screen when the key is released, hence a key-up handler.
        box.onKeyUp = [this](int& KeyCode, int) {
            if (KeyCode == key::PrintScreen) {
                divers::printScreen(*this);
            }
        };
        box.onChange = [this, i] { saisij_Change(i); };
        box.onMouseDown = [this](int Button, int, double, double) {
            if (Button == ui::button::Right) {
                leave(After::Nothing);
            }
        };
        box.onGotFocus = [this, i] { m_champcourant = i; };
    }
}

void enrejoueur::makeScopeButtons()
{
    const char* captions[] = {" Fichier club       ($)", " Fichier complet ($)"};
    for (int b = 0; b < 2; ++b) {
        ui::Label& option = addLabel();
        option.move(198, b == 0 ? 111.5 : 120.5, 80, 9);
        option.setFont(ui::FontChoice{"arial", state::ecran.taillespolice(8), true, false, ui::charset::Windows});
        option.setForeColor(state::ecran.noir);
        option.setCaption(captions[b]);
        option.onClick = [this, b] { Option1_Click(b); };
        m_option[static_cast<std::size_t>(b)] = &option;
    }
    // Needs both pointers in m_option, so it comes after the loop.
    showScope();
}

void enrejoueur::showScope()
{
    // Both buttons are coloured again, so the one that was selected before loses its bright green.
    for (int b = 0; b < 2; ++b) {
        const state::Couleur colour = scopeSelected(b) ? state::ecran.vert : state::ecran.vertpale;
        m_option[static_cast<std::size_t>(b)]->setBackColor(colour);
    }
}

void enrejoueur::legende()
{
    const std::vector<std::string> texts = legendes();
    for (int i = 0; i < 12; ++i) {
        m_choix[static_cast<std::size_t>(i)]->setCaption(texts[static_cast<std::size_t>(i)]);
    }
    m_choix[12]->setCaption("Fin du fichier :");
    drawScreen();
}

void enrejoueur::drawScreen()
{
    const state::ScreenState& ecran = state::ecran;
    cls();
    setLineWidth(2);
    box(0.5, 0.5, 285.5, 215.5, ecran.vert);
    // The thick line is for the outer frame alone; the width stays in force on the form until it
    // is set again.
    setLineWidth(1);
    // Yellow ground for the two scope buttons, which cover 198 to 278 across and 111.5 to 129.5
    // down, so a thin edge shows at the top, right and bottom.
    fillBox(198, 111, 279, 130, ecran.jaune);
    drawLegend(
        5, 6, 170, 18,
        {" Pour affecter un n° de club superieur a "_cp1252, "  la fin du fichier entrer ce N° suivi de +  "_cp1252});
    drawLegend(150, 142, 132, 50,
               {" En 1° ligne vous pouvez entrer "_cp1252, "  au choix  Nom, N° de club, N° FFb."_cp1252,
                "  Fin pour un autre nom", "  Flêches # défilement du fichier  "_cp1252, "  Suppr efface la ligne ",
                "  Echap / F10 pour finir "});
    drawLegend(86, 198, 196, 11, {"Inversion : numéros, points d'expert, et adresses."_cp1252});
    drawList();
}

void enrejoueur::drawLegend(double left, double top, double width, double height, const std::vector<std::string>& lines)
{
    const state::ScreenState& ecran = state::ecran;
    drawPanel({left, top, width, height}, ecran.vertfonce, ecran.blanc, 10, lines);
    setForeColor(ecran.echellebase > 1.5 ? ecran.blanc : ecran.jaune);
}

void enrejoueur::drawList()
{
    const state::ScreenState& ecran = state::ecran;
    // The background is filled again on each call, so a shorter list leaves nothing of a longer
    // one before it.
    drawPanel({listLeft, listTop, listWidth, listHeight}, ecran.bleuclair, ecran.jaune, listFontSize, m_liste);
}

double enrejoueur::usePanelFont(int size)
{
    setFontName("courier new");
    setFontSize(state::ecran.taillespolice(size));
    // Measured once name and size are set, as the height depends on both.
    return textHeight();
}

int enrejoueur::listLineAt(double Y)
{
    return static_cast<int>((Y - listTop - panelFirstLine) / usePanelFont(listFontSize));
}

// Lines of "courier new" in size i, one under the other, on a filled box.
void enrejoueur::drawPanel(const Area& area, std::uint32_t background, std::uint32_t text, int size,
                           const std::vector<std::string>& lines)
{
    fillBox(area.left, area.top, area.left + area.width, area.top + area.height, background);
    const double step = usePanelFont(size);
    setForeColor(text);
    double y = area.top + panelFirstLine;
    for (const std::string& line : lines) {
        printAt(area.left + 1, y, line);
        y += step;
    }
}
