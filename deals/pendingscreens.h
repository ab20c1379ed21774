#pragma once

// The screens the deal generator opens whose own work is still to come: the
// deal viewer and the printouts of the set. Each tells the director
// "FONCTION NON DISPONIBLE" and does nothing else, until the real one takes
// its place.
namespace geneimpridonne {

void showViewer();  // the deal viewer and editor, shown modally
void imprimatch();  // the match sheets ("F") and deal sheets ("D")
void impricomite(); // the committee sheets ("C")

} // namespace geneimpridonne
