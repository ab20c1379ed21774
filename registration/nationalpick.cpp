#include "registration/nationalpick.h"

#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "core/players/clubfile.h"
#include "core/players/namelookup.h"
#include "core/players/nationalfile.h"
#include "core/players/playerstate.h"
#include "core/session/sectionstate.h"
#include "shell/provisional.h"
#include "registration/addplayer.h"
#include "registration/identification.h"
#include "registration/licences.h"
#include "registration/registrationtables.h"

namespace lesfichiers {

int importNationalPerson(const NationalPerson& person)
{
    state::JoueurCourant& j = state::joueurcourant;
    std::string& saisie = state::echangejoueur.saisie;
    const std::string civilite = "M" + std::string(1, person.civilityLetter);
    const double licenceValue = platform::basic::val(person.licence);
    // A club record holding the licence already is the player (the callers
    // look for one first: none holds it today).
    if (licenceValue > 0) {
        if (const int holder = inscriptionm::clubRecordWithLicence(licenceValue); holder != 0) {
            j.numjoueur = holder;
            return holder;
        }
    }

    const std::string typed = saisie;
    // With its civility in front, a name such as "MO Xavier" is not taken
    // for a civility prefix by the creation.
    saisie = civilite + " " + platform::basic::rtrim(person.name);
    j.numjoueur = 0;
    // The national name, licence and strength index go into the record with
    // the creation's own write.
    inscriptionm::ajoutjoueur([&] {
        j.nomjoueur = person.name;
        j.civilite = civilite;
        j.lettrecivilite = std::string(1, person.civilityLetter);
        j.ivjoueur = std::string(1, person.strength);
        j.numlicence = person.licence;
    });
    saisie = typed;
    if (j.numjoueur < 1) {
        j.numjoueur = 0;
        return 0;
    }
    state::fichierjoueurs.tablelicences(j.numjoueur) = licenceValue;
    state::tableinscrits.renumeroter = 1;
    return j.numjoueur;
}

namespace {

// Creates the club player of the second person of the last national record
// read and registers him in the slot. Returns false when the director
// refused the similar-name question (the slot is then emptied).
bool importSecondPerson()
{
    const state::JoueurCourant& j = state::joueurcourant;
    NationalPerson person;
    person.name = j.nomjoueur2;
    person.licence = j.numlicence2;
    person.civilityLetter = j.civilite2.size() > 1 ? j.civilite2[1] : ' ';
    person.strength = j.ivjoueur2.empty() ? ' ' : j.ivjoueur2[0];
    const int record = importNationalPerson(person);
    inscriptionm::storeInSlot(record);
    if (record < 1) {
        return false;
    }
    state::recherchenom.fichechoisie = record;
    state::recherchenom.fichierchoisi = "fil";
    return true;
}

} // namespace

void cherchenomfic()
{
    state::RechercheNom& r = state::recherchenom;
    state::JoueurCourant& j = state::joueurcourant;
    r.fichierchoisi = "fic";
    r.fichechoisie = 0;
    const int digit = pickedDigit(state::echangejoueur.saisie);
    if (digit < 0) {
        dicho();
        fillNationalCandidates();
        return;
    }

    const int entry = r.premiereligne + digit;
    // A digit past the end of the list picks nobody: a blank line has no
    // licence and must not match the club players without one.
    if (entry >= 1 && entry <= nationalFile().count()) {
        litfic(entry);
        const double licence = platform::basic::val(j.numlicence2);
        const int holder = licence > 0 ? inscriptionm::clubRecordWithLicence(licence) : 0;
        if (holder != 0) {
            j.numjoueur = holder;
            inscriptionm::storeInSlot(holder);
            // Outside the registration sheet nobody is being registered:
            // the points grid only needs the player.
            if (state::tournoi.verifdejainscrit == 1) {
                inscriptionm::dejainscrit();
            }
            return;
        }
        importSecondPerson();
    }
    fillNationalCandidates();
}

} // namespace lesfichiers
