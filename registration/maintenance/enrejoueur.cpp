/*
 * Edits one club player's record in a row of text boxes. saisij_Change notes what is typed in the
 * shared saisie() and where in m_saisieBox; on leaving a box saisij_keydown calls cdenter, which
 * stores that box's value and has affichjoueur read the record back. m_affichageencours is raised
 * while code fills the boxes, so that this is not mistaken for typing. In the name box, typing
 * also searches and can select or create a player. Leaving records an After value, which
 * montreenrejoueur uses to run another screen and come back.
 */
#include "registration/maintenance/enrejoueur.h"

#include "registration/maintenance/numberswap.h"
#include "registration/addplayer.h"
#include "registration/identification.h"
#include "registration/licences.h"
#include "registration/namebox.h"

#include "core/players/addressfile.h"
#include "core/players/clubfile.h"
#include "core/players/mobilefile.h"
#include "core/players/namelookup.h"
#include "core/players/playerstate.h"
#include "core/players/playertext.h"
#include "core/prompt/entrees.h"
#include "core/prompt/promptstate.h"
#include "core/prompt/screenstate.h"
#include "core/reports/help.h"
#include "core/reports/reportfailure.h"
#include "core/reports/screenprint.h"
#include "core/session/sectionstate.h"

#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"

#include <algorithm>

namespace {

namespace ui = platform::ui;
namespace basic = platform::basic;
namespace key = platform::ui::key;

constexpr int nameBox = 0;
constexpr int licenceBox = 1;
constexpr int strengthBox = 2;
constexpr int attributesBox = 3;
constexpr int miscBox = 9;
constexpr int swapBox = 10;

std::vector<std::string> emptyList()
{
    // The first line is empty here as in the list of candidates, whose entries start on the second
    // line.
    return {"", "", "", "", "   Liste de recherche", "   alphabetique entrer", "    le debut du nom"};
}

std::string& saisie()
{
    // A reference into shared state, so assigning to it or clearing it also changes what the
    // search and creation routines see.
    return state::echangejoueur.saisie;
}

// The position of a club number in the alphabetical index in memory, 0 when
// it is not there.
int indexPosition(int player)
{
    const state::FichierJoueurs& f = state::fichierjoueurs;
    // Positions start at 1, which leaves 0 free to mean absent. Numbers below 1 stop here, so they
    // cannot match an index entry holding 0.
    if (player < 1) {
        return 0;
    }
    for (int k = 1; k <= f.nbjoueurs; ++k) {
        if (f.indexalpha(k) == player) {
            return k;
        }
    }
    return 0;
}

void reportIfFailed(const platform::Status& status)
{
    if (!status) {
        divers::reportFailure("FICHE NON ENREGISTREE", status.error());
    }
}

} // namespace

enrejoueur::enrejoueur()
    : Form("enrejoueur")
{
}

enrejoueur& enrejoueurForm()
{
    static enrejoueur form;
    return form;
}

// --- Screen ----------------------------------------------------------------

void enrejoueur::Form_Load()
{
    const state::ScreenState& ecran = state::ecran;
    setFullScreen();
    setScale(286, 216);
    setBackColor(ecran.bleumarine);
    setForeColor(ecran.vert);
    setFontName("courier new");
    setFontBold(true);
    m_champcourant = nameBox;
    m_champvalide = nameBox;
    m_affichageencours = false;
    m_effacement = false;
    // -1 matches no box, so nothing counts as typed until the first change.
    m_saisieBox = -1;
    m_dernierjoueur = 0;
    // Reset at each opening, so that a value left by the previous one cannot send montreenrejoueur
    // round its loop again.
    m_after = After::Nothing;
    m_liste = emptyList();
    state::joueurcourant.numjoueur = 0;
    state::identification.moderecherche = 0;
    state::recherchenom.decalageliste = 0;
    makeLabels();
    makeBoxes();
    makeScopeButtons();
    // Comes after the controls are made, because charge writes into the boxes and labels.
    charge();
}

void enrejoueur::Form_Unload()
{
    // The pointers serve only while the screen is loaded. boxText, focusedBox and the caption
    // getters dereference them unchecked, so they must not be called after this.
    m_saisij.fill(nullptr);
    m_choix.fill(nullptr);
    m_option.fill(nullptr);
    m_lbnc = nullptr;
    m_maxfil = nullptr;
}

bool enrejoueur::scopeSelected(int button) const
{
    // Any positive mode counts as button 1, and zero or less as button 0.
    return (state::identification.moderecherche > 0 ? 1 : 0) == button;
}

