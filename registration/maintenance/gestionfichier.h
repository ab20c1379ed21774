#pragma once

// The player-file maintenance menu "GESTION DU FICHIER", line 3 of the main
// menu: the editor, the listings, the labels, a count by attributes, the
// attributes and payments screen, the selection mode, the strength-index
// update and the national-file browser. Echap goes back to the main menu
// with its line 3 highlighted.
namespace maintfi {

void gestionfichier();

} // namespace maintfi
