#pragma once

#include "platform/basic/arrays.h"

#include <string>

// Shared state of the club player file: the current player as the reader and
// writer move it, the alphabetical index and per-record tables, the current
// player's address record, and the values the player-file procedures exchange
// with their callers. The members keep the names every procedure uses.
namespace state {

using platform::basic::Array1;

// Highest club number: the player file and its tables hold records 1 to 3000.
inline constexpr int maxjoueursClub = 3000;

// The current club player (record numjoueur) and the second person of the
// last national record read.
struct JoueurCourant
{
    int numjoueur = 0; // record worked on (0 = none)
    std::string nomjoueur = std::string(19, ' ');
    std::string numlicence = std::string(7, ' ');
    int rangalpha = 0;          // position in the alphabetical index
    std::string ivjoueur = " "; // one character whose code is the strength index
    std::string lettrecivilite = " ";
    std::string civilite = "M "; // "M" followed by the civility letter
    std::string abonne = " ";    // "N" name and index from the national file, "O" otherwise
    std::string nomjoueur2 = std::string(19, ' ');
    std::string numlicence2 = std::string(7, ' ');
    std::string civilite2 = "M ";
    std::string ivjoueur2 = " ";
};

// The club player file as a whole: its length, the alphabetical index and the
// per-record tables, all indexed 0 to 3000 by club number.
struct FichierJoueurs
{
    FichierJoueurs();

    std::string codeclub; // the club's three-digit code, set by the start-up
    int nbjoueurs = 0;    // records in use; the file is kept exactly that long
    int maxjoueurs = maxjoueursClub;
    int nbfic = 0;                 // 56-byte records of the national file
    Array1<int> indexalpha;        // indexalpha(k): record of the k-th name in name order
    Array1<int> marquesjoueurs;    // 0 none, 500 marked for deletion, 1000 free record
    Array1<double> tablelicences;  // numeric value of each record's licence (0 for none)
    std::string nomsupprime;       // name of a deleted record: 26 characters of code 183
    bool deletionMarksSet = false; // the last "sup2ans" marked players (the next one unmarks)
};

// The address record of the current player and the club-member marks.
struct AdresseCourante
{
    AdresseCourante();

    std::string lettresattributs = " "; // letters F, C, A, R, D, or " " when no player is loaded
    int bitsattributs = 0;              // F 8, C 4, A 2, R 1, D 16
    std::string adresse = std::string(27, ' ');
    std::string ville = std::string(21, ' ');
    std::string codepostal = std::string(5, ' ');
    std::string telephone = std::string(10, ' ');
    std::string diversjoueur = std::string(14, ' ');
    Array1<int> membresclub; // 1 for a record decoded with attribute C
};

// Values set by the callers of the player-file procedures and read back.
struct EchangeJoueur
{
    std::string saisie; // the typed text a new player's name is made from
    int reponsemsg = 6; // answer of the last Yes/No question: 6 Yes, 7 No
    int numsource = 0;  // club numbers of a swap or a points transfer
    int numcible = 0;
};

extern JoueurCourant joueurcourant;
extern FichierJoueurs fichierjoueurs;
extern AdresseCourante adressecourante;
extern EchangeJoueur echangejoueur;

} // namespace state