void enrejoueur::charge()
{
    m_affichageencours = true;
    for (int i = 0; i < boxCount; ++i) {
        m_saisij[static_cast<std::size_t>(i)]->setText("");
    }
    m_affichageencours = false;
    state::identification.depuisenrejoueur = 1;
    m_lbnc->setCaption("0000");
    m_maxfil->setCaption(basic::formatNumber(state::fichierjoueurs.nbjoueurs, "0000"));
    giveFocus(nameBox);
    legende();
}

const std::string& enrejoueur::boxText(int i) const
{
    return m_saisij[static_cast<std::size_t>(i)]->text();
}

int enrejoueur::focusedBox() const
{
    for (int i = 0; i < boxCount; ++i) {
        if (m_saisij[static_cast<std::size_t>(i)]->hasFocus()) {
            return i;
        }
    }
    return -1;
}

const std::string& enrejoueur::clubNumberText() const
{
    return m_lbnc->caption();
}

const std::string& enrejoueur::fileEndText() const
{
    return m_maxfil->caption();
}

void enrejoueur::giveFocus(int box)
{
    // Later steps write the field named by m_champcourant rather than asking which box has the
    // focus, so the two are changed together.
    m_champcourant = box;
    setFocus(*m_saisij[static_cast<std::size_t>(box)]);
}

// --- Showing a player --------------------------------------------------------

void enrejoueur::affichjoueur()
{
    state::JoueurCourant& j = state::joueurcourant;
    state::AdresseCourante& a = state::adressecourante;
    m_affichageencours = true;
    for (int i = 0; i < boxCount; ++i) {
        m_saisij[static_cast<std::size_t>(i)]->setText("");
    }
    m_lbnc->setCaption("");
    // Without a player the boxes stay empty. m_dernierjoueur is not touched, so PgUp and PgDn
    // still start from the last player shown. The flag has to be lowered on this way out too, or
    // typing would be ignored from then on.
    if (j.numjoueur < 1) {
        m_affichageencours = false;
        return;
    }
    lesfichiers::litjoueur();
    auto show = [this](int box, const std::string& text) { m_saisij[static_cast<std::size_t>(box)]->setText(text); };
    show(nameBox, j.civilite + " " + basic::trim(j.nomjoueur));
    if (basic::val(j.numlicence) == 0) {
        j.numlicence.clear();
    }
    show(licenceBox, basic::trim(j.numlicence));
    int strength = basic::asc(j.ivjoueur);
    // A code outside 20 to 100 shows as 20, also in the current player in memory; the file is not
    // written here.
    if (strength < 20 || strength > 100) {
        strength = 20;
        j.ivjoueur = basic::chr(strength);
    }
    show(strengthBox, basic::str(strength));
    m_lbnc->setCaption(basic::formatNumber(j.numjoueur, "0000"));

    maintfi::lectadd();
    // Text sorting before "0", such as an empty field, shows as an empty box, while "12 RUE"
    // passes. The town must start at "A" or later, and the postcode and telephone must have a
    // non-zero value.
    const std::string adresse = basic::compareBytes(basic::trim(a.adresse), "0") < 0 ? "" : basic::trim(a.adresse);
    const std::string ville = basic::compareBytes(a.ville, "A") < 0 ? "" : basic::trim(a.ville);
    const std::string codepostal = basic::val(a.codepostal) == 0 ? "" : basic::trim(a.codepostal);
    const std::string telephone = basic::val(a.telephone) == 0 ? "" : basic::trim(a.telephone);
    show(attributesBox, basic::trim(a.lettresattributs));
    show(4, adresse);
    show(5, ville);
    show(6, codepostal);
    show(7, telephone);
    show(8, basic::trim(lesfichiers::readMobilePhone(j.numjoueur)));
    show(miscBox, basic::trim(a.diversjoueur));
    m_dernierjoueur = j.numjoueur;
    m_affichageencours = false;
}

// --- Validating a box --------------------------------------------------------

