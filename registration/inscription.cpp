/*
 * Runs the registration sheet, a full-screen form that shows one table of a section at a time,
 * with a name, a licence and a strength box for each of four players. Keys and typed text set
 * m_boitecourante; numeqxl turns it and m_ligneinscription into the shared slot and player number,
 * the identification and licence code acts on these, and affichins redraws the boxes from the
 * slots. Most button clicks are replayed as keys through saisi_keydown. While affichins refills
 * the boxes, m_affichageencours is up, so that saisi_Change does not take the refill for typing.
 */
#include "registration/inscription.h"
#include "registration/visfich.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/files/bytes.h"
#include "platform/files/fileops.h"
#include "platform/files/journal.h"
#include "platform/files/numberedfile.h"
#include "platform/print/printer.h"
#include "platform/text/codepage.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/screen.h"
#include "core/options/optionfields.h"
#include "core/options/optionsfile.h"
#include "core/players/clubfile.h"
#include "core/players/namelookup.h"
#include "core/players/playerstate.h"
#include "core/prompt/entrees.h"
#include "core/prompt/promptstate.h"
#include "core/prompt/screenstate.h"
#include "core/reports/reportfailure.h"
#include "core/reports/screenprint.h"
#include "core/reports/spool.h"
#include "core/session/allornothing.h"
#include "core/session/dates.h"
#include "core/session/registrationfiles.h"
#include "core/session/sectionstate.h"
#include "shell/provisional.h"
#include "registration/addplayer.h"
#include "registration/balancing.h"
#include "registration/identification.h"
#include "registration/licences.h"
#include "registration/namebox.h"
#include "registration/registrationlist.h"
#include "registration/registrationtables.h"

#include <algorithm>

namespace ui = platform::ui;
namespace key = platform::ui::key;
namespace b = platform::basic;
using inscriptionm::Restriction;
using namespace platform::basic::literals;

namespace {

constexpr int f11 = key::F1 + 10;
constexpr int altOnly = ui::shift::Alt;
constexpr int noStrength = 20;

constexpr const char* saveFailedText = "ENREGISTREMENT DES INSCRIPTIONS IMPOSSIBLE";

state::JoueurCourant& player()
{
    return state::joueurcourant;
}

std::string& saisie()
{
    return state::echangejoueur.saisie;
}

platform::basic::Array1<int>& inscrits()
{
    return state::tableinscrits.inscrits;
}

// A slot outside the table reads as 0, the same as an empty slot, so callers need no bounds test
// of their own.
int slotValue(int slot)
{
    return slot >= 1 && slot <= inscrits().upper() ? inscrits()(slot) : 0;
}

// Reads club record `record` into the current player.
void readPlayer(int record)
{
    player().numjoueur = record;
    lesfichiers::litjoueur();
}

} // namespace

inscription::inscription()
    : Form("inscription")
{
}

inscription& inscriptionForm()
{
    static inscription form;
    return form;
}

const std::string& inscription::boxText(int box) const
{
    static const std::string none;
    return m_saisi[box] ? m_saisi[box]->text() : none;
}

// --- Building and loading --------------------------------------------------

void inscription::Form_Load()
{
    m_ligneinscription = 1;
    m_boitecourante = 0;
    m_numeromultiseance = 0;
    m_restriction = Restriction::None;
    m_affichageencours = false;
    m_candidatesShown = false;
    setFullScreen();
    setScale(286, 216);
    setBackColor(state::ecran.bleumarine);
    setForeColor(state::ecran.jaune);
    state::identification.moderecherche = 0;
    // The registrations are loaded before any control exists, which works because chargeins
    // touches no control. makeBoxes must come before chargefeuille, which places the boxes through
    // m_saisi and ends by filling them.
    chargeins();
    makeButtons();
    makeBoxes();
    m_fedegalenc = &addLabel();
    m_fedegalenc->move(6, 22, 40, 18);
    m_fedegalenc->setBackColor(state::ecran.vertfonce);
    m_fedegalenc->setForeColor(state::ecran.blanc);
    m_fedegalenc->setFont(ui::FontChoice{"arial", state::ecran.taillespolice(8), false, false, ui::charset::Windows});
    m_fedegalenc->setVisible(false);
    chargefeuille();
    giveInput(0);
}

void inscription::Form_Unload()
{
    m_saisi.fill(nullptr);
    m_boutton.fill(nullptr);
    m_fedegalenc = nullptr;
    m_attributsjoueurs.clear();
}

