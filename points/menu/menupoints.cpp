/*
 * Runs the menu of the expert points. menupoints loops: at each display prepareModule resets the
 * shared state and buildMenu fills the prompt lines, then runLine starts the screen for the line
 * chosen, until Escape. Screens receive their input through that shared state rather than through
 * arguments, so values set in runLine must come before the call they serve. Loading and deleting a
 * tournament both go through the date chooser, which leaves the chosen cell in the session state.
 */
#include "points/menu/menupoints.h"

#include "shell/datechooser/choixdate.h"

#include "points/accumulation/pointsmodule.h"
#include "points/entry/enrecor.h"
#include "points/ranking/regularite.h"
#include "points/ranking/tickets.h"
#include "points/report/edition02bis.h"

#include "core/reports/reportfailure.h"
#include "core/options/optionsfile.h"
#include "core/players/playerstate.h"
#include "core/prompt/entrees.h"
#include "core/prompt/genemenu.h"
#include "core/prompt/promptloop.h"
#include "core/prompt/promptstate.h"
#include "core/reports/spool.h"
#include "core/session/dates.h"
#include "core/session/sectionstate.h"
#include "core/session/sessioncells.h"
#include "core/session/sessionfiles.h"
#include "shell/startup.h"

#include "platform/basic/clock.h"
#include "platform/basic/numbers.h"
#include "platform/files/fileops.h"
#include "platform/files/numberedfile.h"
#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"

#include <algorithm>
#include <array>

