#pragma once

#include <string>
#include <vector>

// The results menu's prompt table and the answers it reads, as plain data:
// the screen loop (on the prompt screen) fills the table from them.
namespace principal {

// What the menu shows.
struct MenuView
{
    std::string section = "1"; // the sections answer of line 1
    int nbsections = 1;
    std::string modecalcul = "M"; // "D" or "M"
    std::string modeclassement = "normal";
    int coefhandicap = 0;
    std::string referencemax; // "M" or empty
    int optionsnouvelles = 0; // 1: the newer transfer line
    int tourmarathon = 0;
    std::string tour;
    std::string lastTransferDate; // options bytes 227-232
    std::string lastTransferKind; // options byte 279: "B" DORFI, else QELU
};

struct MenuTable
{
    std::vector<std::string> prompts; // lines 1 to 10, LABEL:CHOICES:LENGTH:VALUE
    std::string titre;
    std::string lignebas;
};

MenuTable menuTable(const MenuView& view);

// The sections a line-1 answer chooses: "3" merges sections 1 to 3, "2S"
// computes section 2 alone ("1" and "1S" both section 1 alone).
struct SectionChoice
{
    int nbsections = 1;
    int numsection = 1;
};
SectionChoice sectionChoice(const std::string& reponse, double valeurnum);

// The refusal of a line-1 answer that names no section ("0", the "0" of
// "05", "S" alone): what was typed, and the numbers the sections take.
std::string noSuchSectionText(const std::string& reponse, int maxsections);

} // namespace principal