void inscription::makeButtons()
{
    static const char* const captions[18] = {
        "Diverses Cde F7",
        "Fichier Club F5",
        "Fichier Nati. F4",
        "NS/EO/NSEO F12",
        "Cherche Club $",
        "Cherche Natio $",
        "Choix de la Date  (Alt+D)",
        "Date du jour  (Alt+J)",
        "Modification de Date (F6)",
        "Impression avec numéro de club (F3)",
        "Impression avec IDV  (F9)",
        "Marathon  (Alt+M)",
        "Entrée:  NC, FFB, les 2  (ALT+N)",
        "Equilibrage des Equipes (Alt+R)",
        "Numéro du tour  (Alt+T)",
        "Inversion de sections  (Alt+I )",
        "Annulation de section (ALT+Y)",
        "Numéro de Multiseances (F2)",
    };
    static const double lefts[3] = {1.8, 86.0, 170.2};
    static const double tops[4] = {170.5, 181.8, 192.5, 203.3};
    for (int i = 0; i < 18; ++i) {
        ui::Button& button = addButton();
        button.setCaption(platform::text::fromUtf8(captions[i]));
        if (i < 6) {
            button.move(42.2 * i + 1.8, 159.5, 42.2, 11);
        } else {
            // Buttons 6 to 17 fill a grid of three columns and four rows, row by row: i = 10 gives
            // (10 - 6) % 3 = 1 and (10 - 6) / 3 = 1, the middle column of the second row, at 86.0
            // and 181.8.
            button.move(lefts[(i - 6) % 3], tops[(i - 6) / 3], 84.8, 12);
        }
        button.setFont(ui::FontChoice{"arial", state::ecran.taillespolice(7), false, false, ui::charset::Windows});
        button.setBackColor(i == 4 ? state::ecran.vert : state::ecran.vertpale);
        button.onClick = [this, i] { clickButton(i); };
        m_boutton[i] = &button;
    }
}

void inscription::makeBoxes()
{
    for (int i = 0; i < inscriptionm::boxCount; ++i) {
        ui::TextBox& box = addTextBox();
        box.onChange = [this, i] { saisi_Change(i); };
        box.onKeyDown = [this, i](int& KeyCode, int Shift) {
            const int pressed = KeyCode;
            saisi_keydown(i, pressed, Shift);
            // Suppr empties the slot; the box must not also lose a character.
            if (pressed == key::Delete) {
                KeyCode = 0;
            }
        };
        box.onKeyPress = [this, i](int& KeyAscii) { saisi_KeyPress(i, KeyAscii); };
        box.onMouseDown = [this, i](int Button, int, double, double) { saisi_MouseDown(i, Button); };
        box.onKeyUp = [this](int& KeyCode, int) {
            if (KeyCode == key::PrintScreen) {
                printSheet();
            }
        };
        m_saisi[i] = &box;
    }
}

void inscription::chargefeuille()
{
    state::identification.champinscription = 1;
    if (m_ligneinscription == 0) {
        m_ligneinscription = 1;
    }
    if (state::tablesinscription.placeinscrit == 0) {
        state::tablesinscription.placeinscrit = 1;
    }
    const ui::FontChoice boxFont{"courier new", state::ecran.taillespolice(12), false, false, ui::charset::Windows};
    // Boxes go in threes: 3 * g is the name, + 1 the licence, + 2 the strength. saisi_Change and
    // saisi_keydown rely on this order when they test Index % 3.
    for (int g = 0; g <= 4; ++g) {
        const double top = 82 + 15 * g;
        ui::TextBox& name = *m_saisi[3 * g];
        ui::TextBox& licence = *m_saisi[3 * g + 1];
        ui::TextBox& strength = *m_saisi[3 * g + 2];
        name.move(47, top, 106, 12);
        name.setMaxLength(22);
        licence.move(178, top, 36.4, 12.1);
        licence.setMaxLength(7);
        strength.move(216, top, 19.7, 12.1);
        for (ui::TextBox* box : {&name, &licence, &strength}) {
            box->setFont(boxFont);
            box->setForeColor(state::ecran.noir);
            box->setBackColor(state::ecran.blanc);
        }
    }
    // The stop boxes take the input after West but cannot be seen: a speck
    // of navy on the navy border.
    for (int i = inscriptionm::firstStopBox; i < inscriptionm::boxCount; ++i) {
        m_saisi[i]->move(0.2 + 0.3 * (i - inscriptionm::firstStopBox), 150, 0.3, 0.3);
        m_saisi[i]->setForeColor(state::ecran.bleumarine);
        m_saisi[i]->setBackColor(state::ecran.bleumarine);
    }
    for (int k = 0; k < 6; ++k) {
        m_lignescandidats[k] = 174 + 9 * k;
    }
    state::identification.modeinscription = options::readText(options::field::modeinscription);

    // The membership byte of every club record, from its address record.
    const int records = state::fichierjoueurs.nbjoueurs;
    // Index 0 is left unused so that the record number is the index. The blank stays for each
    // record when the address file cannot be read, and for those past its end when it is too
    // short.
    m_attributsjoueurs.assign(static_cast<std::size_t>(records) + 1, ' ');
    const auto image = platform::files::readWholeFile("add." + state::fichierjoueurs.codeclub);
    if (image) {
        for (int n = 1; n <= records; ++n) {
            // Records are 88 bytes long and the byte wanted is the third of each: n = 1 gives
            // offset 88 - 86 = 2, n = 2 gives 90. The test below keeps a short file from being
            // read past its end.
            const std::size_t at = 88 * static_cast<std::size_t>(n) - 86;
            if (at < image.value().size()) {
                m_attributsjoueurs[n] = static_cast<unsigned char>(image.value()[at]);
            }
        }
    }
    m_prixnonabonne = options::readSingle(options::field::prixnonabonne);
    m_prixabonne = options::readSingle(options::field::prixabonne);
    affichins();
}

