/*
 * Turns the text typed in a registration box into a player number and puts that player in the slot
 * being filled. Input, settings and answers all pass through the state globals: identifjoueur
 * reads saisie, sends a name to a file lookup, takes a number as a club number or a licence, and
 * leaves the result in numjoueur. dejainscrit then searches the table of all sections and either
 * stores the player or refuses him. Callers set placeinscrit beforehand, since the storing goes
 * there.
 */
#include "registration/identification.h"

#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "core/players/namelookup.h"
#include "core/players/nationalfile.h"
#include "core/players/playerdialogs.h"
#include "core/players/playerstate.h"
#include "core/session/sectionstate.h"
#include "shell/provisional.h"
#include "registration/licences.h"
#include "registration/nationalpick.h"
#include "registration/registrationtables.h"

#include <algorithm>

namespace state {

Identification identification;

} // namespace state

namespace inscriptionm {

namespace {

// A name: not below "A" once its leading blanks are removed, and no number.
bool isName(const std::string& typed)
{
    return platform::basic::compareBytes(platform::basic::ltrim(typed), "A") >= 0 && platform::basic::val(typed) == 0;
}

void identifyName()
{
    state::Identification& id = state::identification;
    state::RechercheNom& r = state::recherchenom;
    if (id.moderecherche > 0) {
        r.fichierchoisi = "fic";
        lesfichiers::cherchenomfic();
    } else {
        r.fichierchoisi = "fil";
        lesfichiers::cherchenomfil();
    }
    // Above 0, the lookup has settled on one player; otherwise numjoueur keeps its old value and
    // nothing is registered.
    if (r.fichechoisie > 0) {
        state::joueurcourant.numjoueur = r.fichechoisie;
        if (state::tournoi.verifdejainscrit == 1) {
            dejainscrit();
        }
    }
}

// In entry mode "A": whether the club number typed is also a national
// licence. The list in licence order is read from its start while its
// licences could still be club numbers.
void lookForLicenceEqualToClubNumber(double number)
{
    state::Identification& id = state::identification;
    const lesfichiers::NationalFile& file = lesfichiers::nationalFile();
    const int nbjoueurs = state::fichierjoueurs.nbjoueurs;
    // Licences come in rising order, so as long as they are distinct positive numbers, at most
    // nbjoueurs of them can be as low as a club number.
    const int last = std::min(file.count(), nbjoueurs);
    for (int i = 1; i <= last; ++i) {
        id.licencelue = std::string(file.licenceInLicenceOrder(i));
        const double licence = platform::basic::val(id.licencelue);
        if (licence > nbjoueurs) {
            return;
        }
        if (licence == number) {
            id.trouvefic = 1;
            return;
        }
    }
}

} // namespace

void identifjoueur()
{
    state::Identification& id = state::identification;
    state::JoueurCourant& j = state::joueurcourant;
    const std::string typed = state::echangejoueur.saisie;
    if (isName(typed)) {
        identifyName();
    }
    const double number = platform::basic::val(typed);
    if (id.champinscription != 1 || number <= 0) {
        return;
    }
    id.licencelue = std::string(7, ' ');
    id.trouvefic = 0;
    const int nbjoueurs = state::fichierjoueurs.nbjoueurs;
    if (id.modeinscription == "C" && number > nbjoueurs) {
        return;
    }
    if (id.modeinscription != "C" && id.modeinscription != "F") {
        lookForLicenceEqualToClubNumber(number);
    }
    // With 800 club players, 512 in mode "A" is club record 512 and 1200 is a licence, while in
    // mode "F" 512 is a licence too. In mode "C" 1200 has already returned above, with numjoueur
    // unchanged.
    if (number > nbjoueurs || id.modeinscription == "F") {
        id.identificationrefusee = 0;
        cherchelicence();
        if (j.numjoueur == 0) {
            id.identificationrefusee = 1;
            return;
        }
    } else {
        j.numjoueur = platform::basic::cint(number);
    }
    // The player-file editor only needs numjoueur, so for it nothing is registered.
    if (id.depuisenrejoueur != 1) {
        dejainscrit();
    }
}

void dejainscrit()
{
    const int player = state::joueurcourant.numjoueur;
    if (player < 1) {
        return;
    }
    const SectionSlot filling{currentSection(), state::tablesinscription.placeinscrit};
    const SectionSlot found
        = findRegistration(state::tablesinscription.inscritssections, state::fusion.maxsections, player, filling);
    if (found.section != 0) {
        state::identification.identificationrefusee = 1;
        lesfichiers::playerDialogs().refuse(alreadyRegisteredMessage(tableOfSlot(found.slot), found.section));
        storeInSlot(0);
        return;
    }
    storeInSlot(player);
    // The candidates are cleared only after a registration; a refusal returns above and leaves
    // them.
    for (int k = 0; k <= 9; ++k) {
        state::recherchenom.candidats(k).clear();
    }
}

} // namespace inscriptionm