void enrejoueur::cdenter(int c)
{
    state::JoueurCourant& j = state::joueurcourant;
    state::Identification& id = state::identification;
    m_champvalide = c;
    // Boxes count from 0 and champinscription from 1, so the name box gives 1, the value
    // saisij_Change sets as well.
    id.champinscription = c + 1;
    if (c >= attributesBox) {
        ecriadd();
    } else if (c == licenceBox) {
        j.numlicence = boxText(licenceBox);
        inscriptionm::controlelicence();
    } else if (c == strengthBox) {
        int strength = basic::cint(basic::val(boxText(strengthBox)));
        // An empty box gives 0 and so becomes 20, as does 150; 35 stays 35.
        if (strength > 100 || strength < 20) {
            strength = 20;
        }
        // The record is read again before the new strength is put in, so that writing it back
        // changes that field alone. In the other order the reading would replace the new value.
        lesfichiers::litjoueur();
        j.ivjoueur = basic::chr(strength);
        lesfichiers::ecritjoueur();
    } else {
        identifyOrCreate();
    }
    saisie().clear();
    j.nomjoueur = std::string(19, ' ');
    // The record is read back after each validation, so the boxes show what is stored rather than
    // what was typed.
    affichjoueur();
}

void enrejoueur::identifyOrCreate()
{
    state::JoueurCourant& j = state::joueurcourant;
    if (m_saisieBox != nameBox) {
        return; // nothing typed in this box
    }
    inscriptionm::identifjoueur();
    const std::string typed = saisie();
    const bool newName
        = basic::val(typed) == 0 && typed.size() >= 2 && basic::compareBytes(typed.substr(typed.size() - 1), "A") >= 0;
    if (!newName) {
        return;
    }
    // A new name creates a player: the player shown keeps his own name.
    state::echangejoueur.reponsemsg = 6;
    j.numjoueur = 0;
    inscriptionm::ajoutjoueur();
    j.nomjoueur = std::string(19, ' ');
    saisie().clear();
    // The answer was set to 6 before ajoutjoueur. If it comes back different, no player is kept as
    // current and the screen is shown empty.
    if (state::echangejoueur.reponsemsg != 6) {
        j.numjoueur = 0;
    }
    state::tableinscrits.renumeroter = 1;
}

void enrejoueur::ecriadd()
{
    const int n = state::joueurcourant.numjoueur;
    // Only text typed in the box being validated is written into its field.
    const std::string typed = m_saisieBox == m_champcourant ? saisie() : std::string();
    // An empty text sorts before a space, so passing through a box with Enter writes nothing, and
    // a box emptied with Backspace gets its stored value back. Only Delete, through m_effacement,
    // lets an empty text reach the file.
    if ((basic::compareBytes(typed, " ") < 0 || n < 1) && !m_effacement) {
        return;
    }
    m_effacement = false;
    // Tested again because m_effacement skips the check above. The name, licence, strength and
    // swap boxes have no field to write here.
    if (n < 1 || m_champcourant < attributesBox || m_champcourant > miscBox) {
        return;
    }
    writeField(m_champcourant, typed);
}

void enrejoueur::writeField(int box, const std::string& typed)
{
    const int n = state::joueurcourant.numjoueur;
    state::AdresseCourante& a = state::adressecourante;
    switch (box) {
    case attributesBox:
        a.lettresattributs = basic::ucase(typed);
        // The letters must be in place before this call, since the byte written next is taken from
        // bitsattributs after it.
        maintfi::lettresattrib();
        reportIfFailed(maintfi::writeAttributeBits(n, a.bitsattributs));
        break;
    case 4:
        a.adresse = lesfichiers::fitText(typed, 27);
        reportIfFailed(maintfi::writeAddressField(n, maintfi::addressField, 27, typed));
        break;
    case 5:
        a.ville = lesfichiers::fitText(typed, 21);
        reportIfFailed(maintfi::writeAddressField(n, maintfi::townField, 21, typed));
        break;
    case 6:
        // No copy is kept in memory here; affichjoueur calls lectadd again once the box is
        // validated.
        reportIfFailed(maintfi::writeAddressField(n, maintfi::postcodeField, 5, typed));
        break;
    case 7:
        a.telephone = lesfichiers::fitText(typed, 14);
        reportIfFailed(maintfi::writeAddressField(n, maintfi::phoneField, 14, typed));
        break;
    case 8:
        reportIfFailed(lesfichiers::writeMobilePhone(n, typed));
        break;
    case miscBox:
        a.diversjoueur = lesfichiers::fitText(typed, 14);
        reportIfFailed(maintfi::writeAddressField(n, maintfi::miscField, 14, typed));
        break;
    default:
        break;
    }
}

// --- Keys --------------------------------------------------------------------