void inscription::chargeins()
{
    m_ligneinscription = 1;
    state::tablesinscription.placeinscrit = 1;
    state::identification.depuisenrejoueur = 0;
    m_numeromultiseance = 0;
    const std::string kept = state::definitionsection.section;
    platform::basic::Array2<int>& sections = state::tablesinscription.inscritssections;
    const int maxsections = std::min<long>(state::fusion.maxsections, sections.upper2());
    for (int s = 1; s <= maxsections; ++s) {
        // chargeinscrits takes the section from the shared definitionsection.section and leaves
        // its slots in inscrits, so the loop names each section in turn and copies the slots to
        // the table dejainscrit searches.
        state::definitionsection.section = std::to_string(s);
        lesfichiers::chargeinscrits();
        for (int slot = 1; slot <= inscriptionm::checkedSlots && slot <= sections.upper1(); ++slot) {
            sections(slot, s) = slotValue(slot);
        }
    }
    // The section kept is named and loaded again, because the loop left the last section's slots
    // in inscrits. Without this the sheet would show, and later save, the wrong registrations.
    state::definitionsection.section = kept;
    lesfichiers::chargeinscrits();
    m_ligneinscription = 1;
}

void inscription::numeqxl()
{
    // m_boitecourante must already be the box meant, since it decides the slot. A box that belongs
    // to no seat leaves placeinscrit and numjoueur as they were.
    const int seat = inscriptionm::seatOfBox(m_boitecourante);
    if (seat == 0) {
        return;
    }
    state::tablesinscription.placeinscrit = inscriptionm::slotOf(m_ligneinscription, seat);
    player().numjoueur = slotValue(state::tablesinscription.placeinscrit);
}

void inscription::affichins()
{
    m_affichageencours = true;
    for (ui::TextBox* box : m_saisi) {
        box->setText("");
    }
    for (int k = 0; k <= 3; ++k) {
        const int p = slotValue(inscriptionm::slotOf(m_ligneinscription, k + 1));
        m_numerosaffiches[k].clear();
        if (p < 1) {
            continue;
        }
        // This uses the shared current player, so once affichins returns, numjoueur is the last
        // player shown, if there was one, and not the player of the box in use. Code that needs
        // the latter calls numeqxl again.
        readPlayer(p);
        const std::string licence = b::val(player().numlicence) == 0 ? "" : player().numlicence;
        // The strength is the first byte of ivjoueur; the cast keeps codes above 127 from turning
        // negative where char is signed.
        const int code = player().ivjoueur.empty() ? 0 : static_cast<unsigned char>(player().ivjoueur[0]);
        m_saisi[3 * k]->setText(player().civilite + " " + b::trim(player().nomjoueur));
        m_saisi[3 * k + 1]->setText(licence);
        m_saisi[3 * k + 2]->setText(std::to_string(inscriptionm::shownStrength(code)));
        std::string number = std::to_string(p);
        divers::cadredroite(number, 5);
        m_numerosaffiches[k] = number;
    }
    encadrement();
    m_affichageencours = false;
}

