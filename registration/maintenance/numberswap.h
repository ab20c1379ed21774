#pragma once

#include <string>

// Giving a player another club number: two numbers exchange their player
// records, address records, deletion marks and expert points (mobile and
// payment records stay with their numbers); and lengthening the club file
// with free records so that a number past its end can be given.
namespace maintfi {

// The swap of club numbers a and b as the director's boxes name it:
// "L'ECHANGE DES NUMEROS DE CLUB 1 ET 6".
std::string numberSwapOperation(int a, int b);

// Exchanges club numbers a and b (numcible = a, numsource = b): the expert
// points rows first, then the address and player records, then the file's
// tables are rebuilt (count, index, licences, free records). All of it or
// none: the files it changes are journaled, and a failed write puts them
// back and is told (so is a journal that could not begin). Nothing when
// a < 1, b < 1 or b above nbjoueurs. Returns whether the numbers were
// exchanged.
bool permuteClubNumbers(int a, int b);

enum class Extension
{
    Ignored,  // above the file's capacity of 3000 records
    NoChange, // the file is already that long
    Extended,
};

// Lengthens the club file to n records: each new record is a free record
// (the deleted name, its own index position) entered at the end of the
// alphabetical index with the free mark, so that creations, listings and
// browsing see it at once; nbjoueurs becomes n.
Extension extendClubFile(int n);

} // namespace maintfi
