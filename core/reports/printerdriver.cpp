#include "core/reports/printerdriver.h"

#include "core/reports/reportfailure.h"
#include "core/reports/spool.h"

#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/files/fileops.h"
#include "platform/print/printer.h"
#include "platform/text/codepage.h"

#include <algorithm>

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

// One sheet of the spool: the lines printed between two "newpage".
struct Sheet
{
    std::vector<const std::string*> lines;
    bool newPageAfter = false;
};

bool isHeading(const std::string& line)
{
    return line.starts_with(headingMark);
}

// The spool cut into sheets: help lines outside the rubric left out,
// nothing after "enddoc".
std::vector<Sheet> sheetsOf(const std::vector<std::string>& lines, const PrintJob& job)
{
    std::vector<Sheet> sheets(1);
    HelpRubricFilter filter(job.rubric);
    for (const std::string& line : lines) {
        if (job.helpFile && !filter.accepts(line) && !job.wholeHelp)
            continue;
        const std::string command = isHeading(line) ? std::string() : platform::basic::trim(line);
        if (command == "enddoc")
            break;
        if (command == "newpage") {
            sheets.back().newPageAfter = true;
            sheets.emplace_back();
            continue;
        }
        sheets.back().lines.push_back(&line);
    }
    return sheets;
}

// A sheet's lines may close up to half the font's line height; a longer
// sheet goes on to the next page at the full height.
constexpr double leastPitch = 0.5;
// Keeps the last line clear of the page's end despite rounding, in twips.
constexpr double pitchSlack = 1;

// The part of each line's height the sheet's lines move down by, so that
// they all stand on the paper from the current position: 1 when they fit.
double pitchForSheet(Printer& printer, const Sheet& sheet, int width)
{
    double total = 0;
    double tallest = 0;
    double last = 0;
    for (const std::string* line : sheet.lines) {
        printer.setFontSize(isHeading(*line) ? headingSize : fontSizeForWidth(width));
        last = printer.textHeight();
        total += last;
        tallest = std::max(tallest, last);
    }
    const double room = printer.scaleHeight() - printer.currentY();
    if (total <= room || total <= last)
        return 1;
    const double pitch = (room - tallest - pitchSlack) / (total - last);
    return pitch >= leastPitch ? pitch : 1;
}

// One line of the spool at the current position: a heading large, any
// other line in columns.
void printSpoolLine(Printer& printer, const std::string& line, const PrintJob& job, double fontScale = 1)
{
    printer.setFontSize(fontSizeForWidth(job.largeurpage) * fontScale);
    if (isHeading(line)) {
        printer.setFontSize(headingSize);
        printPiece(printer, readableLine(std::string_view(line).substr(headingMark.size())));
        printer.printLine();
    } else {
        printColumns(printer, line, job);
    }
}

// Where a line of a label sheet stands: the row of labels it belongs to
// (from 0) and its place among that row's lines (from 0). The lines above
// the first row (the sheet's number) stand from the top of the first row's
// frame, as that row's own lines do.
struct LabelPlace
{
    int row = 0;
    int line = 0;
};

LabelPlace labelPlace(const std::vector<int>& rowLines, int index)
{
    LabelPlace place{0, index};
    for (std::size_t r = 0; r < rowLines.size(); ++r) {
        if (rowLines[r] <= index)
            place = {static_cast<int>(r), index - rowLines[r]};
    }
    return place;
}

bool isBlank(const std::string& line)
{
    return platform::basic::trim(line).empty();
}

// Whether a line of a label sheet is one a label's text may take: each row
// ends with two blank lines that only make room.
bool labelTextLine(const std::vector<int>& rowLines, std::size_t lineCount, const LabelPlace& place, int index)
{
    const std::size_t next = static_cast<std::size_t>(place.row) + 1;
    const int rowEnd = next < rowLines.size() ? rowLines[next] : static_cast<int>(lineCount);
    return place.line > 0 && index < rowEnd - 2;
}

// The line pitch on a label sheet, in twips: the font's line height, closed
// up (to half of it at most) when a row's lines would run past the page's
// end from the top of their frame. It comes from the sheet's layout, the
// same on every sheet, not from the labels it holds: a last sheet partly
// filled has its rows where a full sheet has them.
double labelPitch(Printer& printer, const Sheet& sheet, const PrintJob& job, double frameHeight)
{
    printer.setFontSize(fontSizeForWidth(job.largeurpage));
    const double height = printer.textHeight();
    const double room = printer.scaleHeight() - printer.currentY();
    double pitch = height;
    for (std::size_t i = 0; i < sheet.lines.size(); ++i) {
        const LabelPlace place = labelPlace(job.labelRowLines, static_cast<int>(i));
        if (!labelTextLine(job.labelRowLines, sheet.lines.size(), place, static_cast<int>(i)))
            continue;
        const double fits = (room - height - pitchSlack - place.row * frameHeight) / place.line;
        pitch = std::min(pitch, fits);
    }
    return pitch >= leastPitch * height ? pitch : height;
}

// A sheet of address labels: each row of labels in a frame one label high
// (the paper's height shared by the rows) from the sheet's top, so that
// every row lands on its labels whatever the shifts before it; a row's shift
// moves it by whole lines inside its frame. Blank lines only make room. When
// the lines close up below the font's height, the text takes the size that
// fits, so that a label's lines never run into each other.
void printLabelSheet(Printer& printer, const Sheet& sheet, const PrintJob& job)
{
    const double top = printer.currentY();
    const double frameHeight = printer.height() / static_cast<double>(job.labelRowLines.size());
    const double pitch = labelPitch(printer, sheet, job, frameHeight);
    printer.setFontSize(fontSizeForWidth(job.largeurpage));
    const double height = printer.textHeight();
    const double fontScale = pitch < height && height > 0 ? pitch / height : 1;
    for (std::size_t i = 0; i < sheet.lines.size(); ++i) {
        if (isBlank(*sheet.lines[i]))
            continue;
        const LabelPlace place = labelPlace(job.labelRowLines, static_cast<int>(i));
        printer.setCurrentY(top + place.row * frameHeight + place.line * pitch);
        printSpoolLine(printer, *sheet.lines[i], job, fontScale);
    }
}

// A sheet of any other report: line after line, the pitch closed up when
// its lines would run past the page's end.
void printSheet(Printer& printer, const Sheet& sheet, const PrintJob& job)
{
    const double pitch = pitchForSheet(printer, sheet, job.largeurpage);
    for (const std::string* line : sheet.lines) {
        const double top = printer.currentY();
        printSpoolLine(printer, *line, job);
        if (pitch < 1)
            printer.setCurrentY(top + (printer.currentY() - top) * pitch);
    }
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
    // A sheet of the spool is a sheet of paper: when its lines would run
    // past the page's end, the line pitch closes up (the columns stay).
    const bool labels = !job.labelRowLines.empty() && !job.helpFile;
    for (const Sheet& sheet : sheetsOf(lines, job)) {
        const int firstPage = printer.page();
        if (labels)
            printLabelSheet(printer, sheet, job);
        else
            printSheet(printer, sheet, job);
        // A sheet too long for one page broke by itself: its "newpage"
        // adds no page.
        if (sheet.newPageAfter && printer.page() == firstPage)
            printer.newPage();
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
    job.labelRowLines = s.labelRowLines;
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