void inscription::giveInput(int box)
{
    // Wraps in both directions: boxCount gives 0, and -1 gives boxCount - 1, because boxCount is
    // added before the second modulo.
    const int target = (box % inscriptionm::boxCount + inscriptionm::boxCount) % inscriptionm::boxCount;
    m_boitecourante = target;
    if (m_saisi[target]) {
        setFocus(*m_saisi[target]);
    }
}

int inscription::firstActiveBox() const
{
    return m_restriction == Restriction::EastWest ? 6 : 0;
}

// --- Typing ----------------------------------------------------------------

void inscription::saisi_Change(int Index)
{
    ui::TextBox& box = *m_saisi[Index];
    inscriptionm::followScopeMark(box, m_affichageencours, [this] { showScope(); });
    if (m_affichageencours || inscriptionm::boxInactive(Index, m_restriction)) {
        return;
    }
    state::Identification& id = state::identification;
    m_boitecourante = Index;
    if (Index < inscriptionm::firstStopBox) {
        id.champinscription = inscriptionm::kindOfBox(Index);
    }
    saisie() = b::trim(box.text());
    // A sign, a blank or a "$" left in front of a name is dropped.
    if (id.champinscription == 1 && !saisie().empty() && b::compareBytes(saisie().substr(0, 1), "0") < 0) {
        saisie().erase(0, 1);
        m_affichageencours = true;
        box.setText(saisie());
        m_affichageencours = false;
    }
    const bool nameBox = Index < inscriptionm::firstStopBox && Index % 3 == 0;
    // Numbers wait for Enter, where cdenter0 checks them; only names are looked up at each change,
    // so that the candidates follow the typing. val is 0 for "DUP" and also for "DUP2", as neither
    // starts with a digit, so both go on.
    if (!nameBox || b::val(saisie()) != 0 || b::compareBytes(saisie(), "A") < 0) {
        return;
    }
    numeqxl();
    inscriptionm::identifjoueur();
    // With "DUP" the candidates are drawn and the input stays. With "DUP2" the final digit was the
    // choice, so the table is redrawn and the input moves three boxes on, from 0 to 3, the next
    // player's name.
    if (!inscriptionm::endsWithDigit(saisie())) {
        drawCandidates();
        return;
    }
    affichins();
    giveInput(Index + 3);
    saisie().clear();
}

// The scope buttons: the one of the file searched green, the other pale.
void inscription::showScope()
{
    const int mode = state::identification.moderecherche;
    m_boutton[4]->setBackColor(mode == 0 ? state::ecran.vert : state::ecran.vertpale);
    m_boutton[5]->setBackColor(mode == 1 ? state::ecran.vert : state::ecran.vertpale);
}

void inscription::saisi_KeyPress(int Index, int& KeyAscii)
{
    if ((KeyAscii != '+' && KeyAscii != '-') || inscriptionm::boxInactive(Index, m_restriction)) {
        return;
    }
    // A minus typed with the cursor beyond position 1 is ordinary text, such as the hyphen of a
    // double name; at 0 or 1 it is the command for the previous section.
    if (KeyAscii == '-' && m_saisi[Index]->selStart() > 1) {
        return;
    }
    const int step = KeyAscii == '+' ? 1 : -1;
    KeyAscii = 0;
    changeSection(step);
}

void inscription::changeSection(int step)
{
    saisie().clear();
    saveSection();
    int& section = state::tournoi.sectioninscription;
    // With 3 sections, + on section 3 gives clamp(4, 1, 3) = 3, so the sheet stays there. The
    // inner max keeps the upper bound from falling below the lower one, which std::clamp does not
    // allow.
    section = std::clamp(section + step, 1, std::max(state::fusion.maxsections, 1));
    state::definitionsection.section = std::to_string(section);
    m_ligneinscription = 1;
    chargeins();
    affichins();
}

// --- Keys ------------------------------------------------------------------

