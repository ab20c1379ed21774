/*
 * Works out what the viewer shows without drawing anything. A key or wheel event only records a
 * step in ViewerPages; the next call to nextPage turns that step, with the last line read and the
 * number of lines shown, into the new page. viewerLinePieces then splits each line into pieces
 * that share a character set and style. readHelpContents separately cuts the help file into its
 * title list and its texts.
 */
#include "core/reports/viewerpages.h"

#include "core/reports/printerdriver.h"
#include "core/reports/spool.h"

#include "platform/basic/strings.h"

#include <algorithm>

namespace divers {

namespace {

constexpr int codeEscape = 27;
constexpr int codePageUp = 33;
constexpr int codePageDown = 34;
constexpr int codeUp = 38;
constexpr int codeDown = 40;
constexpr int codeF9 = 120;
constexpr int pageStep = 30;
constexpr int maxHelpTitles = 30;
// A help header is underlined from its 4th character up to this column.
constexpr int helpUnderlineEnd = 78;

constexpr unsigned char verticalBar = 179;

bool isBoxLine(std::string_view line)
{
    return line.find_first_of("\xDA\xC3\xC0") != std::string_view::npos;
}

} // namespace

ViewerPages::ViewerPages(std::vector<std::string> lines, int rubric)
    : m_lines(std::move(lines))
    , m_rubric(rubric)
    , m_headerMet(rubric <= 0)
{
}

std::vector<int> ViewerPages::nextPage()
{
    const int count = lineCount();
    int s = m_lastRead - m_step - m_shown;
    // The limit count - 1 leaves at least the last line to show. The outer max must come last: an
    // empty file gives min(s, -1), which it brings back to 0, and the loop does not run.
    s = std::max(0, std::min(s, count - 1));
    m_shown = 0;
    std::vector<int> page;
    while (s + 1 <= count && m_shown < viewerLinesPerPage) {
        ++s;
        if (!m_headerMet) {
            if (helpLineNumber(line(s)) != m_rubric)
                continue;
            // The search happens once; later pages may go back to lines before the rubric.
            m_headerMet = true;
        }
        page.push_back(s);
        ++m_shown;
    }
    m_lastRead = s;
    return page;
}

ViewerAction ViewerPages::keyDown(int keyCode)
{
    switch (keyCode) {
    case codeEscape:
        return ViewerAction::Leave;
    case codePageUp:
        m_step = pageStep;
        break;
    case codePageDown:
        m_step = -pageStep;
        break;
    case codeUp:
        m_step = 1;
        break;
    case codeDown:
        m_step = -1;
        break;
    case codeF9:
        return ViewerAction::OpenExternally;
    default:
        break;
    }
    return ViewerAction::Redraw;
}

ViewerAction ViewerPages::wheel(int direction)
{
    return keyDown(direction > 0 ? codeDown : codeUp);
}

std::vector<ViewerPiece> viewerLinePieces(std::string_view line, bool helpFile)
{
    bool heading = false;
    // The mark is removed before the line is classified, so a marked help header is still
    // recognised by its digit.
    if (line.starts_with("$$$")) {
        line.remove_prefix(3);
        heading = true;
    }
    std::vector<ViewerPiece> pieces;
    if (helpFile) {
        if (!line.empty() && line[0] >= '0' && line[0] <= '3') {
            pieces.push_back({std::string(line.substr(0, 3)), 0, false, false, heading});
            // The number keeps its three columns without underline; 78 - 3 = 75 characters from
            // the fourth on end at column 78.
            if (line.size() > 3)
                pieces.push_back({platform::basic::mid(line, 4, helpUnderlineEnd - 3), 3, false, true, heading});
        } else {
            pieces.push_back({std::string(line), 0, false, false, heading});
        }
        return pieces;
    }
    if (isBoxLine(line)) {
        pieces.push_back({std::string(line), 0, true, false, heading});
        return pieces;
    }
    // The loop below indexes both copies by positions in the original line, so readableLine must
    // keep one byte for each byte.
    std::string letters = readableLine(line);
    std::string bars(line);
    bool hasBars = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (static_cast<unsigned char>(line[i]) == verticalBar) {
            letters[i] = ' ';
            hasBars = true;
        } else {
            bars[i] = ' ';
        }
    }
    pieces.push_back({letters, 0, false, false, heading});
    if (hasBars)
        pieces.push_back({bars, 0, true, false, heading});
    return pieces;
}

HelpContents readHelpContents(std::string_view bytes)
{
    HelpContents help;
    std::size_t start = 0;
    bool separatorMet = false;
    while (start < bytes.size() && !separatorMet) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        // CR LF counts as one line end. Otherwise the LF would begin an empty line, taken for the
        // separator after the first title.
        if (end != std::string_view::npos && bytes[end] == '\r' && next < bytes.size() && bytes[next] == '\n')
            ++next;
        const std::string_view line = bytes.substr(start, (end == std::string_view::npos ? bytes.size() : end) - start);
        if (platform::basic::trim(line).empty())
            separatorMet = true;
        else if (static_cast<int>(help.titles.size()) < maxHelpTitles)
            help.titles.emplace_back(line.substr(0, helpTitleColumns));
        start = next;
    }
    // With no separator, start is the file size: the position falls one past the last byte and no
    // text remains to split.
    help.textsPosition = static_cast<long long>(start) + 1;
    help.texts = splitLines(bytes.substr(std::min(start, bytes.size())));
    return help;
}

} // namespace divers
