#include "core/players/playerstate.h"

namespace state {

FichierJoueurs::FichierJoueurs()
    : indexalpha(maxjoueursClub)
    , marquesjoueurs(maxjoueursClub)
    , tablelicences(maxjoueursClub)
    , nomsupprime(26, static_cast<char>(183))
{
}

AdresseCourante::AdresseCourante()
    : membresclub(maxjoueursClub)
{
}

JoueurCourant joueurcourant;
FichierJoueurs fichierjoueurs;
AdresseCourante adressecourante;
EchangeJoueur echangejoueur;

} // namespace state
