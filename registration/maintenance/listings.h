#pragma once

#include <vector>

// The player listings of the maintenance menu: a two-column listing without
// addresses, and a listing with addresses, printed or shown in the player
// table; both filtered by membership attributes and ordered by name,
// licence or club number.
namespace maintfi {

// One line of the two-column listing: the selection entries (1-based)
// printed left and right (0: none), after a page break when `newPage`.
struct ColumnLine
{
    int left = 0;
    int right = 0;
    bool newPage = false;
};

// The lines of the two-column listing of n entries: the first page holds 55
// lines (entries 1-55 beside 56-110), every next page 60 lines (120
// entries); a line is printed only when it has a left entry.
std::vector<ColumnLine> twoColumnLines(int n);

// The listings menu; the caller sets avecadresses and the start line.
void listings();

// Writes the listing without addresses of the selection to the spool.
void listingsimple();
// Writes the listing with addresses to the spool (107 columns, 22 players
// a page) and closes it.
void listingadresses();

} // namespace maintfi
