#pragma once

#include "platform/basic/arrays.h"

#include <string>

// Shared state of the player-file maintenance: the menu's choices, the
// players chosen by the last attribute selection, and the settings of the
// listings and address labels. The members keep the names every maintenance
// procedure uses.
namespace state {

struct MaintenanceFichier
{
    MaintenanceFichier();

    std::string triinclusif = "I";    // "E" exact attributes; any other value at least the asked ones
    std::string nombreinscrits;       // the last count of the menu's line 5, empty before one
    std::string ordreliste = "alpha"; // order of the listings: "alpha", "nufede" (licence) or "nuclub"
    int avecadresses = 0;             // 1: a selection keeps only players with a postcode

    platform::basic::Array1<int> selection; // club numbers chosen, 1..nbselection, in index order
    int nbselection = 0;
    std::string lettresdemandees; // the letters the last selection asked for
    int bitsdemandes = 0;         // and their attribute bits

    std::string nomdebut = "A"; // name range of the listing with addresses
    std::string nomfin = "ZZ";
    std::string marquagemembres = "N"; // "O": members get a "*" in the listing without addresses
    std::string toutlefichier = "N";   // "O": the listing with addresses takes every player

    int pagedebut = 0; // first and last label sheet to print, 0 when not set
    int pagefin = 0;
};

extern MaintenanceFichier maintenancefichier;

} // namespace state
