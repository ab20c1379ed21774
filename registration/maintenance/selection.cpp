/*
 * Builds the list of chosen players and reorders indexalpha. selectattrib walks indexalpha as it
 * stands, so clesffb or ordrenumeroclub must run first for a selection by licence or club number.
 * Records are read through the shared current player: numjoueur is set, then litjoueur and lectadd
 * load that number.
 */
#include "registration/maintenance/selection.h"

#include "registration/maintenance/maintenancestate.h"

#include "core/common/sort.h"
#include "core/options/optionsfile.h"
#include "core/players/addressfile.h"
#include "core/players/clubfile.h"
#include "core/players/playerstate.h"
#include "core/reports/reportfailure.h"

#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"

namespace maintfi {

namespace {

namespace basic = platform::basic;

// A name of a live player: from "A" up to "zzz", byte order.
bool isListedName(const std::string& name)
{
    return basic::compareBytes(name, "A") >= 0 && basic::compareBytes(name, "zzz") <= 0;
}

} // namespace

void storeSelectionMode(const std::string& typed)
{
    // A blank, like any letter but E, gives the at-least mode. The mode is set before the file
    // write, so it applies even when saving fails.
    const std::string mode = typed.empty() ? " " : basic::ucase(basic::left(typed, 1));
    state::maintenancefichier.triinclusif = mode;
    if (const platform::Status s = options::writeText(options::field::triinclusif, mode); !s) {
        divers::reportFailure("OPTION NON ENREGISTREE", s.error());
    }
}

bool attributesMatch(int player, int requested, bool exclusive)
{
    if (exclusive) {
        return player == requested;
    }
    // Asked bits 5 against a player's 7 pass here, since 7 & 5 is 5; the exclusive test refuses
    // them.
    return (requested & player) == requested;
}

void selectattrib()
{
    state::MaintenanceFichier& m = state::maintenancefichier;
    state::AdresseCourante& a = state::adressecourante;
    const state::FichierJoueurs& f = state::fichierjoueurs;
    state::JoueurCourant& j = state::joueurcourant;
    m.selection.redim(state::maxjoueursClub);
    a.membresclub.redim(state::maxjoueursClub);
    // The request is saved before the loop because lectadd puts each player's own letters and bits
    // in the same fields.
    m.lettresdemandees = a.lettresattributs;
    lettresattrib();
    m.bitsdemandes = a.bitsattributs;
    const bool exclusive = m.triinclusif == "E";
    int count = 0;
    for (int k = 1; k <= f.nbjoueurs; ++k) {
        j.numjoueur = f.indexalpha(k);
        lectadd();
        lesfichiers::litjoueur();
        if (!isListedName(j.nomjoueur) || !attributesMatch(a.bitsattributs, m.bitsdemandes, exclusive)) {
            continue;
        }
        if (m.avecadresses == 1 && basic::val(a.codepostal) == 0) {
            continue;
        }
        m.selection(++count) = j.numjoueur;
    }
    m.nbselection = count;
}

void clesffb()
{
    state::FichierJoueurs& f = state::fichierjoueurs;
    basic::Array1<double> keys(state::maxjoueursClub);
    for (int n = 1; n <= f.nbjoueurs; ++n) {
        const double value = f.tablelicences(n);
        // Licences 1200 and 5000 become 9998799 and 9994999, so the lower licence has the higher
        // key and a missing one the lowest, 0.
        keys(n) = value > 0 ? 9999999 - value : 0;
    }
    divers::tri(f.nbjoueurs, keys, f.indexalpha);
}

void ordrenumeroclub()
{
    state::FichierJoueurs& f = state::fichierjoueurs;
    state::JoueurCourant& j = state::joueurcourant;
    const int kept = j.numjoueur;
    int k = 0;
    for (int n = 1; n <= f.nbjoueurs; ++n) {
        j.numjoueur = n;
        lesfichiers::litjoueur();
        if (basic::compareBytes(j.nomjoueur, "zzzz") < 0) {
            f.indexalpha(++k) = n;
        }
    }
    // With records 2 and 4 of 5 free the index becomes 1, 3, 5, 0, 0; without this loop numbers of
    // the old order would remain at the end.
    for (int p = k + 1; p <= f.nbjoueurs; ++p) {
        f.indexalpha(p) = 0;
    }
    j.numjoueur = kept;
}

} // namespace maintfi
