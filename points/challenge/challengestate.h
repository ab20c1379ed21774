#pragma once

#include "points/challenge/challengecompute.h"

#include <string>

// The challenge's settings and options while its screen is open, and the
// tables of the last computation, kept from one print to the next while no
// setting changes.
namespace state {

struct ReglagesChallenge
{
    int meilleures = 1;          // N, best results kept per player
    int typechallenge = 1;       // 1..14 one slot, 15 all, 16 afternoons, 17 evenings
    int maxseances = 0;          // planned sessions
    std::string chainetravail;   // period start text as stored
    std::string textefinperiode; // period end text as stored
    std::string debutperiode;    // start key yyyymmdd
    std::string finperiode;      // end key yyyymmdd
    std::string libelleperiode;
    std::string libelletype;
    std::string plageseries; // series range "1à4"
    int seriebasse = 0;      // strength bounds of the range
    int seriehaute = 120;
    int nbsmin = 0;           // minimum sessions of an averaged ranking; 0 ranks on totals
    int moyennesurn = 0;      // 1: averages over N rather than over the sessions played
    int avecnumclub = 0;      // 1: the ranking shows club numbers
    int alphabetique = 0;     // 1: the ranking in name order
    int premiereseance = 1;   // first session of the detail grid
    int clubdetail = 0;       // the one player of the detail grid; 0 for all
    int challengecalcule = 0; // 1: `tables` are up to date
    challenge::ChallengeTables tables;
};

extern ReglagesChallenge reglageschallenge;

} // namespace state