void inscription::saisi_keydown(int Index, int KeyCode, int Shift)
{
    m_boitecourante = Index;
    state::recherchenom.decalageliste = 0;
    if (Index < inscriptionm::firstStopBox) {
        state::identification.champinscription = inscriptionm::kindOfBox(Index);
    }
    // An "NC" standing in a licence box is emptied when a digit of the numeric keypad goes down,
    // before the digit itself is typed, so that the two do not end up side by side.
    if (Index < inscriptionm::firstStopBox && Index % 3 == 1 && b::trim(m_saisi[Index]->text()) == "NC"
        && KeyCode >= key::Numpad0 && KeyCode <= key::Numpad0 + 9) {
        m_saisi[Index]->setText("");
    }
    const bool alt = Shift == altOnly;
    if (alt) {
        switch (KeyCode) {
        case 'D':
            chooseDate(false);
            return;
        case 'I':
            swapSections();
            return;
        case 'M':
            marathonRound(true);
            return;
        case 'N':
            nextEntryMode();
            return;
        case 'R':
            save();
            inscriptionm::equilibrage();
            chargeins();
            affichins();
            return;
        case f11:
            hiddenFill();
            return;
        case 'J':
            today();
            return;
        case 'T':
            marathonRound(false);
            return;
        case 'Y':
            deleteSection();
            return;
        default:
            // An Alt combination that is no command goes on to the plain keys below, so Alt+Enter
            // acts as Enter.
            break;
        }
    }
    switch (KeyCode) {
    case key::Enter:
        enterKey(Index);
        break;
    case key::Pause:
        save();
        break;
    case key::Escape:
    case key::F10:
        save();
        leave();
        break;
    case key::PageUp:
    case key::PageDown:
    case key::Up:
    case key::Down:
        moveLine(KeyCode, Index);
        break;
    case key::Delete:
        deleteSlot(Index);
        break;
    case key::F1 + 2:
        printList(0);
        break;
    case key::F1 + 8:
        printList(1);
        break;
    case key::F4:
        browse("fic");
        break;
    case key::F1 + 4:
        browse("fil");
        break;
    case key::F1 + 5:
        chooseDate(true);
        break;
    case key::F1 + 6:
        listecde();
        break;
    case key::F12:
        nextRestriction();
        break;
    case key::F1:
        help();
        break;
    case key::F1 + 1:
        multiSession();
        break;
    default:
        break;
    }
}

void inscription::enterKey(int Index)
{
    state::recherchenom.decalageliste = 0;
    listecde();
    const inscriptionm::BoxPosition next = inscriptionm::boxAfterEnter({Index, m_ligneinscription}, m_restriction);
    // The usual next box is set before the checks, because cdenter0 may replace it to hold the
    // input in a refused box. The table changes only afterwards, so that numeqxl inside cdenter0
    // still finds the slot of the table where Enter was pressed.
    m_nextInput = next;
    if (Index < inscriptionm::firstStopBox) {
        cdenter0(Index);
    }
    if (m_nextInput.table != m_ligneinscription) {
        m_ligneinscription = m_nextInput.table;
        affichins();
    }
    giveInput(m_nextInput.box);
}

void inscription::cdenter0(int Index)
{
    numeqxl();
    switch (inscriptionm::kindOfBox(Index)) {
    case 1:
        validateNameBox(Index);
        break;
    case 2:
        validateLicenceBox(Index);
        break;
    default:
        validateStrengthBox(Index);
        break;
    }
    saisie().clear();
    player().nomjoueur = std::string(19, ' ');
    affichins();
}

bool inscription::refuseOutOfRange(const inscriptionm::TypedNumber& checked, int Index)
{
    if (checked.inRange) {
        return false;
    }
    ui::msgBox(checked.message, ui::msgbox::Critical);
    m_nextInput = {Index, m_ligneinscription};
    return true;
}

void inscription::validateNameBox(int Index)
{
    state::Identification& id = state::identification;
    m_fedegalenc->setVisible(false);
    if (refuseOutOfRange(
            inscriptionm::checkNameBoxNumber(saisie(), id.modeinscription, state::fichierjoueurs.nbjoueurs), Index)) {
        return;
    }
    inscriptionm::identifjoueur();
    // identifjoueur resets trouvefic only when it goes on to a number, so after a name the flag
    // may still hold an earlier answer. The test on the value keeps the message from showing then.
    if (b::val(saisie()) > 0 && id.trouvefic == 1) {
        showInformation({"  Pour information ", "   " + saisie() + " est aussi ", "   un numéro FFB "_cp1252});
    }
    if (id.identificationrefusee == 1) {
        id.identificationrefusee = 0;
        m_nextInput = {Index, m_ligneinscription};
    }
    const std::string& typed = saisie();
    // Only an entry of two characters or more whose last byte is not below "A" goes on. "DUPONT"
    // reaches ajoutjoueur; "DUP2" stops here, since "2" is below "A" and its digit already picked
    // a candidate.
    if (b::val(typed) != 0 || typed.size() < 2 || b::compareBytes(typed.substr(typed.size() - 1), "A") < 0) {
        return;
    }
    // A name that is no candidate: a new club player, or a new name for the
    // player of the slot.
    state::echangejoueur.reponsemsg = 6;
    inscriptionm::ajoutjoueur();
    player().nomjoueur = std::string(19, ' ');
    saisie().clear();
    // 6 was set before the call, so another value was left by ajoutjoueur and counts as a refusal:
    // numjoueur becomes 0, storeInSlot below then empties the slot, and the input stays in this
    // box. Otherwise it goes on to the licence box.
    if (state::echangejoueur.reponsemsg != 6) {
        player().numjoueur = 0;
        m_nextInput = {Index, m_ligneinscription};
    } else {
        m_nextInput = {Index + 1, m_ligneinscription};
    }
    inscriptionm::storeInSlot(player().numjoueur);
    state::tableinscrits.renumeroter = 1;
}

