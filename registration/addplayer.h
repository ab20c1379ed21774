#pragma once

#include <functional>

// Turning a typed text into a club player.
namespace inscriptionm {

// Creates a club player from the text in saisie (numjoueur 0, or above
// nbjoueurs), or gives record numjoueur the new name: lays the name out,
// places it in the alphabetical index, reuses a free record before adding one
// at the end, and writes the record. Before creating a player next to one of
// the same surname it asks the director to confirm; No (reponsemsg 7) writes
// nothing and leaves numjoueur 0. A full file (3000 records, none free) is
// refused with a message, numjoueur 0.
void ajoutjoueur();

// The same, where `complete` fills in the current player's other fields
// (the licence and strength index of the national file) once the record is
// chosen and read, and before it is written: the player is written once,
// whole, and never stands in the file without them.
void ajoutjoueur(const std::function<void()>& complete);

} // namespace inscriptionm
