#pragma once

#include <string>

// The small rules of the federation's monthly report that need no screen:
// the season, the settings as they are kept, the report file's name and the
// short names of its player lines.
namespace gestionpoints {

// The season as the report screen shows it, "2003-2004", from the calendar
// year and the season offset (-1 from January to July).
struct Season
{
    std::string first; // four digits
    std::string last;  // finsaison
};
Season seasonOf(int calendarYear, int decalagesaison);

// Months a columns-mode report runs over: from the first tournament's month
// to this month, counted on month numbers only (November to February is 4).
int columnsMonthCount(int todayMonth, int firstMonth);

// Months the list of a manual choice scans, from the first tournament's
// month to this month, at most 24.
int listMonthCount(int todayYear, int todayMonth, int firstYear, int firstMonth);

// The responsible's name as kept: padded or cut to 19 characters.
std::string keptResponsibleName(const std::string& answer);
// The responsible's licence as kept: zeros on the left up to 7 characters
// ("12345" gives "0012345").
std::string keptResponsibleLicence(const std::string& answer);

// The letter of a season in the report file's name: A for the season that
// ends in 2001 up to Z for 2026, then A again for 2027.
char seasonLetter(int finsaison);

// Committee, district and club as 2 + 2 + 3 digits ("0503123").
std::string fileCode(int numcomite, int numdistrict, const std::string& codeclub);

// The report file's name on the drive "a:": the season letter, the file
// code, "." and 100 + the sending number ("a:D0503123.105"; an empty
// sending number gives ".100").
std::string reportFileName(int finsaison, const std::string& code, const std::string& numenvoi);

// The short name of a player line of the report file: the first 11
// characters of the name, trimmed, less the lower-case letters that end
// them when the name fills the 11, followed by "." ("ABCDEF Ghij" gives
// "ABCDEF G.", "ABCDEF Ghi" gives "ABCDEF Ghi.").
std::string shortName(const std::string& name);

} // namespace gestionpoints
