#include "core/reports/printerdriver.h"

#include "core/reports/reportfailure.h"
#include "core/reports/spool.h"

#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/files/fileops.h"
#include "platform/print/printer.h"
#include "platform/text/codepage.h"

namespace divers {

namespace {

using platform::Status;
using platform::print::Printer;

constexpr std::string_view headingMark = "$$$";
constexpr double headingSize = 16;
// The 91-column layout spreads the line over the page less this margin.
constexpr double wideLayoutMargin = 550;

double fontSizeForWidth(int width)
{
    return width == 91 ? 11 : 12;
}

void setUpPrinter(Printer& printer, int width)
{
    printer.killDoc();
    printer.setFontName("courier new");
    printer.setOrientation(platform::print::Orientation::Portrait);
    if (width == 107) {
        printer.setFontSize(12);
        printer.setOrientation(platform::print::Orientation::Landscape);
    }
    printer.setFontBold(false);
    printer.setCharSet(platform::print::charSetOem);
}

void setCharSetFor(Printer& printer, char byte)
{
    const bool box = platform::text::isOemBoxByte(static_cast<unsigned char>(byte));
    printer.setCharSet(box ? platform::print::charSetOem : platform::print::charSetWindows);
}

// Prints a text as one piece at the current position, each byte in its
// character set.
void printPiece(Printer& printer, std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        setCharSetFor(printer, text[i]);
        printer.printText(text.substr(i, 1));
    }
}

// A help header (a line starting with a digit 0 to 3) is underlined after
// its number.
bool isHelpHeader(std::string_view line)
{
    return !line.empty() && line[0] >= '0' && line[0] <= '3';
}

void printColumns(Printer& printer, std::string_view spoolLine, const PrintJob& job)
{
    const std::string shown = readableLine(spoolLine);
    const std::string_view line = shown;
    const std::size_t count = std::min(line.size(), static_cast<std::size_t>(job.largeurpage));
    if (job.largeurpage == 91) {
        const double step = (printer.scaleWidth() - wideLayoutMargin) / 91;
        for (std::size_t i = 0; i < count; ++i) {
            setCharSetFor(printer, line[i]);
            printer.setCurrentX(step * static_cast<double>(i));
            printer.printText(line.substr(i, 1));
        }
    } else if (job.largeurpage == 80 || job.largeurpage == 107) {
        const bool header = job.helpFile && isHelpHeader(line);
        for (std::size_t i = 0; i < count; ++i) {
            printer.setFontUnderline(header && i >= 3);
            setCharSetFor(printer, line[i]);
            printer.tab(static_cast<int>(i) + 1);
            printer.printText(line.substr(i, 1));
        }
    }
    printer.setFontUnderline(false);
    printer.printLine();
}

} // namespace

std::vector<std::string> splitLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(bytes.substr(start));
            break;
        }
        lines.emplace_back(bytes.substr(start, end - start));
        start = end + 1;
        if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
    return lines;
}

int helpLineNumber(std::string_view line)
{
    return platform::basic::cint(platform::basic::val(platform::basic::left(line, 2)));
}

HelpRubricFilter::HelpRubricFilter(int rubric)
    : m_rubric(rubric)
{
}

bool HelpRubricFilter::accepts(std::string_view line)
{
    const int number = helpLineNumber(line);
    if (number == m_rubric)
        ++m_rubricLines;
    else if (number == m_rubric + 1)
        ++m_nextRubricLines;
    // Once the next rubric's header is met the rubric is over, even if a
    // later line happens to start with its number.
    return m_rubricLines >= 2 && m_nextRubricLines < 2;
}

Status printLines(Printer& printer, const std::vector<std::string>& lines, const PrintJob& job)
{
    if (!job.printerReady)
        setUpPrinter(printer, job.largeurpage);
    HelpRubricFilter filter(job.rubric);
    int pageAtLastNewPage = 1;
    bool automaticBreak = false;
    for (const std::string& line : lines) {
        if (job.helpFile && !filter.accepts(line) && !job.wholeHelp)
            continue;
        printer.setFontSize(fontSizeForWidth(job.largeurpage));
        if (line.starts_with(headingMark)) {
            printer.setFontSize(headingSize);
            printPiece(printer, readableLine(std::string_view(line).substr(headingMark.size())));
            printer.printLine();
            continue;
        }
        const std::string command = platform::basic::trim(line);
        if (command == "enddoc")
            break;
        if (printer.page() > pageAtLastNewPage)
            automaticBreak = true;
        if (command == "newpage") {
            if (!automaticBreak)
                printer.newPage();
            pageAtLastNewPage = printer.page();
            automaticBreak = false;
            continue;
        }
        printColumns(printer, line, job);
    }
    return printer.endDoc();
}

Status imprimante()
{
    state::Spool& s = state::spool;
    state::PromptExchange& prompt = state::echangeprompt;
    prompt.lettre.clear();
    PrintJob job;
    job.helpFile = s.fichiervisu == "aide";
    job.largeurpage = s.largeurpage;
    job.rubric = prompt.ligneprompt;
    job.wholeHelp = prompt.impressionaide == 1;
    job.printerReady = s.imprimantepreparee == 1;
    // The caller's prompt table is gone once printing is over: it builds it
    // again.
    prompt.reaffiche = 1;
    s.imprimantepreparee = 0;
    fermeaffich();

    platform::print::Printer& printer = platform::print::printer();
    const platform::Result<std::string> text = platform::files::readWholeFile(s.fichiervisu);
    Status status;
    if (!text.ok()) {
        printer.killDoc();
        status = text.error();
    } else {
        status = printLines(printer, splitLines(text.value()), job);
    }
    if (!status.ok())
        reportFailure("IMPRESSION IMPOSSIBLE", status.error());
    return status;
}

} // namespace divers
