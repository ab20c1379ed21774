#pragma once

#include "platform/basic/arrays.h"

#include <string>

// Shared state of the current section, its movement, its scores and the
// results of a computation. The members keep the names every procedure of the
// program uses; each group has one instance, and a test resets a group by
// assigning a fresh value.
namespace state {

using platform::basic::Array1;
using platform::basic::Array2;
using platform::basic::Array3;

// The definition of the current section, as stored in its "RES" cell.
struct DefinitionSection
{
    int nbpaires = 0;                  // pairs (or competitors) of the section
    int nbdonnes = 0;                  // total boards of the section (1 to 60)
    int nbtables = 0;                  // tables = North-South pairs
    int nbeo = 0;                      // East-West pairs
    int nbpositions = 0;               // rounds
    int donnesparposition = 0;         // boards per round (1 to 10)
    std::string lettremouvement = " "; // movement letter, one character
    std::string modemouvement = " ";   // "U" = custom movement file
    std::string gueridon = " ";        // relay code "G", "E", "J" or blank
    int tablerelais = 0;               // relay table number
    std::string relais;                // the relay table as shown: its number followed by "N" or "E"
    std::string modeeo = " ";          // East-West mode "A", "S", "R" or blank
    double patton = 0;                 // Patton option 0, 1 or 2
    int typeevenement = 0;             // 0 normal, 1 Trophee, 2 Coucou
    int limhaute = 21;                 // score-entry high line limit (21 = none)
    int limbasse = 1;                  // score-entry low line limit (1 = none)
    std::string section = "1";         // section number as text
};

// Where the current section sits among the sections merged for a
// computation, and what the movement builder derived from its definition.
struct MergeState
{
    // The current section taken alone, at the start of the merged arrays.
    void zeroOffsets()
    {
        decalageligne = 0;
        decalagens = 0;
        decalageeo = 0;
    }

    int maxsections = 5;     // 5 or 30, from the options file
    int maxlignes = 255;     // maxsections x 51: highest line index of the merged arrays
    int nbsections = 1;      // sections of the session
    int numsection = 1;      // current section number
    int decalageligne = 0;   // line offset of the current section
    int decalagens = 0;      // North-South offset (0 for the first or only section)
    int decalageeo = 0;      // East-West offset
    int redimresultats = 1;  // 1: the next build re-creates the results arrays
    int typehowell = 0;      // 1 for a movement ranked as one field
    int equipes = 0;         // 1 for team movements "P", "R", "A"
    int maxdonnes = 0;       // largest board count of the merged sections
    int coucou = 0;          // 1 for a Coucou event: one extra pair, id nbtables + 1
    int joueursparplace = 1; // 1 for pairs, 2 for an individual event
    // Per merged section (index = section number 1 to 30): rounds, movement
    // letter, East-West count, North-South table count and boards.
    Array1<int> positionssection{30};
    Array1<std::string> mouvementsection{30};
    Array1<int> nbeosection{30};
    Array1<int> nbtablessection{30};
    Array1<int> sectionBoards{30}; // the section's nbdonnes
};

// The built movement: for each board (0 to 60) and line (0 to maxlignes), the
// North-South and East-West pair numbers plus the section's line offset
// (0 = line not played). Individual events pack two players as p + 120 x q.
struct TableRencontres
{
    Array2<int> pairens;
    Array2<int> paireeo;
};

// Scores by board, line and side: side 1 the score in tens of points
// (positive for North-South) or an arbiter code x 1000 plus the score; side 0
// the corrections as North-South x 200 + East-West.
struct TableScores
{
    Array3<int> scores;
    Array1<int> equipens;     // pair adjustment of the North-South pair of each line
    Array1<int> equipeeo;     // pair adjustment of the East-West pair of each line
    Array1<int> donnesaisies; // per board: 0 not entered, b entered, b + 100 from the low limit
};

// The arrays of a results computation, re-created by the movement builder.
struct TableResultats
{
    Array2<int> resultatns;  // (board, East-West pair): percentage or IMPs x 100, 990 = no result
    Array2<int> resultateo;  // (board, North-South pair): same
    Array2<double> mpligne;  // matchpoints x 10 of each (board, line)
    Array1<double> topdonne; // top of each board (0 to 61)
    Array1<double> totalns;  // per-pair totals (0 to 2 x maxlignes)
    Array1<double> totaleo;  // (0 to maxlignes)
    Array1<double> clens2;   // individual events: second key of the North-South players
    Array1<double> cleeo2;
    Array1<int> pointsrangns; // expert points per ranking position (0 to 2 x maxlignes)
    Array1<int> rangns;       // rank index (0 to 2 x maxlignes)
    Array1<int> points;       // (0 to 2 x maxlignes)
    Array1<int> pointsns;     // (0 to maxlignes)
    Array1<int> pointsrangeo;
    Array1<int> pointseo;
    Array1<int> rangns2;
    Array1<int> rangeo;
    Array1<int> rangeo2;
    Array1<int> rangglobal;
};

// What the director chose for a results computation, and the board range
// of a round-by-round computation.
struct ComputationSettings
{
    std::string modeclassement = "normal"; // "normal", "multidup", "serpent", "unique", "maratmulti"
    std::string modecalcul = "M";          // "D": tied competitors do not share expert points
    int coefhandicap = 0;                  // 0 none, 1-99 percentage, 100+ banded
    std::string referencemax;              // "M": percentage handicap against the strongest pair
    int donnedebut = 0;                    // first board computed
    int donnefin = 0;                      // last board computed
    int positiondebut = 0;                 // first round computed (printout heading)
    int positionfin2 = 0;                  // last round computed
};

// The IMP scale: the text built at start-up and the thresholds that every
// IMP computation rebuilds from it.
struct ImpScale
{
    std::string echelleimp; // 25 thresholds in tens of points, comma-separated
    Array1<int> seuilsimp;  // entries 1 to 25
};

// The current session.
struct CurrentSession
{
    int numseance = 0; // session slot 1 to 20; even slots are evening sessions
};

// Registrations of the merged sections: player record numbers, four slots per
// line (North, South, East, West), slot 4 x line + i.
struct Registrations
{
    Array1<int> inscrits;
    Array1<int> inscritssection{30}; // registered pairs of each section 1 to 30
    std::string tour;                // marathon round as text, empty when none
    int tourmarathon = 0;            // marathon round number, 0 = none
    std::string sensdisquette;       // "A" section to floppy, "C" floppy to PC, else no exchange
    int renumeroter = 0;             // > 0: rewrite the player file's index positions first
};

// Each global keeps the name every procedure uses; its type names, in the
// team's English, what it holds (fusion: the merge of sections;
// reglagescalcul: the computation's settings; seance: the session's slot;
// tableinscrits: the registrations).
extern DefinitionSection definitionsection;
extern MergeState fusion;
extern TableRencontres tablerencontres;
extern TableScores tablescores;
extern TableResultats tableresultats;
extern ComputationSettings reglagescalcul;
extern ImpScale echellesimp;
extern CurrentSession seance;
extern Registrations tableinscrits;

// The registrations of every section of the session, beside those of the
// current section (tableinscrits.inscrits), so that a player cannot be
// registered twice.
struct TablesInscription
{
    TablesInscription();

    int placeinscrit = 0; // slot of inscrits being filled: (table - 1) x 4 + seat
    // (slot 0..160, section 0..30): club record numbers, 0 = empty
    Array2<int> inscritssections;
};

extern TablesInscription tablesinscription;

} // namespace state
