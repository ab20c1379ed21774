/*
 * Turns rows copied from a screen into a printed statement of minutes and the amount due.
 * copyLines reduces a screen to text, and buildStatement parses each copied line, lists it and
 * adds it to the total. These steps work on their arguments alone; factureqelu supplies the club
 * name, date and rate from shared state, the clock and the options, then prints the result.
 */
#include "transfer/statement/royalty.h"

#include "core/options/optionfields.h"
#include "core/options/optionsfile.h"
#include "shell/startup.h"

#include "platform/basic/clock.h"
#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/print/printer.h"

using namespace platform::basic::literals;

namespace minitel {

namespace {

// The minutes of the line that names the kiosk, not a count of minutes.
constexpr double kioskNumber = 3615;
constexpr int textColumn = 20;
constexpr int numberColumn = 30;

StatementLine at(std::string text)
{
    return {{textColumn, std::move(text)}};
}

// DD/MM/YYYY as MM-DD-YYYY.
std::string monthFirst(const std::string& date)
{
    // A shorter text is returned unchanged, which keeps the substr calls within range.
    // "05/03/2024" becomes "03-05-2024".
    if (date.size() < 10)
        return date;
    return date.substr(3, 2) + "-" + date.substr(0, 2) + "-" + date.substr(6, 4);
}

} // namespace

std::vector<std::string> copyLines(const ecranminitel& screen)
{
    std::vector<std::string> lines;
    for (int row = 1; row <= screenRows; ++row) {
        std::string line;
        for (int column = 1; column <= screenColumns; ++column) {
            const DisplayCell& cell = screen.display(row, column);
            // A rejected cell adds nothing, not even a blank, so later characters move left and an
            // index in the line is not a screen column.
            if (cell.set != charset::g1 && cell.glyph >= 32 && cell.glyph <= 122)
                line += static_cast<char>(cell.glyph);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

ServiceMinutes parseCopyLine(const std::string& line)
{
    ServiceMinutes m;
    bool spaceMet = false;
    for (const char c : line) {
        if (!spaceMet) {
            // The first space falls through and goes into the number too. "CHAT 12 mn" gives the
            // name "CHAT ", the number " 12" and 12 minutes; a line with no space leaves the
            // number empty.
            m.name += c;
            spaceMet = c == ' ';
            if (!spaceMet)
                continue;
        }
        // Blanks ahead of the figure do not end it, since the value is still zero there.
        if (c == ' ' && platform::basic::val(m.number) > 0)
            break;
        m.number += c;
    }
    m.minutes = platform::basic::val(m.number);
    return m;
}

Statement buildStatement(const std::vector<std::string>& copy, const std::string& nomclub, const std::string& date,
                         double rate)
{
    Statement s;
    s.lines = {{}, at("Club de " + nomclub), {}, at("Relevé du : "_cp1252 + monthFirst(date)), {}};
    for (const std::string& text : copy) {
        ServiceMinutes m = parseCopyLine(text);
        if (m.minutes > 0)
            s.lines.push_back({{textColumn, m.name}, {numberColumn, m.number}});
        // Tested after the line has been listed: it is printed with its number, followed by an
        // empty line, and zeroed so that 3615 never enters the total.
        if (m.minutes == kioskNumber) {
            s.lines.emplace_back();
            m.minutes = 0;
        }
        if (m.minutes > 0)
            s.totalMinutes += m.minutes;
    }
    // The total is a double, so part hours count: 90 minutes at a rate of 2.5 make 3.75, cut to 3.
    s.amount = static_cast<int>(platform::basic::intFloor(s.totalMinutes / 60 * rate));
    s.lines.emplace_back();
    s.lines.push_back(at("Total du temps de communication " + platform::basic::str(s.totalMinutes) + " mn"));
    s.lines.emplace_back();
    s.lines.push_back(at("Reversement correspondant : " + platform::basic::str(s.amount) + " Euro"));
    return s;
}

platform::Status factureqelu(const std::vector<std::string>& copy)
{
    const Statement s = buildStatement(copy, state::demarrage.nomclub, platform::basic::dateText(),
                                       options::readSingle(options::field::reversement));
    platform::print::Printer& printer = platform::print::printer();
    printer.setFontName("courier new");
    printer.setFontSize(12);
    // An empty line has no texts to place, so only the line feed is sent.
    for (const StatementLine& line : s.lines) {
        for (const auto& [column, text] : line) {
            printer.tab(column);
            printer.printText(text);
        }
        printer.printLine();
    }
    return printer.endDoc();
}

} // namespace minitel
