/*
 * Turns a SheetInput into the lines of the printed sheet and, when asked, those of the
 * federation's file, without printing or writing anything itself. buildSheet lays out the heading,
 * the column titles, the players, the totals and the pairs in that order. For each player
 * playerLines makes the sheet line and the file line together and adds his points to a shared
 * Totals, so the totals can be set out only after the last player. The sheet's rows share fixed
 * widths, and a change to one part must be matched in the others.
 */
#include "points/report/sheet02bis.h"

#include "points/report/reportrules.h"

#include "core/reports/spool.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"

namespace gestionpoints {

namespace {

namespace b = platform::basic;
using divers::rightAlign;
using platform::basic::cp1252;

constexpr int fileLineWidth = 150;

std::string sheetLine(const std::string& text)
{
    return divers::pageLine(text, sheetWidth);
}

std::string boxLine(int kind)
{
    return divers::boxLine(kind, divers::BoxLayout{sheetWidth, 0, 0, 0});
}

bool emptyColumn(const SheetColumn& column)
{
    // A label is a date that starts with its day, so its leading number is above zero when the
    // column has a tournament.
    return b::val(column.label) == 0;
}

// The amount due for a number of pairs, as the form prints it.
std::string amountText(int pairs, double prixpaire)
{
    // The product is made in single precision. Working in double could round some amounts to a
    // different last digit.
    const float amount = static_cast<float>(pairs) * static_cast<float>(prixpaire);
    return rightAlign(b::formatNumber(amount, "####.## "), 8);
}

// "1/3": the day and month of a label, as numbers.
std::string dayMonth(const std::string& label)
{
    // Going through numbers drops the leading zeros: "01/03/2004" gives "01" and "03", then "1/3".
    return std::to_string(b::clng(b::val(b::left(label, 2)))) + "/"
        + std::to_string(b::clng(b::val(b::mid(label, 4, 2))));
}

// The label of the last column with a tournament.
std::string lastLabel(const SheetInput& in)
{
    std::string last;
    for (int k = 1; k <= sheetColumns; ++k) {
        // Each column with a tournament replaces the one before, so gaps between columns do no
        // harm. With no tournament at all the result is empty.
        if (b::val(in.columns[static_cast<std::size_t>(k)].label) > 0) {
            last = in.columns[static_cast<std::size_t>(k)].label;
        }
    }
    return last;
}

bool manualChoice(const SheetInput& in)
{
    return in.choixas == "A" || in.choixas == "S";
}

bool withoutLicence(const SheetPlayer& player)
{
    return b::val(player.licence) == 0;
}

// The committee line: the pairs paid for, which leave out one pair for
// every two players without licence when those are not paid for.
std::string committeeLine(const SheetInput& in)
{
    const std::string district = b::right("00" + std::to_string(in.numdistrict), 2);
    if (in.paiementnonaffilies == "N") {
        int unlicensed = 0;
        for (const SheetPlayer& player : in.players) {
            unlicensed += withoutLicence(player) ? 1 : 0;
        }
        // The division drops an odd player: 40 pairs with 5 players without licence leave 40 - 2 =
        // 38. The count takes in every player handed over, even those that avecnonaffilies keeps
        // off the sheet.
        const int affiliated = in.totalpaires - unlicensed / 2;
        return cp1252(" Comité : ") + std::to_string(in.numcomite) + "   District : " + district
            + "  Club : " + in.codeclub + cp1252("   Nb paires Affiliées :") + std::to_string(affiliated)
            + "  Prix :" + amountText(affiliated, in.prixpaire) + " Euro";
    }
    return cp1252(" Comité  : ") + std::to_string(in.numcomite) + "   District : " + district
        + "  Club : " + in.codeclub + "   Nb paires :" + std::to_string(in.totalpaires)
        + "  Prix :" + amountText(in.totalpaires, in.prixpaire) + " Euro";
}

std::string tournamentLine(const SheetInput& in)
{
    if (manualChoice(in)) {
        return std::string(" Tournois ") + (in.choixas == "A" ? "APRES MIDI du " : "du SOIR du ") + in.columns[1].label
            + " au " + lastLabel(in);
    }
    // A columns-mode report names its period by two full dates, the others by two month names.
    const std::string period
        = in.columnsMode ? "du " + in.datepremier + " au " + in.datedujour : in.monthFrom + "  /  " + in.monthTo;
    return " Tournoi du : " + in.slotName + cp1252("      Période : ") + period;
}

void heading(const SheetInput& in, std::vector<std::string>& lines)
{
    const std::string blank = sheetLine("");
    const std::string texts[] = {
        "$$$ FFB/TOURNOIS DE REGULARITE id :  .  .  .  .  .",
        committeeLine(in),
        " Club  : " + in.nomclub + " " + cp1252("     ORDRE N°:") + in.numenvoi,
        tournamentLine(in),
        " Edition du :   " + in.datedujour + "           " + cp1252("N° FFB du Responsable : ") + in.licenceresponsable,
        " Nom et Signature du Responsable : " + in.nomresponsable,
    };
    for (const std::string& text : texts) {
        lines.push_back(sheetLine(text));
        lines.push_back(blank);
    }
}

// A line of the 14 columns: the separator, then each column's three
// characters and a separator.
std::string columnsLine(const SheetInput& in, const std::string& (*part)(const SheetColumn&, std::string&))
{
    std::string line = in.separateur;
    std::string scratch;
    for (int k = 1; k <= sheetColumns; ++k) {
        // Each part function fills scratch and returns a reference to it, so the text must be
        // added to the line before the next column overwrites it.
        line += part(in.columns[static_cast<std::size_t>(k)], scratch) + in.separateur;
    }
    return line;
}

const std::string& dayPart(const SheetColumn& column, std::string& out)
{
    out = rightAlign(emptyColumn(column) ? "  " : b::left(column.label, 2), 3);
    return out;
}

const std::string& monthPart(const SheetColumn& column, std::string& out)
{
    out = rightAlign(emptyColumn(column) ? "  " : b::mid(column.label, 4, 2), 3);
    return out;
}

const std::string& pairsPart(const SheetColumn& column, std::string& out)
{
    // Keeping the last three characters gives " 07" for 7 pairs and "123" for 123, so the cell
    // stays three wide.
    out = b::right("  " + b::formatNumber(column.pairs, "00"), 3);
    return out;
}

// "  " and the 14 days or months, 2 characters and 2 blanks each.
std::string fileDatesLine(const SheetInput& in, bool months)
{
    std::string line = "  ";
    for (int k = 1; k <= sheetColumns; ++k) {
        const SheetColumn& column = in.columns[static_cast<std::size_t>(k)];
        // An empty column still takes its four characters, so the later columns keep their places
        // in both the line of days and the line of months.
        line += (emptyColumn(column) ? "  " : months ? b::mid(column.label, 4, 2) : b::left(column.label, 2)) + "  ";
    }
    return line;
}

std::vector<std::string> fileHeading(const SheetInput& in, const std::string& code)
{
    const bool manual = manualChoice(in);
    // A manual choice is marked "TS" with its own letter. Otherwise the mark comes from the slot's
    // name, and the slot's number gives the half-day: odd for "A", even for "S".
    const std::string slotCode = manual ? std::string("TS") : b::ucase(b::left(in.slotName, 2));
    const std::string half = manual ? " " + in.choixas + " " : (in.slot % 2 == 1 ? " A " : " S ");
    // The order counts: buildSheet knows the two date lines by their places, 4 and 5 from zero.
    return {
        code + "14010509131721252933374145495358748288TR200" + in.fileDate,
        in.finsaison + in.codeminitel + " " + slotCode + half + dayMonth(in.columns[1].label) + " au "
            + dayMonth(lastLabel(in)),
        b::right("00000000" + b::trim(in.licenceresponsable), 8),
        std::to_string(in.totalpaires),
        fileDatesLine(in, false),
        fileDatesLine(in, true),
    };
}

// The sums that playerLines builds up over the players. Columns are numbered from 1, so item 0 of
// the array stays unused.
struct Totals
{
    std::array<long long, sheetColumns + 1> columns{};
    long long grand = 0;
    int unattributed = 0;
};

// One player's sheet line and file line; false when he is dropped.
bool playerLines(const SheetInput& in, const SheetPlayer& player, bool codeIsZero, Totals& totals, std::string& sheet,
                 std::string& file)
{
    const bool unlicensed = b::val(player.licence) < 1;
    const std::string name = b::val(player.licence) == 0 ? b::left(player.name, 12) + " ??" : b::left(player.name, 15);
    std::string cells;
    sheet.clear();
    for (int k = 1; k <= sheetColumns; ++k) {
        const int value = player.points[static_cast<std::size_t>(k)];
        // A -1 in any column is a mark and not a score: it keeps the player off both the sheet and
        // the file.
        if (value == -1) {
            return false;
        }
        if (unlicensed) {
            totals.unattributed += value;
        }
        // A zero is left blank, so an empty cell does not tell a score of zero from a column not
        // played.
        const std::string cell = value <= 0 ? std::string(4, ' ') : rightAlign(std::to_string(value), 4);
        if (value >= 0) {
            totals.columns[static_cast<std::size_t>(k)] += value;
        }
        // Four digits take the place of the separator, so the cell keeps its width: 85 gives the
        // separator and " 85", 1200 gives "1200". The file's cells have no separator and are four
        // wide throughout.
        sheet += value < 1000 ? in.separateur + b::right(cell, 3) : cell;
        cells += cell;
    }
    sheet += in.separateur;
    const std::string total = rightAlign(std::to_string(player.total), 4);
    std::string name13 = b::left(name, 13);
    name13.resize(13, ' ');
    // Both forms take 19 characters before the licence when the title has two: the record number
    // in 5, the name in 13 and a blank, or the title and name with their blanks.
    if (in.clubNumbers) {
        std::string record = b::str(player.record);
        record.resize(5, ' ');
        sheet += record + name13 + " " + player.licence + "  " + total + " " + in.separateur;
    } else {
        sheet += " " + player.civilite + " " + name13 + "  " + player.licence + "  " + total + " " + in.separateur;
    }
    // shortName can return 12 characters, eleven capitals and the full stop. The cut to 11 then
    // drops the full stop and keeps the next fields in place.
    std::string brief = b::left(shortName(name), 11);
    brief.resize(11, ' ');
    file = cells + " " + b::left(player.civilite + "  ", 2) + " " + brief + "  "
        + b::right("00000000" + b::trim(player.licence), 8)
        + rightAlign(std::to_string(player.total), codeIsZero ? 6 : 4);
    totals.grand += player.total;
    return true;
}

void totalsLines(const SheetInput& in, const Totals& totals, std::vector<std::string>& lines)
{
    const std::string& sep = in.separateur;
    std::string thousands = sep;
    std::string units;
    for (int k = 1; k <= sheetColumns; ++k) {
        const long long total = totals.columns[static_cast<std::size_t>(k)];
        // A column total may need more than a three-character cell, so its thousands have a row of
        // their own above: 2345 shows 2 there. A column without points stays blank in both rows.
        thousands += rightAlign(total <= 0 ? std::string() : b::str(total / 1000), 3) + sep;
        units += sep + (total <= 0 ? std::string(3, ' ') : rightAlign(std::to_string(total), 3));
    }
    thousands += std::string(33, ' ') + sep;
    units += sep + " NOMBRE DE POINTS   " + "TOTAL "
        + rightAlign(b::formatNumber(static_cast<double>(totals.grand), "######"), 6) + " " + sep;
    lines.push_back(boxLine(2));
    lines.push_back(sheetLine(thousands));
    lines.push_back(sheetLine(units));
    lines.push_back(boxLine(2));
}

std::string padded(const std::string& line)
{
    return divers::pageLine(line, fileLineWidth);
}

} // namespace

SheetOutput buildSheet(const SheetInput& in)
{
    SheetOutput out;
    std::vector<std::string>& lines = out.lines;
    const std::string& sep = in.separateur;
    heading(in, lines);

    const std::string code = fileCode(in.numcomite, in.numdistrict, in.codeclub);
    if (in.withFile) {
        out.fileName = reportFileName(static_cast<int>(b::val(in.finsaison)), code, in.numenvoi);
        const std::vector<std::string> head = fileHeading(in, code);
        for (std::size_t i = 0; i < head.size(); ++i) {
            // The two date lines go into the file at their own length, 2 + 14 x 4 = 58 characters;
            // the other lines are filled up to the file's width.
            out.fileLines.push_back(i == 4 || i == 5 ? head[i] : padded(head[i]));
        }
    }

    lines.push_back(boxLine(1));
    // The 33 blanks span the area to the right of the columns, which on a player line holds 19
    // characters for the name part, 7 for the licence, 2 blanks, 4 for the total and 1 blank. The
    // title, totals and pairs rows fill the same 33.
    lines.push_back(sheetLine(columnsLine(in, dayPart) + std::string(33, ' ') + sep));
    lines.push_back(
        sheetLine(columnsLine(in, monthPart) + "   NOMS" + std::string(12, ' ') + "N\xF8 FFB  CUMUL " + sep));
    lines.push_back(boxLine(2));

    Totals totals;
    // When committee, district and club are all zeros, the player's total in the file takes 6
    // characters instead of 4.
    const bool codeIsZero = b::val(code) == 0;
    for (const SheetPlayer& player : in.players) {
        // These players are passed over before playerLines, so their points enter neither the
        // column totals nor the unattributed sum. The number of pairs is not changed by this.
        if (b::val(player.licence) < 1 && in.avecnonaffilies == "N") {
            continue;
        }
        std::string sheet;
        std::string file;
        if (playerLines(in, player, codeIsZero, totals, sheet, file)) {
            lines.push_back(sheetLine(sheet));
            if (in.withFile) {
                out.fileLines.push_back(padded(file));
            }
        }
    }
    totalsLines(in, totals, lines);

    if (in.withFile) {
        std::string kinds = "   ";
        std::string pairs;
        for (int k = 1; k <= sheetColumns; ++k) {
            const SheetColumn& column = in.columns[static_cast<std::size_t>(k)];
            // The kind is shown for a column with pairs alone, and is cut or filled to 4
            // characters, the same step as the pairs below it: two blanks and two digits.
            std::string kind = column.pairs > 0 ? b::left(column.kind, 4) : std::string();
            kind.resize(4, ' ');
            kinds += kind;
            pairs += "  " + b::formatNumber(column.pairs, "00");
        }
        out.fileLines.push_back(padded(kinds));
        out.fileLines.push_back(padded(pairs));
        // The total of points comes from the same sum as the sheet's totals row, so the two agree.
        out.fileLines.push_back(padded("TOTAL PAIRES :" + rightAlign(b::right(std::to_string(in.totalpaires), 3), 4)
                                       + "    TOTAL P.E.:" + rightAlign(std::to_string(totals.grand), 5)));
    }
    lines.push_back(sheetLine(columnsLine(in, pairsPart) + " NOMBRE DE PAIRES" + "   TOTAL   "
                              + rightAlign(std::to_string(in.totalpaires), 4) + " " + sep));
    lines.push_back(boxLine(3));
    // writeSheet turns this empty text into a line feed after the closing box.
    lines.push_back(std::string());
    out.unattributed = totals.unattributed;
    // The unattributed points are told on the screen alone. Any other destination gets the
    // "enddoc" line in their place, and the caller can still read the sum from the output.
    if (in.toScreen) {
        lines.push_back(sheetLine(cp1252(" Points non attribués  ") + b::str(totals.unattributed)
                                  + cp1252("           (Ne figure pas sur la feuille imprimée)")));
        lines.push_back(sheetLine(""));
    } else {
        lines.push_back(sheetLine("enddoc"));
    }
    return out;
}

} // namespace gestionpoints
