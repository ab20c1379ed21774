#pragma once

// Giving a player another club number: two numbers exchange their player
// records, address records, deletion marks and expert points (mobile and
// payment records stay with their numbers); and lengthening the club file
// with free records so that a number past its end can be given.
namespace maintfi {

// Exchanges club numbers a and b (numcible = a, numsource = b): the expert
// points rows first, then the address and player records, then the file's
// tables are rebuilt (count, index, licences, free records). Nothing when
// a < 1, b < 1 or b above nbjoueurs.
void permuteClubNumbers(int a, int b);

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
