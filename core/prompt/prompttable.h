#pragma once

#include "platform/basic/arrays.h"

#include <string>
#include <string_view>

// The prompt table as the prompt screen reads it, and where the screen puts
// its lines, boxes and panel. Positions are in drawing units: 286 across,
// 216 down.
namespace divers {

// Lines a prompt table may hold.
inline constexpr int maxPromptLines = 22;

// A prompt table taken apart: per line (1 to 22) the label, the choices
// text, the maximum answer length and the answer.
struct ParsedPrompts
{
    ParsedPrompts();

    platform::basic::Array1<std::string> libelles;
    platform::basic::Array1<std::string> choixprompts;
    platform::basic::Array1<int> longueurs;
    platform::basic::Array1<std::string> valeurs;
    int nblignes = 0;       // lines shown
    int largeurlibelle = 0; // widest label plus its choices (and a blank between), in characters
    int longueurmax = 0;    // longest answer length, in characters
};

// Reads prompt strings LABEL:CHOICES:LENGTH:VALUE from entry 1 on, stopping
// at the first empty entry or after 22. A colon ends a field, so no field
// holds one; text after a fourth colon is dropped. A length that is not a
// number gives 0 (no answer box). A value is trimmed, and one that starts
// with "0" and reads as 0 ("0", "00", "0,5", "0A") shows as empty. A line
// whose label is shorter than 3 characters ends the table: it is parsed but
// not shown.
ParsedPrompts parsePrompts(const platform::basic::Array1<std::string>& prompts);

// The three sizes of the prompt screen, by number of lines and width.
struct PromptSize
{
    int indicepolice = 12;    // font size index (taillespolice)
    double hauteurligne = 13; // line pitch unit
    double textOffset = 1;    // text below the top of its box
    double largeurcar = 4.5;  // width of one character cell
};

// More than 12 lines, or labels and answers wider than 50 characters, take
// the smaller size; more than 16 lines the smallest.
PromptSize promptSize(int nblignes, int largeurlibelle, int longueurmax);

// Where everything of the prompt screen stands.
struct PromptLayout
{
    PromptSize size;
    int nblignes = 0;
    double labelLeft = 0;  // X0: left edge of the label boxes
    double labelRight = 0; // X1: right edge of the label boxes
    double answerLeft = 0; // XA: left edge of the answer boxes
    double panelLeft = 0;
    double panelTop = 0;
    double panelRight = 0;
    double panelBottom = 0;
    std::string titleText; // " " + trimmed title + "  "
    bool hasTitle = false;
    double titleLeft = 0;
    double titleTop = 0;
    double titleRight = 0;
    double titleBottom = 0; // 0 without a title: a click above it validates
    std::string helpText;
    bool hasHelp = false;
    double helpLeft = 0;
    double helpTop = 216; // 216 without a help line: a click below it validates
    double helpRight = 0;
    double helpBottom = 0;

    // Top of the box of line k (the lines are centred vertically).
    double lineTop(int k) const;
    // Height of a line's boxes.
    double boxHeight() const { return 0.8 * size.hauteurligne; }
    // Right edge of an answer box for an answer of that length (none for 0).
    double answerRight(int longueur) const;
};

// The layout of a table of nblignes lines whose labels (with their choices)
// are largeurlibelle characters wide at most and whose answers are
// longueurmax characters long at most; the title and help boxes are left out
// when their line is blank.
PromptLayout promptLayout(int nblignes, int largeurlibelle, int longueurmax, std::string_view titre,
                          std::string_view lignebas);

} // namespace divers
