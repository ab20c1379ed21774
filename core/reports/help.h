#pragma once

#include <functional>
#include <string>
#include <vector>

// The help list: the rubric titles of the help file "aide" on a prompt
// screen; the chosen rubric is read in the viewer or printed.
namespace divers {

// What the prompt screen shows for the help list.
struct HelpMenu
{
    std::vector<std::string> prompts; // one label-only prompt string per title ("title:::")
    std::string titre;
    std::string lignebas;
    int startLine = 1; // the line highlighted first
};

inline constexpr const char* helpMenuTitle = " E pour Lire, I pour imprimer la rubrique ";
inline constexpr const char* helpMenuBottomLine = " Ctrl+I pour tout imprimer ";

// The prompt screen that shows the help list and leaves its answer in the
// prompt exchange (`touche`, `lettre`, `ligneprompt`, `impressionaide`).
// The prompt screen installs itself here; with none the help list says so.
using HelpMenuScreen = std::function<void(const HelpMenu&)>;
void setHelpMenuScreen(HelpMenuScreen screen);

// The help list of a help file's bytes (a missing file gives an empty list).
HelpMenu helpMenu(const std::string& helpBytes, int startLine);

// The help: installs the shipped help file when the data folder has none,
// shows the list, then the chosen rubric in the viewer (back to
// the list when the viewer is left) or on the printer (E or Enter reads, I
// prints the rubric, Ctrl+I the whole file), until Esc on the list. Leaves
// `fichiervisu` = "affich" and `reaffiche` = 1: the caller shows its own
// screen again.
void aide();

} // namespace divers