void inscription::showInformation(const std::vector<std::string>& lines)
{
    std::string caption;
    double width = 0;
    // textWidth and textHeight are the form's, so the form takes the label's font before the lines
    // are measured. Three lines give a height of 3 * textHeight() + 1.
    setFont(m_fedegalenc->font());
    for (const std::string& line : lines) {
        caption += (caption.empty() ? "" : "\n") + line;
        width = std::max(width, textWidth(line));
    }
    // The label is sized to its text, one line under the other.
    m_fedegalenc->move(6, 22, width + 2, textHeight() * static_cast<double>(lines.size()) + 1);
    m_fedegalenc->setCaption(caption);
    m_fedegalenc->setVisible(true);
}

void inscription::validateLicenceBox(int Index)
{
    if (refuseOutOfRange(inscriptionm::checkLicenceNumber(saisie()), Index)) {
        return;
    }
    inscriptionm::controlelicence();
    m_nextInput = {Index + 1, m_ligneinscription};
    std::string& message = state::identification.messageidentification;
    if (!message.empty()) {
        // A message left by controlelicence is the signal to stay in this box. It is cleared once
        // read, or it would hold the next licence entry as well.
        message.clear();
        m_nextInput = {Index, m_ligneinscription};
    }
}

void inscription::validateStrengthBox(int Index)
{
    const std::string text = m_saisi[Index]->text();
    if (refuseOutOfRange(inscriptionm::checkStrengthNumber(text), Index)) {
        return;
    }
    const int strength = inscriptionm::shownStrength(b::cint(b::val(text)));
    if (player().numjoueur < 1) {
        return;
    }
    // The record is read again just before it is written, so that ivjoueur alone changes and the
    // other fields go back as they stand on file.
    lesfichiers::litjoueur();
    player().ivjoueur = b::chr(strength);
    lesfichiers::ecritjoueur();
}

void inscription::deleteSlot(int Index)
{
    if (Index >= inscriptionm::firstStopBox || inscriptionm::boxInactive(Index, m_restriction)) {
        return;
    }
    // storeInSlot is given only the player and works on the shared placeinscrit, so the slot must
    // first be set from the box in use, or another seat would be emptied.
    numeqxl();
    inscriptionm::storeInSlot(0);
    affichins();
}

void inscription::moveLine(int KeyCode, int Index)
{
    // Down goes to the next table when it reaches this limit: under North-South 6 + 3 = 9 does,
    // otherwise 12 + 3 = 15. Short of it the column is kept, as in 1 + 3 = 4.
    const int limit = m_restriction == Restriction::NorthSouth ? 9 : 15;
    int box = Index;
    switch (KeyCode) {
    case key::PageUp:
        m_ligneinscription = std::max(1, m_ligneinscription - 1);
        break;
    case key::PageDown:
        m_ligneinscription = std::min(inscriptionm::lastTable, m_ligneinscription + 1);
        box = 0;
        break;
    case key::Up:
        box = Index - 3;
        // Without a restriction, Up from box 4 gives 1, the same column one player higher. From
        // box 1 it gives -2, which becomes box 0 of the previous table; on table 1 the table
        // stays.
        if (box < firstActiveBox()) {
            box = firstActiveBox();
            m_ligneinscription = std::max(1, m_ligneinscription - 1);
        }
        break;
    default:
        box = Index + 3;
        if (box >= limit) {
            box = firstActiveBox();
            m_ligneinscription = std::min(inscriptionm::lastTable, m_ligneinscription + 1);
        }
        break;
    }
    if (KeyCode != key::Down) {
        saisie().clear();
    }
    giveInput(box);
    numeqxl();
    affichins();
    // The sheet shown again refilled the box just entered: its value is
    // selected again, so that what is typed replaces it.
    if (m_boitecourante >= 0 && m_boitecourante < inscriptionm::boxCount) {
        inscriptionm::selectWhole(m_saisi[m_boitecourante]);
    }
}

