/*
 * Turns what the director types, and the counts behind the grid, into pages, rows, values and kind
 * codes. Typed text is first read as a number with b::val, tested against its range while still a
 * double, and only then rounded with b::cint. The functions keep no state of their own: each
 * result depends on the arguments, so they can be called in any order.
 */
#include "points/entry/gridrules.h"

#include "core/session/pointsrows.h"
#include "core/session/sessionfiles.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"

#include <algorithm>

namespace gestionpoints {

namespace b = platform::basic;

namespace {

// Codes above 1000 mark a simultaneous tournament.
constexpr int simultaneousMark = 1000;

} // namespace

std::optional<int> acceptedPairCount(const std::string& typed)
{
    const double value = b::val(typed);
    if (value > 0 && value < maxGridPairs + 1) {
        return b::cint(value);
    }
    return std::nullopt;
}

int gridPageCount(int nbpaires)
{
    const int rows = 2 * std::max(nbpaires, 0);
    // Rounds up to whole pages: 10 pairs give 20 rows and 1 page, 11 pairs give 22 rows and 2
    // pages.
    return (rows + gridLines - 1) / gridLines;
}

int gridRow(int page, int line)
{
    return (page - 1) * gridLines + line;
}

int gridLinesOnPage(int nbpaires, int page)
{
    // With 11 pairs, page 1 is cut to 20 lines, page 2 holds 2, and a page past the end gives 0
    // instead of a negative count.
    return std::clamp(2 * nbpaires - gridLines * (page - 1), 0, gridLines);
}

std::optional<int> typedPoints(const std::string& text)
{
    const double value = b::val(text);
    // The negated test also refuses a value that is not a number, and keeps huge values away from
    // b::cint.
    if (!(value > -32768.5 && value < 32767.5)) {
        return std::nullopt;
    }
    const int rounded = b::cint(value);
    // The first test lets in half a unit beyond each limit, so the rounded value is tested again.
    if (rounded < -32768 || rounded > 32767) {
        return std::nullopt;
    }
    return rounded;
}

int typedClubNumber(const std::string& text, int nbjoueurs)
{
    const double value = b::val(text);
    // The result 0 serves both for a typed 0 and for a number out of range: with 300 players,
    // "301" gives 0.
    if (!(value >= 0 && value <= nbjoueurs)) {
        return 0;
    }
    return b::cint(value);
}

bool isNameStart(const std::string& text)
{
    // Digits sort before "A", so a typed number is not taken for a name.
    return b::compareBytes(text, "A") >= 0 && b::compareBytes(text, "zzz") <= 0;
}

std::string shownPoints(int value, int modepoints)
{
    if (modepoints == 0 && value <= 0) {
        return "";
    }
    return std::to_string(value);
}

std::string gridSessionLabel(const std::string& slotName, const std::string& date, const std::string& lettretype)
{
    return b::ucase(slotName) + "  " + date + "  (" + lettretype + ")";
}

std::vector<std::string> gridHelpLines(int modepoints)
{
    std::vector<std::string> lines = {
        b::cp1252("ALT+N pour N° de CLUB/N° FEDERATION"),
        "DEBUT DE NOM A GAUCHE ",
        "TABULATION pour changer de colonne",
        "SUPPR/DEL  pour annuler",
        "",
    };
    // Each branch adds four lines to the five above, the second with an empty one, so the panel
    // gets nine in both modes.
    if (modepoints == 0) {
        lines.insert(lines.end(),
                     {"Entrer le type de partie si sortie ", "sur disquette:", "ALT+A=paire ALT+P=Patton ",
                      "ALT+I=individuel ALT+S=Suedois"});
    } else {
        lines.insert(lines.end(),
                     {"Inscrire les pourcentages ou les", b::cp1252("points de match multipliés par 100 "),
                      "indiquer + ou - pour les P.M.", ""});
    }
    return lines;
}

int savedKindCode(int startCode, const std::string& chosenLetter)
{
    if (chosenLetter.empty()) {
        return startCode;
    }
    // The mark is taken off before the kind is worked out and added back after: 1002 with "P"
    // stays 1002, with "I" it becomes 1004.
    const int mark = startCode > simultaneousMark ? simultaneousMark : 0;
    return mark + lesfichiers::pointsHeaderCode("", chosenLetter, 1, "", startCode - mark);
}

std::string kindLetterOf(int code)
{
    lesfichiers::CellHeader header;
    header.month = "01";
    header.code = code;
    return lesfichiers::interpretHeader(header).lettretype;
}

} // namespace gestionpoints
