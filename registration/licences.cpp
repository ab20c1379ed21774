/*
 * Checks, finds and stores the licence number of the current player. The functions work on shared
 * state: the typed text in saisie, the player in joueurcourant, and tablelicences, which holds
 * each club record's licence as a number for searching. A search checks the number, then tries the
 * club table and last the national file, from which it creates a club record. Storing refuses
 * duplicates and wrong check digits before it changes the table and writes the record, so that the
 * two stay in step.
 */
#include "registration/licences.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "core/players/clubfile.h"
#include "core/players/nationalfile.h"
#include "core/players/playerdialogs.h"
#include "core/players/playerstate.h"
#include "core/session/sectionstate.h"
#include "registration/addplayer.h"
#include "registration/identification.h"

#include <string>

namespace inscriptionm {

namespace {

// A position past the end or a character that is not a digit counts 0, so short texts need no
// special case.
int digitAt(std::string_view licence, std::size_t i)
{
    if (i >= licence.size()) {
        return 0;
    }
    const char c = licence[i];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

} // namespace

// The no-licence text passes, since its characters all count 0. 1234568 fails: the weighted six
// give 33, and 33 + 8 = 41. Characters after the seventh are ignored.
bool licenceCheckDigitValid(std::string_view licence)
{
    static constexpr int weights[6] = {1, 2, 1, 2, 1, 2};
    int sum = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        sum += weights[i] * digitAt(licence, i);
    }
    return (sum + digitAt(licence, 6)) % 10 == 0;
}

std::string sevenDigitLicence(std::string_view typed)
{
    const std::string padded = "0000000" + std::string(typed);
    return padded.substr(padded.size() - 7);
}

} // namespace inscriptionm