void enrejoueur::saisij_keydown(int i, int& KeyCode, int Shift)
{
    (void)Shift;
    // ecriadd picks the field to write from this value, so it must name the box that received the
    // key.
    m_champcourant = i;
    switch (KeyCode) {
    case key::Enter:
        // Only a positive number swaps; otherwise Enter acts as Down.
        if (i == swapBox && basic::val(boxText(swapBox)) > 0) {
            permutationnc();
            break;
        }
        [[fallthrough]];
    case key::Down:
        giveFocus((i + 1) % boxCount);
        // giveFocus has already named the next box, but ecriadd must write the one being left, so
        // the old index returns for the length of cdenter. The remainder wraps the last box to the
        // first.
        m_champcourant = i;
        cdenter(i);
        m_champcourant = (i + 1) % boxCount;
        // The player shown again refilled the box just entered: its
        // proposed value is selected again, so that what is typed replaces it.
        inscriptionm::selectWhole(m_saisij[static_cast<std::size_t>(m_champcourant)]);
        // Validating a name may have added a player, so the count is shown again.
        m_maxfil->setCaption(basic::trim(basic::str(state::fichierjoueurs.nbjoueurs)));
        break;
    case key::Escape:
    case key::F10:
    case key::Pause:
        // Leaving does not pass through cdenter, so text typed in the current box and not yet
        // validated is not written.
        leave(After::Nothing);
        break;
    case key::PageUp:
        // The box is stored first. Validating can also change the player shown, and the move then
        // starts from that one.
        cdenter(i);
        moveInNameOrder(-1);
        break;
    case key::PageDown:
        cdenter(i);
        moveInNameOrder(1);
        break;
    case key::End:
        cdenter(i);
        // Number 0 makes affichjoueur leave every box empty, ready for a new search.
        state::joueurcourant.numjoueur = 0;
        giveFocus(nameBox);
        affichjoueur();
        break;
    case key::Up:
        // Written first, then the buffer is emptied, so that cdenter finds nothing to write a
        // second time. A name typed and left with Up thus creates no player.
        ecriadd();
        saisie().clear();
        cdenter(i);
        giveFocus(std::max(i - 1, 0));
        break;
    case key::Delete:
        m_saisij[static_cast<std::size_t>(i)]->setText("");
        saisie().clear();
        m_saisieBox = i;
        // Allows the empty text through ecriadd. It is lowered again after cdenter because the
        // name, licence and strength paths never reach ecriadd, and a flag left up would erase the
        // next field validated.
        m_effacement = true;
        cdenter(i);
        m_effacement = false;
        // What the erased line reads now (20 for the strength) is proposed.
        inscriptionm::selectWhole(m_saisij[static_cast<std::size_t>(i)]);
        break;
    case key::F1:
        leave(After::Help);
        break;
    case key::F4:
        leave(After::BrowseNational);
        break;
    case key::F5:
        leave(After::BrowseClub);
        break;
    default:
        // KeyCode keeps its value, so ordinary characters still reach the box.
        return;
    }
    KeyCode = 0;
}

// PgUp and PgDn move from the last player shown, by his position in the
// index in memory, never past its first or its last entry.
void enrejoueur::moveInNameOrder(int step)
{
    const state::FichierJoueurs& f = state::fichierjoueurs;
    const int k = indexPosition(m_dernierjoueur);
    // From position 1, a step of -1 gives 0 and nothing changes. The same holds when the last
    // player shown is not in the index.
    if (k == 0 || k + step < 1 || k + step > f.nbjoueurs) {
        return;
    }
    state::joueurcourant.numjoueur = f.indexalpha(k + step);
    affichjoueur();
}

void enrejoueur::saisij_KeyPress(int i, int& KeyAscii)
{
    (void)i;
    if (KeyAscii == '+') {
        alongementfi();
    }
}

void enrejoueur::leave(After after)
{
    // Set before unload, since montreenrejoueur reads it as soon as showModal returns.
    m_after = after;
    unload();
}

// --- Search list ---------------------------------------------------------------

