/*
 * Copies what the last accumulation left in the shared state into one SheetInput, has buildSheet
 * turn that copy into text, sends the sheet's lines to the spool and, for a file edition, writes
 * the file's lines to disk. The copy comes first because buildSheet works from it alone. The
 * clearing of the results comes last, so a second edition needs a new accumulation before it.
 */
#include "points/report/edition02bis.h"

#include "points/accumulation/pointsmodule.h"
#include "points/report/reportstate.h"
#include "points/report/sheet02bis.h"
#include "registration/sheetrules.h"

#include "core/options/optionsfile.h"
#include "core/players/clubfile.h"
#include "core/players/playerstate.h"
#include "core/reports/reportfailure.h"
#include "core/reports/spool.h"
#include "core/session/dates.h"
#include "core/session/sectionstate.h"
#include "shell/startup.h"

#include "platform/basic/clock.h"
#include "platform/basic/cp1252literal.h"
#include "platform/basic/strings.h"
#include "platform/files/fileops.h"
#include "platform/ui/messagebox.h"

namespace gestionpoints {

namespace {

namespace b = platform::basic;
namespace ui = platform::ui;

// The players who scored in the period, in name order, with their points
// per column.
std::vector<SheetPlayer> scoringPlayers()
{
    const state::ModulePoints& m = state::modulepoints;
    const state::FichierJoueurs& f = state::fichierjoueurs;
    std::vector<SheetPlayer> players;
    // The walk follows the name index, which gives the order of the sheet. It stops at the player
    // count or at the end of the index, whichever comes first, so a short index is not read past
    // its bound.
    for (long k = 1; k <= f.nbjoueurs && k <= f.indexalpha.upper(); ++k) {
        const int p = f.indexalpha(k);
        // colonnesjoueur holds one bit per column, so zero means the player scored in none of
        // them. The bounds are tested first because the index may give a record number outside the
        // table.
        if (p < 1 || p > m.colonnesjoueur.upper() || m.colonnesjoueur(p) == 0) {
            continue;
        }
        // The record number must be set before litjoueur, which fills joueurcourant. The fields
        // are copied at once because the next turn overwrites them.
        state::joueurcourant.numjoueur = p;
        lesfichiers::litjoueur();
        SheetPlayer player;
        player.record = p;
        player.name = state::joueurcourant.nomjoueur;
        player.licence = state::joueurcourant.numlicence;
        player.civilite = state::joueurcourant.civilite;
        player.total = p <= m.totaljoueur.upper() ? m.totaljoueur(p) : 0;
        for (int c = 1; c <= sheetColumns; ++c) {
            // Bit c - 1 stands for column c: a mask of 5 means columns 1 and 3. Points are taken
            // for a set bit alone, and the other columns get 0.
            const bool scored = (m.colonnesjoueur(p) & (1 << (c - 1))) != 0;
            const bool held = static_cast<std::size_t>(p) < m.pointx.size();
            player.points[static_cast<std::size_t>(c)]
                = scored && held ? m.pointx[static_cast<std::size_t>(p)][static_cast<std::size_t>(c)] : 0;
        }
        players.push_back(player);
    }
    return players;
}

SheetInput sheetInput()
{
    const state::ModulePoints& m = state::modulepoints;
    const state::Releve02bis& r = state::releve02bis;
    SheetInput in;
    // The three tables may be shorter than the sheet. A column past their end gets an empty label,
    // an empty kind and no pairs.
    for (int c = 1; c <= sheetColumns; ++c) {
        SheetColumn& column = in.columns[static_cast<std::size_t>(c)];
        column.label = c <= m.libelleschoix.upper() ? m.libelleschoix(c) : std::string();
        column.kind = c <= m.typescolonne.upper() ? m.typescolonne(c) : std::string();
        column.pairs = c <= m.pairescolonne.upper() ? m.pairescolonne(c) : 0;
    }
    in.players = scoringPlayers();
    in.totalpaires = m.totalpaires;
    in.prixpaire = m.prixpaire;
    in.numcomite = r.numcomite;
    in.numdistrict = m.numdistrict;
    in.codeclub = state::fichierjoueurs.codeclub;
    in.nomclub = state::demarrage.nomclub;
    in.numenvoi = r.numenvoi;
    in.licenceresponsable = r.licenceresponsable;
    in.nomresponsable = r.nomresponsable;
    in.avecnonaffilies = r.avecnonaffilies;
    in.paiementnonaffilies = r.paiementnonaffilies;
    in.finsaison = r.finsaison;
    in.columnsMode = m.gestionmois == "C";
    in.datepremier = r.datepremier;
    in.datedujour = b::dateText();
    in.monthFrom = inscriptionm::monthName(state::datesseance.mois);
    in.monthTo = inscriptionm::monthName(r.moisfin);
    in.choixas = m.choixas;
    in.clubNumbers = r.modenc == 1;
    in.withFile = m.modedisquette == 1;
    in.toScreen = state::spool.destination == "ecran";
    in.slot = state::seance.numseance;
    in.slotName = divers::slotName(state::seance.numseance);
    in.codeminitel = options::readText(options::field::codeminitel);
    in.separateur = state::demarrage.separateur;
    // The file is dated by its latest tournament; a manual choice by the
    // day its list was made.
    const bool manual = m.choixas == "A" || m.choixas == "S";
    // This date serves for a manual choice, and also for the other editions when no latest
    // tournament is known.
    const std::string dated = manual ? r.datesauvee : state::datesseance.dateseance;
    in.fileDate = !manual && !m.derniertournoi.empty() ? m.derniertournoi : dateKey(dated);
    return in;
}

void writeSheet(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        if (line.empty()) {
            divers::sautligne();
        } else {
            // imprligne takes its text from the spool's ligneimpr, so the line must be stored
            // there before the call.
            state::spool.ligneimpr = line;
            divers::imprligne();
        }
    }
}

// The report file, whole or not at all; a failure is told, never passed
// over, so that no director sends the federation a disk without it.
void writeReportFile(const SheetOutput& sheet)
{
    // The whole text is joined in memory first, with CR LF after each line, the last included, so
    // that one call writes it.
    std::string bytes;
    for (const std::string& line : sheet.fileLines) {
        bytes += line + "\r\n";
    }
    if (platform::Status written = platform::files::writeWholeFile(sheet.fileName, bytes); !written) {
        divers::reportFailure("LE FICHIER 02BIS N'A PAS ETE ECRIT", written.error());
    }
}

} // namespace

void impri02bis()
{
    const SheetInput in = sheetInput();
    if (in.withFile) {
        ui::msgBox(std::string(b::cp1252("PLACEZ UNE DIQUETTE DANS LE LECTEUR ET APPUYEZ SUR Entrée")),
                   ui::msgbox::OkOnly);
    }
    const SheetOutput sheet = buildSheet(in);
    // The sheet goes to the spool before the file is tried, so a disk failure does not cost the
    // printed sheet.
    writeSheet(sheet.lines);
    if (in.withFile) {
        writeReportFile(sheet);
    }
    // This runs after a failed file write too, so by then the sheet and file must have all they
    // need.
    clearReportResults();
}

} // namespace gestionpoints
