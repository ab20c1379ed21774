#pragma once

// The screens the deal generator opens whose own work is still to come: the
// committee sheets. Each tells the director
// "FONCTION NON DISPONIBLE" and does nothing else, until the real one takes
// its place.
namespace geneimpridonne {

void impricomite(); // the committee sheets ("C")

} // namespace geneimpridonne