void enrejoueur::saisij_Change(int i)
{
    ui::TextBox& box = *m_saisij[static_cast<std::size_t>(i)];
    inscriptionm::followScopeMark(box, m_affichageencours, [this] { showScope(); });
    if (m_affichageencours) {
        return;
    }
    saisie() = basic::trim(box.text());
    m_saisieBox = i;
    // Only a name starting with a letter is searched; other boxes and numbers are just remembered
    // for cdenter.
    if (basic::compareBytes(saisie(), "A") < 0 || basic::val(saisie()) != 0 || i != nameBox) {
        return;
    }
    state::identification.champinscription = 1;
    inscriptionm::identifjoueur();
    // A final digit chooses a candidate: "DUP3" takes number 3 of the list. The buffer is then
    // emptied, so that the chosen text is not taken later for a typed value.
    if (inscriptionm::endsWithDigit(saisie())) {
        affichjoueur();
        giveFocus(attributesBox);
        saisie().clear();
    }
    m_liste.assign(1, "");
    // Candidate k goes on line k + 1, the offset that liste_MouseDown takes away again.
    for (int k = 0; k <= 9; ++k) {
        m_liste.push_back(" " + basic::left(state::recherchenom.candidats(k), 21));
    }
    drawScreen();
}

void enrejoueur::Option1_Click(int b)
{
    state::identification.moderecherche = b;
    showScope();
    const std::string& text = boxText(m_champcourant);
    // A text ending in the $ mark is not searched again here; the emptiness test protects back().
    if (text.empty() || text.back() != '$') {
        saisij_Change(m_champcourant);
    }
    giveFocus(m_champcourant);
}

void enrejoueur::liste_MouseDown(int Button, double Y)
{
    if (Button == ui::button::Right) {
        leave(After::Nothing);
        return;
    }
    const int line = listLineAt(Y);
    const int k = line - 1; // the first line is empty
    if (k < 0 || k > 9) {
        return;
    }
    ui::TextBox& name = *m_saisij[nameBox];
    m_champcourant = nameBox;
    name.setText(name.text() + std::to_string(k));
}

void enrejoueur::Form_MouseDown(int Button, int, double X, double Y)
{
    // The list is a drawn area of the form, so a click is matched against its bounds here; the
    // right and bottom edges are outside.
    if (X >= listLeft && X < listLeft + listWidth && Y >= listTop && Y < listTop + listHeight) {
        liste_MouseDown(Button, Y);
        return;
    }
    if (Button == ui::button::Right) {
        leave(After::Nothing);
    }
}

void enrejoueur::Form_MouseWheel(int Direction)
{
    // Shifts the list by one and searches again with the same text; the search itself runs only
    // when the name box is current.
    state::recherchenom.decalageliste += Direction > 0 ? 1 : -1;
    saisij_Change(m_champcourant);
}

// --- Club number swap and file extension ---------------------------------------

void enrejoueur::permutationnc()
{
    const int a = state::joueurcourant.numjoueur;
    const int b = basic::cint(basic::val(boxText(swapBox)));
    // Both numbers must lie in the file. On a refusal nothing is redrawn, so the number typed
    // stays visible.
    if (a < 1 || b < 1 || b > state::fichierjoueurs.nbjoueurs) {
        return;
    }
    // Not made, the player stays under his own number.
    if (maintfi::permuteClubNumbers(a, b)) {
        // The player shown keeps the screen under his new number: swapping 12 with 40 goes on with
        // 40. affichjoueur then empties the swap box.
        state::joueurcourant.numjoueur = b;
    }
    affichjoueur();
}

void enrejoueur::alongementfi()
{
    // The number is taken from the name box, whichever box received the + key.
    const double n = basic::val(boxText(nameBox));
    if (n < 1) {
        return; // a name or nothing: no extension
    }
    if (maintfi::extendClubFile(basic::cint(n)) == maintfi::Extension::NoChange) {
        m_maxfil->setCaption(basic::trim(basic::str(state::fichierjoueurs.nbjoueurs)));
    }
}

// --- Entry ---------------------------------------------------------------------

namespace maintfi {

void montreenrejoueur()
{
    enrejoueur& form = enrejoueurForm();
    for (;;) {
        // Returns once the screen is unloaded. Each break below leaves only the switch, so the
        // screen opens again, with no player selected; After::Nothing ends the loop.
        form.showModal();
        switch (form.after()) {
        case enrejoueur::After::Help:
            divers::aide();
            state::echangeprompt.reaffiche = 0;
            break;
        case enrejoueur::After::BrowseNational:
            state::recherchenom.fichierchoisi = "fic";
            // The search runs on the file just chosen, before the browser opens.
            lesfichiers::dicho();
            entrees::visfich();
            break;
        case enrejoueur::After::BrowseClub:
            state::recherchenom.fichierchoisi = "fil";
            entrees::visfich();
            break;
        case enrejoueur::After::Nothing:
            return;
        }
    }
}

} // namespace maintfi