void inscription::listecde()
{
    encadrement();
    m_candidatesShown = false;
    for (int i = 6; i < 18; ++i) {
        m_boutton[i]->setVisible(true);
    }
}

// --- Commands --------------------------------------------------------------

void inscription::saveSection()
{
    const platform::Status saved = lesfichiers::sauveinscrits();
    if (!saved) {
        divers::reportFailure(saveFailedText, saved.error());
    }
}

void inscription::save()
{
    saveAndNoteSession(true);
}

void inscription::saveAndNoteSession(bool withSection)
{
    const std::string& date = state::datesseance.dateseance;
    const int slot = state::seance.numseance;
    // The stored date fills a field of fixed width, so the current date is brought to that width
    // before the comparison; a shorter text would otherwise never match.
    const bool noted = options::readText(options::field::dateseance)
            == platform::files::fixedText(date, options::field::dateseance.width)
        && options::readInt(options::field::numseance) == slot;
    if (noted) {
        // The fields are written again as they stand: only the section
        // changes, and its file is rewritten whole on its own.
        if (withSection) {
            saveSection();
            platform::files::fileTable()[9].close();
        }
        options::tellUnsaved(options::writeText(options::field::dateseance, date));
        options::tellUnsaved(options::writeInt(options::field::numseance, slot));
        return;
    }
    // Another session: its date and slot, and the section saved under it,
    // go as one, so that a cut never leaves the date of one session beside
    // the slot of another, nor registrations under a session the options do
    // not name. Only where the folder takes no new file while the files
    // can be written where they stand are they written in place.
    std::vector<std::string> files;
    if (const std::string optionsFile = options::openFileName(); !optionsFile.empty()) {
        files.push_back(optionsFile);
    }
    if (withSection) {
        files.push_back(lesfichiers::registrationFileName(state::tableinscrits.tour, state::definitionsection.section));
    }
    const std::string operation = inscriptionm::sheetSaveOperation();
    platform::Result<platform::files::FileJournal> journal = lesfichiers::beginJournal(operation, files);
    // Without a journal there are two ways on: if the files can be written where they stand, the
    // writes below go ahead; if not, the failure is told and nothing is written.
    if (!journal && !lesfichiers::writableInPlace(journal.error(), files)) {
        divers::reportText(lesfichiers::notBegunText(operation, journal.error()));
        return;
    }
    platform::Status status;
    if (withSection) {
        status = lesfichiers::sauveinscrits();
        platform::files::fileTable()[9].close();
    }
    // Each write runs only if the one before it succeeded, so status holds the first error. When
    // the section is not saved, this relies on a default Status counting as success.
    if (status) {
        status = options::writeText(options::field::dateseance, date);
    }
    if (status) {
        status = options::writeInt(options::field::numseance, slot);
    }
    if (!journal) {
        if (!status) {
            divers::reportFailure(saveFailedText, status.error());
        }
        return;
    }
    if (!status) {
        lesfichiers::cancelAllOrNothing(journal.value(), status.error());
        return;
    }
    (void)lesfichiers::endAllOrNothing(journal.value()); // a failure is told there
}

void inscription::leave()
{
    // At 1 this makes identifyName register the player picked by name; at 0 identifyName only sets
    // numjoueur.
    state::tournoi.verifdejainscrit = 0;
    platform::files::fileTable()[12].close();
    unload();
    state::echangeprompt.touche = 0;
}

void inscription::printList(int flag)
{
    state::echangeprompt.lettre = "I";
    if (const platform::Status opened = divers::ouvreaffich(); !opened) {
        divers::reportFailure("IMPRESSION IMPOSSIBLE", opened.error());
        return;
    }
    inscriptionm::imprinscrits(flag);
    divers::sortie();
}

void inscription::printSheet()
{
    divers::printScreen(*this);
}

