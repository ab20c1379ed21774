#pragma once

#include <string>

namespace state {

// What the director typed is identified against, and what the
// identification found: shared by the registration sheet, the player-file
// editor, the player picker and the points entry grid.
struct Identification
{
    int champinscription = 1;          // box typed in: 1 name or number, 2 licence, 3 strength index
    std::string modeinscription = "A"; // numbers: "A" club number up to nbjoueurs, else licence; "C" club; "F" licence
    int moderecherche = 0;             // names: 0 club file, above 0 national file
    int depuisenrejoueur = 0;          // 1 when the player-file editor identifies
    int trouvefic = 0;                 // 1: the club number typed is also a national licence
    std::string licencelue = std::string(7, ' '); // last national licence read for that test
    int identificationrefusee = 0;                // 1: the number typed leads to no player, or he is registered
    std::string messageidentification;            // the licence message shown, empty when none
};

extern Identification identification;

} // namespace state

// Identifying the player typed in a registration box.
namespace inscriptionm {

// Identifies saisie: a name lists candidates from the club file (moderecherche
// 0) or the national file and a trailing digit picks one; a number is a club
// number or a licence by modeinscription. The player found is registered in
// the slot being filled through the duplicate check.
void identifjoueur();

// Registers numjoueur in slot placeinscrit of the current section, unless
// he is already registered in a slot of any section: then the director is
// told where, identificationrefusee = 1 and the slot is emptied.
void dejainscrit();

} // namespace inscriptionm
