#pragma once

#include <functional>
#include <string>
#include <vector>

// The Minitel transfer screen of the results menu: the password, the
// arbiter code and the kind of transfer (or, for a simultaneous event, its
// code and the section number), each stored in the options file as soon as
// it is typed; F10 builds the transfer file "MINIF" and runs the terminal
// that sends it.
namespace minitel {

// What the screen shows, read from the options file when it opens.
struct TransferCodes
{
    int simultane = 0;               // 1: the results of a simultaneous event
    std::string codeminitel;         // the club's Minitel code
    std::string motdepassetransfert; // the club's, or the simultaneous event's, password
    std::string codearbitre;
    std::string typetransfertminitel; // "R", "T" or "A"
    std::string codesimultane;
    std::string sectionsimultane; // trimmed
};

// The prompt lines, each with its current value.
std::vector<std::string> transferPrompts(const TransferCodes& codes);
// " CODE MINITEL " and the club's code.
std::string transferTitle(const std::string& codeminitel);

// A section number right-aligned in three characters ("2" -> "  2").
std::string sectionField(const std::string& answer);

// The screen; `simultane` 1 for a simultaneous event (results menu "S").
// Back to the results menu on Echap or once the terminal returns.
void transfertminitel(int simultane);

// The terminal that sends "MINIF" (the Minitel window in automatic
// transfer mode); until one is given, F10 says "FONCTION NON DISPONIBLE"
// once the file is built.
void setTransferTerminal(std::function<void()> run);

} // namespace minitel
