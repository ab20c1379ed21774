#pragma once

// Screens and procedures the results menu opens whose own work is still to
// come (the transfers). Each tells the director "FONCTION NON DISPONIBLE"
// and does nothing else, until the real one takes its place.
namespace principal {
void qelunet(); // the results sent by internet
} // namespace principal

namespace minitel {
void transfertminitel(); // the results sent by Minitel
} // namespace minitel