namespace gestionpoints {

namespace {

namespace files = platform::files;
namespace ui = platform::ui;

// The scratch file "pointx" is file 8 while a report reads it.
constexpr int pointxFileNumber = 8;

constexpr std::array<const char*, 7> menuLines = {
    "EDITION DU RELEVE F.F.B. 02BIS ",
    "ENREGISTREMENT-CORRECTIONS",
    "MODIFICATION DE DATE",
    "SUPRESSION UN TOURNOI",
    "TICKETS CADEAUX     ",
    "REGULARITE PERMANENTE",
    "REPORT DE POINTS SUR UN AUTRE JOUEUR",
};

// Clears an array of players, at least 0 to maxjoueurs.
void clearPlayers(state::Array1<int>& array, long maxjoueurs)
{
    // The array is never made smaller than it was, so indexes that were valid before the clearing
    // stay valid.
    array.redim(std::max(maxjoueurs, array.upper()));
}

// The values every points screen starts from, set at each display.
void prepareModule()
{
    // Since this runs before each display of the menu, players, points, period and ticket settings
    // left by one line do not reach the next. A value that a screen needs must therefore be set in
    // runLine, after this.
    state::ModulePoints& m = state::modulepoints;
    const long maxjoueurs = state::fichierjoueurs.maxjoueurs;
    m.colonnesjoueur.redim(maxjoueurs);
    m.totaljoueur.redim(maxjoueurs);
    clearPlayers(state::tableinscrits.inscrits, maxjoueurs);
    clearPlayers(state::tableresultats.points, maxjoueurs);
    m.nbcolonnes = 15;
    m.libelleschoix.redim(15);
    m.pairescolonne.redim(15);
    m.typescolonne.redim(14);
    m.decalagesaison = seasonOffset(platform::basic::clock().now().month);
    m.prixpaire = options::readSingle(options::field::prixpaire);
    m.numdistrict = options::readInt(options::field::numdistrict);
    state::datesseance.doublepas = 1;
    state::fichierseance.basefichier = lesfichiers::expertPointsKind;
    divers::datejour();
    divers::calculdate();
    m.choixunique = 0;
    m.modecomptage = 0;
    m.modedisquette = 0;
    m.celluledebut = 0;
    m.cellulefin = 0;
    m.periodFrom.clear();
    m.periodTo.clear();
    state::spool.modetickets = 0;
    state::spool.ajustlargeur = 0;
}

void buildMenu()
{
    state::PromptExchange& x = state::echangeprompt;
    // Every prompt is emptied first, because the array is shared and may have more lines than this
    // menu fills.
    for (long k = 1; k <= x.prompts.upper(); ++k) {
        x.prompts(k).clear();
    }
    for (std::size_t i = 0; i < menuLines.size(); ++i) {
        x.prompts(static_cast<long>(i) + 1) = menuLines[i];
    }
    x.titre = "GESTION DES POINTS D'EXPERT";
    x.lignebas.clear();
}

std::string slotText(int slot)
{
    // A slot outside 1 to 14 gives an empty text, so the question in deleteTournament can still be
    // built.
    return slot >= 1 && slot <= 14 ? divers::slotName(slot) : std::string();
}

// The date chooser, in front of the menu, which stays painted behind it;
// false when the director left it by Echap.
bool chooseDate()
{
    genemenuForm().show();
    entrees::choixdate();
    return state::datesseance.dateabandonnee != 1;
}

// Line 2: the chosen cell's tournament into inscrits and points, then the
// entry grid. A cell of an earlier season may be reset first.
void loadTournament()
{
    state::DatesSeance& dates = state::datesseance;
    state::FichierSeance& f = state::fichierseance;
    if (!chooseDate()) {
        state::echangeprompt.ligneprompt = 2;
        return;
    }
    // Starts from 0 so that, when no header is read, the row count below is 0 and the grid opens
    // without rows.
    state::definitionsection.nbpaires = 0;
    // Kept apart because reading the header puts the stored tournament's date in dateseance; the
    // season test below needs both dates.
    const std::string chosen = dates.dateseance;
    f.basefichier = lesfichiers::expertPointsKind;
    lesfichiers::ouvreins();
    if (f.etatfichier == 0) {
        lesfichiers::lientete();
    }
    // The cell still holds a tournament of an earlier season when the
    // chosen year is after the stored one (four digits compared).
    if (f.etatfichier == 0 && yearOf(chosen) > yearOf(dates.dateseance)) {
        const std::string question = "CONFIRMER VOUS LA SUPPRESSION DU TOURNOI DU " + dates.dateseance;
        // Any answer but Yes keeps the stored date in dateseance, and the grid then opens on the
        // stored tournament.
        if (ui::msgBox(question, ui::msgbox::YesNo | ui::msgbox::Question) == ui::answer::Yes) {
            if (platform::Status reset = lesfichiers::razentete(); !reset) {
                divers::reportText(divers::reasonLine(reset.error()));
            }
            dates.dateseance = chosen;
        }
    }
    state::Array1<int>& inscrits = state::tableinscrits.inscrits;
    state::Array1<int>& points = state::tableresultats.points;
    const long maxjoueurs = state::fichierjoueurs.maxjoueurs;
    // Cleared before reading, so rows after the last one read hold no player or points from an
    // earlier tournament.
    clearPlayers(inscrits, maxjoueurs);
    clearPlayers(points, maxjoueurs);
    // 12 pairs make 24 rows, or 48 when typehowell is 1.
    const int rowsPerPair = state::fusion.typehowell == 1 ? 4 : 2;
    files::NumberedFile& file = files::fileTable()[lesfichiers::sessionFileNumber];
    if (f.etatfichier <= 0 && file.isOpen()) {
        // Also limited by the upper bounds of both arrays, so a large pair count in the header
        // cannot make the loop index past them.
        const long rows = std::min<long>(static_cast<long>(rowsPerPair) * state::definitionsection.nbpaires,
                                         std::min(inscrits.upper(), points.upper()));
        for (long r = 1; r <= rows; ++r) {
            // The player rows follow three leading rows of the cell: r = 1 reads row 4. Each row
            // holds the player's record, then his points two bytes further on.
            const std::int64_t at = lesfichiers::cellRow(dates.posseance, static_cast<int>(3 + r), 1);
            const int record = file.readInt16At(at);
            if (record < 0 || record > state::fichierjoueurs.nbjoueurs) {
                break; // the end mark, or a damaged row
            }
            inscrits(r) = record;
            points(r) = file.readInt16At(at + 2);
        }
    }
    // The rows are in the arrays by now, so the session file is not kept open while the grid is on
    // screen and writes the cell back.
    file.close();
    enrecorForm().showModal();
    state::echangeprompt.ligneprompt = 2;
}

// Line 4: the chosen cell reset, once the director has seen what it holds.
void deleteTournament()
{
    state::DatesSeance& dates = state::datesseance;
    if (!chooseDate()) {
        return;
    }
    const int slot = state::seance.numseance;
    // Read only to show the director what he would lose; the question is asked even when the cell
    // holds no valid tournament.
    const StoredCell stored = storedCellAt(slot, dates.posseance);
    const std::string& crlf = state::demarrage.crlf;
    std::string text = "CONFIRMER LA SUPPRESSION du FICHIER" + crlf + crlf + "CASE DU " + dates.dateseance + " "
        + slotText(slot) + crlf;
    if (stored.valid) {
        text += "TOURNOI ENREGISTRE : " + stored.date + ", " + std::to_string(stored.pairs) + " PAIRES";
    } else {
        text += "AUCUN TOURNOI ENREGISTRE";
    }
    if (ui::msgBox(text, ui::msgbox::YesNoCancel | ui::msgbox::Question) == ui::answer::Yes) {
        // razentete takes no argument: it resets the cell described by the session state, so the
        // file kind must be set first. The slot and position are those the chooser left.
        state::fichierseance.basefichier = lesfichiers::expertPointsKind;
        if (platform::Status reset = lesfichiers::razentete(); !reset) {
            divers::reportText(divers::reasonLine(reset.error()));
        }
    }
}

// Runs the line under the cursor.
void runLine(int line)
{
    // The cases set ligneprompt as well as running a screen, because the same field tells which
    // line the cursor is on.
    state::ModulePoints& m = state::modulepoints;
    state::PromptExchange& x = state::echangeprompt;
    switch (line) {
    case 1:
        state::datesseance.mois = 1;
        m.choixas.clear();
        m.compteur = 3;
        x.ligneprompt = 1;
        edition02bis();
        break;
    case 2:
        loadTournament();
        break;
    case 3:
        modifdate();
        x.ligneprompt = 3;
        break;
    case 4:
        deleteTournament();
        break;
    case 5:
        state::datesseance.mois = platform::basic::clock().now().month;
        m.anneedebut = state::datesseance.annee;
        // Redimensioning to its own upper bound keeps the size and empties the contents before the
        // tickets are worked out.
        m.colonnesjoueur.redim(m.colonnesjoueur.upper());
        state::spool.modetickets = 1;
        ticketscadeaux();
        break;
    case 6:
        m.tousjours = 1;
        x.ligneprompt = 7;
        regularite();
        break;
    case 7:
        reportpoints();
        break;
    default:
        break;
    }
}

} // namespace

int seasonOffset(int month)
{
    // January to July belong to the season that began the year before, so March 2004 gives -1 and
    // October 2004 gives 0. A month outside 1 to 12 also gives 0.
    return month >= 1 && month <= 7 ? -1 : 0;
}

StoredCell storedCellAt(int slot, int position)
{
    // Reads the whole file by name instead of going through the numbered session file, and leaves
    // the session state alone, so a caller can look into a cell without losing the one it is
    // working on. A missing or unreadable file gives a default StoredCell; callers test valid
    // before using the contents.
    const std::string name = lesfichiers::sessionFileName(lesfichiers::expertPointsKind, slot);
    if (!files::exists(name)) {
        return {};
    }
    const platform::Result<std::string> image = files::readWholeFile(name);
    return image ? readStoredCell(image.value(), position, 2, state::fichierjoueurs.nbjoueurs) : StoredCell{};
}

void menupoints()
{
    state::PromptExchange& x = state::echangeprompt;
    for (;;) {
        // The preparation is passed as a function so that askPrompt runs it as part of showing the
        // menu. When askPrompt returns false no line is run, and the loop shows the menu again.
        if (!divers::askPrompt(true, [] {
                prepareModule();
                buildMenu();
            })) {
            continue;
        }
        // The only way out of the loop. File 8 is closed in case a report left it open, doublepas
        // goes back to 0 after the 1 set by prepareModule, and ligneprompt is set to 4 for the
        // caller.
        if (x.touche == ui::key::Escape) {
            files::fileTable()[pointxFileNumber].close();
            state::datesseance.doublepas = 0;
            x.ligneprompt = 4;
            return;
        }
        runLine(x.ligneprompt);
    }
}

} // namespace gestionpoints