void inscription::nextRestriction()
{
    m_ligneinscription = 1;
    numeqxl();
    affichins();
    m_restriction = inscriptionm::nextRestriction(m_restriction);
    for (int i = 0; i < inscriptionm::firstStopBox; ++i) {
        const bool inactive = inscriptionm::boxInactive(i, m_restriction);
        m_saisi[i]->setBackColor(inactive ? state::ecran.vertpale : state::ecran.blanc);
    }
    giveInput(firstActiveBox());
}

void inscription::nextEntryMode()
{
    std::string& mode = state::identification.modeinscription;
    // The modes go round from A to C to F and back to A, and a stored value that is none of these
    // becomes A. The choice is written to the options, where chargefeuille reads it at the next
    // opening.
    mode = mode == "A" ? "C" : mode == "C" ? "F" : "A";
    options::tellUnsaved(options::writeText(options::field::modeinscription, mode));
    encadrement();
}

void inscription::hiddenFill()
{
    // Only an empty section is filled: the made-up numbers must never
    // replace players the director registered.
    for (int slot = 1; slot <= lesfichiers::slotsPerSection; ++slot) {
        if (slotValue(slot) != 0) {
            return;
        }
    }
    const int base = (state::tournoi.sectioninscription - 1) * 70;
    int& place = state::tablesinscription.placeinscrit;
    const int kept = place;
    for (int slot = 1; slot <= 72; ++slot) {
        if (slot == 69 || slot == 70) {
            continue;
        }
        place = slot;
        // Each section gets its own run of 70 numbers. Slots 69 and 70 are left out, so slots 71
        // and 72 take the last two. In section 2 base is 70: slot 1 gets 71, slot 68 gets 138 and
        // slot 72 gets 140; section 3 starts at 141.
        inscriptionm::storeInSlot(base + (slot <= 68 ? slot : slot - 2));
    }
    place = kept;
    saveSection();
    platform::files::fileTable()[9].close();
    affichins();
}

void inscription::browse(const char* file)
{
    numeqxl();
    state::recherchenom.fichierchoisi = file;
    lesfichiers::dicho();
    state::navigationfichier.depuisinscription = 1;
    entrees::visfich();
    state::navigationfichier.depuisinscription = 0;
    affichins();
    saisie().clear();
}

void inscription::chooseDate(bool keepRegistrations)
{
    if (keepRegistrations) {
        entrees::choixdate();
        affichins();
        return;
    }
    // The section on the screen is saved before another date's registrations
    // replace it.
    saveSection();
    const int round = state::tableinscrits.tourmarathon;
    const std::string tour = state::tableinscrits.tour;
    // The round and its text are cleared before the date is chosen, and the copies just taken
    // allow this to be undone when the choice is abandoned.
    state::tableinscrits.tourmarathon = 0;
    state::tableinscrits.tour.clear();
    entrees::choixdate();
    if (state::datesseance.dateabandonnee == 1) {
        // Echap: the same date and round as before.
        state::tableinscrits.tourmarathon = round;
        state::tableinscrits.tour = tour;
    }
    chargeins();
    affichins();
}

void inscription::clickButton(int i)
{
    struct Replay
    {
        int code;
        int shift;
    };
    // The entries follow the order of the captions in makeButtons: button 0 replays key::F1 + 6,
    // the F7 of its caption. The two {0, 0} entries only hold the places of the search buttons,
    // which the branch below handles without a key.
    static const Replay keys[18] = {
        {key::F1 + 6, 0}, {key::F1 + 4, 0}, {key::F4, 0},     {key::F12, 0},    {0, 0},           {0, 0},
        {'D', altOnly},   {'J', altOnly},   {key::F1 + 5, 0}, {key::F1 + 2, 0}, {key::F1 + 8, 0}, {'M', altOnly},
        {'N', altOnly},   {'R', altOnly},   {'T', altOnly},   {'I', altOnly},   {'Y', altOnly},   {key::F1 + 1, 0},
    };
    // Kept before the command runs, as the command may move m_boitecourante: the focus goes back
    // to the box that was in use when the button was clicked.
    const int box = m_boitecourante;
    if (i == 4 || i == 5) {
        state::identification.moderecherche = i == 4 ? 10 : 11;
        inscriptionm::typeScopeMark(*m_saisi[box]);
    } else {
        saisi_keydown(box, keys[i].code, keys[i].shift);
    }
    if (isLoaded()) {
        giveInput(box);
    }
}

namespace inscriptionm {

void openRegistrationSheet()
{
    // The same form object serves at each opening, so its fields outlive the window; Form_Load
    // puts the table, the box and the restriction back to their starting values.
    inscriptionForm().showModal();
}

} // namespace inscriptionm
