#pragma once

#include <string>
#include <vector>

// Address labels: the players of an attribute selection that have a
// postcode, on sheets of 24 labels (3 across, 8 down), each column and row
// shifted to fit the sheets in the printer by settings kept in the options
// file.
namespace maintfi {

inline constexpr int labelsPerSheet = 24;

// Sheets needed for n labels (at least one).
int labelSheets(int n);

// A shift as the labels use it: the digit's value, 3 for anything but a
// digit from 0 to 5.
int labelShift(char stored);

// The labels menu of the maintenance menu's line 4.
void etiquettes();
// The settings of the label shifts.
void reglageetiquettes();
// Writes the labels of the selection, sheets pagedebut to pagefin, to the
// spool and closes it.
void impretiquettes();

} // namespace maintfi
