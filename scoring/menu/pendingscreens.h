#pragma once

// Screens and procedures the results menu opens whose own work is still to
// come (the floppy copy, the Minitel transfer). Each tells the director "FONCTION
// NON DISPONIBLE" and does nothing else, until the real one takes its place.
namespace principal {
void transfertdisquette(); // sections to and from the floppy
void imprisaisies();       // the listing of the entered scores
void permutsections();     // swapping two sections
} // namespace principal

namespace minitel {
void transfertminitel(); // the results sent by Minitel
} // namespace minitel
