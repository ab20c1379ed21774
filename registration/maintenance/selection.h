#pragma once

#include <string>

// Choosing players of the club file by their membership attributes, and the
// orders the listings walk the file in.
namespace maintfi {

// Whether a player whose attribute bits are `player` passes a selection
// asking for `requested`: exactly those bits when exclusive, otherwise at
// least those (asking for none then takes everyone).
bool attributesMatch(int player, int requested, bool exclusive);

// Stores the first letter typed (upper-cased; a blank when none) as the
// selection mode triinclusif and at once in the options file.
void storeSelectionMode(const std::string& typed);

// Selection pass: the players of indexalpha(1..nbjoueurs) with a name from
// "A" to "zzz" (blank and deleted records left out) whose attributes match
// the letters of lettresattributs under triinclusif, and, when avecadresses
// is 1, whose postcode is a number other than 0. Fills selection and
// nbselection in index order, and membresclub afresh; lettresattributs is
// left holding the last player's letters (the asked ones stay in
// lettresdemandees).
void selectattrib();

// Reorders indexalpha(1..nbjoueurs) by licence: ascending licence numbers,
// the players without licence last.
void clesffb();

// Replaces indexalpha by the club numbers in increasing order, keeping only
// the records whose name sorts before "zzzz" (free records left out);
// nbjoueurs stays the file's length, the positions past the kept ones hold 0.
void ordrenumeroclub();

} // namespace maintfi
