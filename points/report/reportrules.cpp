/*
 * Works out the season, month counts, kept settings and file names from its arguments alone, by
 * whole-number arithmetic and by cutting and padding text to fixed widths.
 */
#include "points/report/reportrules.h"

#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"

namespace gestionpoints {

namespace b = platform::basic;

Season seasonOf(int calendarYear, int decalagesaison)
{
    const int first = calendarYear + decalagesaison;
    return {std::to_string(first), std::to_string(first + 1)};
}

int columnsMonthCount(int todayMonth, int firstMonth)
{
    int months = todayMonth - firstMonth;
    // From November to February, 2 - 11 gives -9, then 3 after the correction, and 4 with the
    // first month counted. The same month gives 1, whatever the year.
    if (months < 0) {
        months += 12;
    }
    return months + 1;
}

int listMonthCount(int todayYear, int todayMonth, int firstYear, int firstMonth)
{
    // From November 2003 to March 2004 this gives 12 + 3 - 11 + 1 = 5.
    const int months = (todayYear - firstYear) * 12 + todayMonth - firstMonth + 1;
    return months > 24 ? 24 : months;
}

std::string keptResponsibleName(const std::string& answer)
{
    std::string name = b::left(answer, 19);
    name.resize(19, ' ');
    return name;
}

std::string keptResponsibleLicence(const std::string& answer)
{
    // An answer longer than 7 characters keeps its last 7.
    return b::right("0000000" + answer, 7);
}

char seasonLetter(int finsaison)
{
    // Twenty-six letters for twenty-six seasons, then round again: a
    // season past 2026 must still name a letter, never a sign.
    int offset = (finsaison - 2001) % 26;
    // The remainder of a negative number is negative in C++: 2000 gives -1, which becomes 25, the
    // letter Z.
    if (offset < 0) {
        offset += 26;
    }
    return static_cast<char>('A' + offset);
}

std::string fileCode(int numcomite, int numdistrict, const std::string& codeclub)
{
    return b::right("00" + std::to_string(numcomite), 2) + b::right("00" + std::to_string(numdistrict), 2)
        + b::right("000" + codeclub, 3);
}

std::string reportFileName(int finsaison, const std::string& code, const std::string& numenvoi)
{
    const long long sending = 100 + b::clng(b::val(numenvoi));
    return std::string("a:") + seasonLetter(finsaison) + code + "." + std::to_string(sending);
}

std::string shortName(const std::string& name)
{
    const std::string kept = b::trim(b::left(name, 11));
    int lowerAtEnd = 0;
    if (kept.size() >= 11) {
        // The unsigned comparison puts accented letters, whose codes are above 127, past 'Z' with
        // the lower-case ones; as signed characters they could be negative and stop the count.
        for (int i = 10; i >= 0 && static_cast<unsigned char>(kept[static_cast<std::size_t>(i)]) > 'Z'; --i) {
            ++lowerAtEnd;
        }
    }
    return kept.substr(0, kept.size() - static_cast<std::size_t>(lowerAtEnd)) + ".";
}

} // namespace gestionpoints