namespace inscriptionm {

namespace {

// The licence is refused for its check digit, its last figure: the director
// knows which figure to look at again.
const char* const badLicenceMessage = "NUMERO NON VALIDE : CHIFFRE DE CONTROLE FAUX";

// Creates the club player of national entry `entry` (list in licence order)
// and gives him the national strength index and licence. numjoueur = the new
// record, or 0 when the director refused the similar-name question.
void createFromNational(int entry)
{
    state::JoueurCourant& j = state::joueurcourant;
    std::string& saisie = state::echangejoueur.saisie;
    lesfichiers::litfic(entry);
    // Copied now because the creation works on the same current player and could overwrite these
    // fields.
    const std::string strength = j.ivjoueur;
    const std::string licence = j.numlicence;
    const std::string typed = saisie;
    saisie = j.civilite + " " + j.nomjoueur;
    j.numjoueur = 0;
    // The strength index and licence go into the record with the
    // creation's own write.
    inscriptionm::ajoutjoueur([&] {
        j.ivjoueur = strength;
        j.numlicence = licence;
    });
    // The typed number stays the caller's text: the national name was only
    // lent to the creation.
    saisie = typed;
    // numjoueur was set to 0 before the creation, so a value below 1 here means that no record was
    // made.
    if (j.numjoueur < 1) {
        j.numjoueur = 0;
        return;
    }
    // Without this entry a later search by licence would miss the new record.
    state::fichierjoueurs.tablelicences(j.numjoueur) = platform::basic::val(licence);
    state::tableinscrits.renumeroter = 1;
}

void refuseDuplicate(int holder)
{
    state::Identification& id = state::identification;
    id.messageidentification = platform::basic::cp1252("Numéro FFB déja utilisé par: ") + "\r\r"
        + platform::basic::cp1252("le titulaire du numéro de club ") + platform::basic::str(holder);
    lesfichiers::playerDialogs().refuse(id.messageidentification);
}

void storeLicence()
{
    state::JoueurCourant& j = state::joueurcourant;
    const std::string typed = state::echangejoueur.saisie;
    const std::string stored = j.numlicence;
    // Retyping the stored licence, or giving a text that sorts before two blanks, such as an empty
    // one, keeps the licence and writes the record as it is.
    if (platform::basic::val(stored) >= 1 && (typed == stored || platform::basic::compareBytes(typed, "  ") < 0)) {
        lesfichiers::ecritjoueur();
        return;
    }
    if (platform::basic::val(typed) == 0) {
        j.numlicence = std::string(noLicence);
        state::fichierjoueurs.tablelicences(j.numjoueur) = 0;
        lesfichiers::ecritjoueur();
        return;
    }
    const std::string licence = sevenDigitLicence(typed);
    const double value = platform::basic::val(licence);
    // The player's own record is left out, so his own number does not count as a duplicate.
    const int holder = clubRecordWithLicence(value, j.numjoueur);
    if (holder != 0) {
        refuseDuplicate(holder);
        return;
    }
    j.numlicence = licence;
    int wrong = 0;
    // The check reads numlicence, hence the assignment before it. On failure it leaves the
    // no-licence text there, which is why the stored value was copied at the start.
    clelicence(wrong);
    if (wrong != 0) {
        // The record keeps the licence it held; only the message is shown.
        j.numlicence = stored;
        return;
    }
    state::fichierjoueurs.tablelicences(j.numjoueur) = value;
    lesfichiers::ecritjoueur();
}

} // namespace

// Scans upward, so the lowest record wins. Records start at 1, so the default exception of 0
// excludes nobody.
int clubRecordWithLicence(double value, int except)
{
    const state::FichierJoueurs& f = state::fichierjoueurs;
    for (int n = 1; n <= f.nbjoueurs; ++n) {
        if (n != except && f.tablelicences(n) == value) {
            return n;
        }
    }
    return 0;
}

// The flag is set on failure but not cleared on success, so callers must start it at 0.
void clelicence(int& flag)
{
    state::JoueurCourant& j = state::joueurcourant;
    if (licenceCheckDigitValid(j.numlicence)) {
        return;
    }
    state::identification.messageidentification = badLicenceMessage;
    // Reading the player again must come before the no-licence text is assigned, or the read would
    // replace it.
    lesfichiers::litjoueur();
    lesfichiers::playerDialogs().refuse(badLicenceMessage);
    j.numlicence = std::string(noLicence);
    flag = 1;
}

void cherchelicence()
{
    state::JoueurCourant& j = state::joueurcourant;
    const std::string& typed = state::echangejoueur.saisie;
    // The check needs all seven places: 125 becomes 0000125 and passes with 1 + 4 + 5 = 10, while
    // 123 gives 8 and is refused.
    j.numlicence = sevenDigitLicence(typed);
    int wrong = 0;
    clelicence(wrong);
    if (wrong != 0) {
        j.numjoueur = 0;
        return;
    }
    const double value = platform::basic::val(typed);
    // The club file is tried first so that a player already in it does not get a second record.
    const int club = clubRecordWithLicence(value);
    if (club != 0) {
        j.numjoueur = club;
        return;
    }
    const int entry = lesfichiers::findLicenceEntry(lesfichiers::nationalFile(), value);
    if (entry == 0) {
        j.numjoueur = 0;
        return;
    }
    createFromNational(entry);
}

void controlelicence()
{
    state::JoueurCourant& j = state::joueurcourant;
    state::Identification& id = state::identification;
    if (id.champinscription != 2 && id.champinscription != 3) {
        return;
    }
    // Taken before litjoueur, which replaces the current player's fields with those of the record.
    const std::string heldStrength = j.ivjoueur;
    lesfichiers::litjoueur();
    id.messageidentification.clear();
    if (id.champinscription == 2) {
        if (j.numjoueur >= 1) {
            storeLicence();
        }
        return;
    }
    const std::string& typed = state::echangejoueur.saisie;
    // The slash is the character just before 0, so a text of one to three characters starting with
    // a digit qualifies and an empty one does not. Otherwise the record is written back with the
    // strength index just read.
    if (typed.size() < 4 && platform::basic::compareBytes(typed, "/") > 0) {
        j.ivjoueur = heldStrength;
    }
    lesfichiers::ecritjoueur();
}

} // namespace inscriptionm
