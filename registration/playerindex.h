#pragma once

// Keeping the alphabetical index and the deletion marks of the club player
// file in step when players are added, renamed or deleted.
namespace maintfi {

// Moves numjoueur's entry of indexalpha to position nbjoueurs (its former
// position goes to rangalpha). A record absent from the index changes nothing.
void retireindex();

// Deletes every record 1..nbjoueurs marked 500: the record gets the deleted
// name, a blank licence, strength index 0 and no civility, its index entry
// goes to the end, its address record is blanked, its mark becomes 1000 and
// its licence value 0. The address file is opened on file 2 first; when it
// cannot be opened, or a player's address cannot be blanked, the director is
// told, that player and those after him stay as they are, and the result is
// false.
bool suppjoueurs();

} // namespace maintfi
