#pragma once

// Screens and procedures the results menu opens whose own work is still to
// come (the Minitel transfer). Each tells the director "FONCTION NON
// DISPONIBLE" and does nothing else, until the real one takes its place.
namespace minitel {
void transfertminitel(); // the results sent by Minitel
} // namespace minitel
