#pragma once

// Picking a player from the national file on the registration sheet.
namespace lesfichiers {

struct NationalPerson;

// Creates the club player of a national person: his civility and name made
// into a club name (with the similar-name question), then his strength
// index and licence written into the record. Returns the new record, or 0
// when the director refused the creation.
int importNationalPerson(const NationalPerson& person);

// National-file name search (fichierchoisi becomes "fic"). A typed text
// ending in a digit d picks the person at premiereligne + d of the list in
// name order: a club player holding his licence is registered in the slot
// being filled through the duplicate check (the list stays as it was);
// otherwise a club player is created with his name, civility, strength index
// and licence, registered in the slot and returned in fichechoisie, and
// fichierchoisi becomes "fil". Any other text moves the list with dicho.
// Then candidats(0..9) are the national persons from premiereligne on.
void cherchenomfic();

} // namespace lesfichiers
