#pragma once

#include <array>
#include <string>
#include <vector>

// The federation's monthly form "02bis" built from an accumulation: the
// sheet of 91 columns (heading, one line a player in name order with his
// points per tournament column, the column totals, the pairs per column)
// and the same data as the fixed-width report file the federation reads.
namespace gestionpoints {

inline constexpr int sheetColumns = 14;
inline constexpr int sheetWidth = 91;

struct SheetColumn
{
    std::string label; // the tournament's date (dd/mm/yyyy or dd-mm-yyyy); a label reading 0 is an empty column
    std::string kind;  // kind letter of its tournament
    int pairs = 0;
};

struct SheetPlayer
{
    int record = 0;
    std::string name;     // 19 characters as stored
    std::string licence;  // 7 characters as stored
    std::string civilite; // two characters
    // Points in columns 1..14 where he scored (0 elsewhere; -1 drops him).
    std::array<int, sheetColumns + 1> points{};
    int total = 0;
};

struct SheetInput
{
    std::array<SheetColumn, sheetColumns + 1> columns; // 1..14
    std::vector<SheetPlayer> players;                  // who scored, in name order
    int totalpaires = 0;
    double prixpaire = 0;
    int numcomite = 0;
    int numdistrict = 0;
    std::string codeclub;
    std::string nomclub;
    std::string numenvoi;
    std::string licenceresponsable;
    std::string nomresponsable;
    std::string avecnonaffilies;     // "N": players without licence left off
    std::string paiementnonaffilies; // "N": their pairs are not paid for
    std::string finsaison;
    bool columnsMode = false; // gestionmois "C"
    std::string datepremier;  // dd/mm/yyyy
    std::string datedujour;   // dd/mm/yyyy
    std::string monthFrom;    // full names of the months of a months-mode period
    std::string monthTo;
    std::string choixas;      // "A" or "S" for a manual choice
    bool clubNumbers = false; // modenc
    bool withFile = false;    // the edition writes the report file
    bool toScreen = true;     // the viewer shows it (not the printer)
    int slot = 1;             // the report's session slot
    std::string slotName;     // its name
    std::string fileDate;     // yyyymmdd of the report file's first line
    std::string codeminitel;  // three characters
    std::string separateur;   // the column separator byte
};

struct SheetOutput
{
    std::vector<std::string> lines;     // the sheet, each line as the spool gets it
    std::vector<std::string> fileLines; // the report file, without line ends
    std::string fileName;               // "a:" and the name
    int unattributed = 0;               // points of players without licence
};

// Builds the sheet and, when withFile is set, the report file.
SheetOutput buildSheet(const SheetInput& in);

} // namespace gestionpoints
