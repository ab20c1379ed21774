#include "points/menu/menupoints.h"
#include "points/menu/pointstransfer.h"

#include "registration/expertrows.h"
#include "registration/playerindex.h"

#include "core/players/clubfile.h"
#include "core/players/playerdialogs.h"
#include "core/players/playerstate.h"
#include "core/prompt/promptloop.h"
#include "core/session/allornothing.h"
#include "core/prompt/promptstate.h"
#include "shell/startup.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"

#include <optional>
#include <vector>

namespace gestionpoints {

namespace {

namespace b = platform::basic;
using platform::basic::cp1252;
namespace ui = platform::ui;

constexpr int deletionMark = 500;
constexpr int freeRecord = 1000;

void buildScreen()
{
    state::PromptExchange& x = state::echangeprompt;
    for (long k = 1; k <= x.prompts.upper(); ++k) {
        x.prompts(k).clear();
    }
    x.prompts(1) = "NC DU JOUEUR REPORTANT LES POINTS::4:";
    x.prompts(2) = "NC DU JOUEUR RECEVANT LES POINTS::4";
    x.prompts(3) = "SUPPRESSION DU JOUEUR REPORTANT:O/N:1:N";
    x.titre = "F10 POUR EXECUTER LE REPORT";
    x.lignebas.clear();
    x.ligneprompt = 1;
}

int numberOnLine(int line)
{
    const state::PromptExchange& x = state::echangeprompt;
    return line <= x.valeurs.upper() ? b::cint(b::val(b::trim(x.valeurs(line)))) : 0;
}

// "M" and the civility letter, then the name, of a club record.
std::string playerText(int record)
{
    state::JoueurCourant& j = state::joueurcourant;
    j.numjoueur = record;
    lesfichiers::litjoueur();
    return j.civilite + "  " + b::rtrim(j.nomjoueur);
}

std::string confirmationText(int giver, int receiver, bool deleteGiver)
{
    const std::string& crlf = state::demarrage.crlf;
    std::string text = "LES POINTS DE:                   " + playerText(giver) + crlf + crlf;
    if (deleteGiver) {
        text += "QUI VA ETRE SUPPRIME DU FICHIER" + crlf + crlf;
    }
    text += std::string(cp1252("VONT ETRE ATTRIBUES à:  ")) + playerText(receiver) + crlf + crlf
        + "VOULLEZ-VOUS MODIFIER LA COMMANDE ?";
    return text;
}

// Deletes one player. The deletion takes every record marked 500, and
// players marked earlier (absent for two years, say) are not part of this
// command: their marks are set aside meanwhile.
bool deleteOnly(int giver)
{
    state::FichierJoueurs& f = state::fichierjoueurs;
    std::vector<int> marked;
    for (int n = 1; n <= f.nbjoueurs && n <= f.marquesjoueurs.upper(); ++n) {
        if (n != giver && f.marquesjoueurs(n) == deletionMark) {
            marked.push_back(n);
            f.marquesjoueurs(n) = 0;
        }
    }
    const int giverMark = f.marquesjoueurs(giver);
    f.marquesjoueurs(giver) = deletionMark;
    const bool deleted = maintfi::suppjoueurs();
    if (!deleted) {
        f.marquesjoueurs(giver) = giverMark;
    }
    for (const int n : marked) {
        f.marquesjoueurs(n) = deletionMark;
    }
    return deleted;
}

// The files the transfer may change: the expert-points files, and with the
// deletion the player file and the address file.
std::vector<std::string> transferFiles(bool deleteGiver)
{
    std::vector<std::string> files = maintfi::expertFileNames();
    if (deleteGiver) {
        files.push_back("fil." + state::fichierjoueurs.codeclub);
        files.push_back("add." + state::fichierjoueurs.codeclub);
    }
    return files;
}

// The points move and the giver's deletion go as one: the giver is deleted
// only once his points are written to the receiver, and a failure of either
// puts every file back.
void execute(bool deleteGiver)
{
    const int giver = state::echangejoueur.numcible;
    std::optional<platform::files::FileJournal> journal = lesfichiers::beginAllOrNothing(
        "LE REPORT DES POINTS DU JOUEUR " + std::to_string(giver), transferFiles(deleteGiver));
    if (!journal) {
        return;
    }
    std::string action = "report";
    maintfi::majexpe(action);
    if (journal->writeFailed()) {
        // Told by the points writer: nobody is deleted, no point is moved.
        (void)journal->rollback();
        lesfichiers::playerDialogs().tell(lesfichiers::cancelledText(*journal));
        return;
    }
    if (deleteGiver && !deleteOnly(giver)) {
        // Told by the deletion; the points go back to the giver.
        (void)journal->rollback();
        lesfichiers::playerDialogs().tell(lesfichiers::cancelledText(*journal));
        return;
    }
    (void)lesfichiers::endAllOrNothing(*journal); // a failure is told there; nothing follows
}

} // namespace

std::string transferRefusal(int giver, int receiver, int nbjoueurs, const platform::basic::Array1<int>& marks)
{
    auto known
        = [nbjoueurs, &marks](int record) { return record >= 1 && record <= nbjoueurs && record <= marks.upper(); };
    if (!known(giver)) {
        return "NC " + std::to_string(giver) + " : AUCUN JOUEUR DE CE NUMERO NE PEUT REPORTER SES POINTS";
    }
    if (!known(receiver)) {
        return "NC " + std::to_string(receiver) + " : AUCUN JOUEUR DE CE NUMERO NE PEUT RECEVOIR LES POINTS";
    }
    if (receiver == giver) {
        return "LE JOUEUR RECEVANT LES POINTS EST CELUI QUI LES REPORTE";
    }
    if (marks(receiver) == freeRecord || marks(receiver) == deletionMark) {
        return "NC " + std::to_string(receiver) + " : JOUEUR SUPPRIME OU MARQUE POUR SUPPRESSION";
    }
    return {};
}

void reportpoints()
{
    state::PromptExchange& x = state::echangeprompt;
    state::EchangeJoueur& e = state::echangejoueur;
    e.numcible = 0;
    e.numsource = 0;
    bool rebuild = true;
    for (;;) {
        if (!divers::askPrompt(rebuild, buildScreen)) {
            rebuild = true;
            continue;
        }
        rebuild = false;
        if (x.touche == ui::key::Escape) {
            x.ligneprompt = 7;
            return;
        }
        e.numcible = numberOnLine(1);
        e.numsource = numberOnLine(2);
        if (x.validation != 1) {
            continue;
        }
        const std::string refusal = transferRefusal(e.numcible, e.numsource, state::fichierjoueurs.nbjoueurs,
                                                    state::fichierjoueurs.marquesjoueurs);
        if (!refusal.empty()) {
            ui::msgBox(refusal, ui::msgbox::Exclamation);
            continue;
        }
        const bool deleteGiver = b::ucase(b::trim(x.valeurs(3))) == "O";
        if (ui::msgBox(confirmationText(e.numcible, e.numsource, deleteGiver), ui::msgbox::YesNo | ui::msgbox::Question)
            == ui::answer::Yes) {
            continue;
        }
        execute(deleteGiver);
        x.ligneprompt = 7;
        return;
    }
}

} // namespace gestionpoints
