#pragma once

#include <string>
#include <string_view>
#include <vector>

// The paging of the scrolling viewer, apart from its screen: which lines of
// a file a page shows, how the keys and the wheel move it, and how each line
// is drawn (character sets, underline, heading size).
namespace divers {

inline constexpr int viewerLinesPerPage = 35;

// What a key or mouse event asks of the viewer.
enum class ViewerAction
{
    Redraw,         // draw the page again with the current step
    Leave,          // close the viewer
    OpenExternally, // open the file with the desktop's text program
};

class ViewerPages
{
public:
    // The lines the viewer may show, numbered from 1. For help, `rubric` is
    // the rubric to open at: the lines before the first one numbered like it
    // are passed over on the first page. 0 opens at line 1.
    explicit ViewerPages(std::vector<std::string> lines, int rubric = 0);

    // The numbers of the lines of the next page: it starts `step` lines
    // before the page shown last (30 lines back for PgUp, 30 on for PgDn),
    // kept within the file.
    std::vector<int> nextPage();

    // Page keys move by 30 lines, arrows by 1; any other key repeats the
    // last move; Esc leaves; F9 opens the file outside.
    ViewerAction keyDown(int keyCode);
    // The wheel: +1 a notch down (as Down), -1 up (as Up).
    ViewerAction wheel(int direction);

    const std::vector<std::string>& lines() const { return m_lines; }
    const std::string& line(int number) const { return m_lines.at(static_cast<std::size_t>(number - 1)); }
    int lineCount() const { return static_cast<int>(m_lines.size()); }

private:
    std::vector<std::string> m_lines;
    int m_rubric = 0;
    bool m_headerMet = true;
    int m_lastRead = 0;
    int m_shown = 0;
    int m_step = 0;
};

// One piece of a line as the viewer draws it, from the line's left edge.
struct ViewerPiece
{
    std::string text; // single bytes
    int column = 0;   // 0-based column of its first byte
    bool oem = false; // drawn in the OEM character set
    bool underline = false;
    bool heading = false; // a "$$$" line: drawn large
};

// How a line is drawn. Help lines: a header (a line starting with a digit 0
// to 3) is underlined after its number, up to column 78. Report lines: a
// box line (holding byte 218, 195 or 192) is drawn whole in the OEM set; any
// other line is drawn twice at the same place, its letters in the Windows
// set with the vertical bars (179) blanked and the rank mark shown as "°",
// then the bars alone in the OEM set, so that both show right.
std::vector<ViewerPiece> viewerLinePieces(std::string_view line, bool helpFile);

// The columns of a help title that the help list shows; the rest of a
// longer line is left out.
inline constexpr std::size_t helpTitleColumns = 78;

// The help file "aide": its title list and where its rubric texts start.
struct HelpContents
{
    std::vector<std::string> titles; // at most 30, rubric 1 first, each cut to helpTitleColumns
    long long textsPosition = 1;     // byte position (from 1) after the separator line
    std::vector<std::string> texts;  // the lines from that position
};

// Reads the help file's bytes: titles up to the first blank or empty line
// (or the end of the file), the texts after it.
HelpContents readHelpContents(std::string_view bytes);

} // namespace divers
