#pragma once

#include <string_view>

// Keeping the alphabetical index and the deletion marks of the club player
// file in step when players are added, renamed or deleted.
namespace maintfi {

// Moves numjoueur's entry of indexalpha to position nbjoueurs (its former
// position goes to rangalpha). A record absent from the index changes nothing.
void retireindex();

// The deletion of the marked players as the director's boxes name it.
inline constexpr std::string_view deletionOperation = "L'EFFACEMENT DES JOUEURS MARQUES";

// Deletes every record 1..nbjoueurs marked 500: the record gets the deleted
// name, a blank licence, strength index 0 and no civility, its index entry
// goes to the end, its address record is blanked, its mark becomes 1000 and
// its licence value 0. Every marked player goes, or none: the player and
// address files are journaled (an operation already journaled, the points
// transfer, takes them into its own). The address file is opened on file 2
// first; when it cannot be opened, or a write fails, the director is told,
// the files and the tables are as before, and the result is false.
bool suppjoueurs();

} // namespace maintfi
