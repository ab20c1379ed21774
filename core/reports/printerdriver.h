#pragma once

#include "platform/basic/result.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::print {
class Printer;
}

// The printer driver: prints the spool, or a rubric or the whole of the help
// file, character by character at fixed columns in a fixed-pitch font. Box
// bytes print from the OEM character set, letters from the Windows set.
// "newpage" starts a page (unless the printer just broke one by itself),
// "enddoc" ends the document, a "$$$" line prints large.
namespace divers {

// The lines of a text file: CRLF, LF or CR ends; a last line without an
// end counts, an end at the very end adds no empty line.
std::vector<std::string> splitLines(std::string_view bytes);

// What to print and how.
struct PrintJob
{
    bool helpFile = false;     // the help file "aide": rubric selection and underlined headers
    int largeurpage = 80;      // 80, 91 or 107 columns
    int rubric = 0;            // the help rubric to print
    bool wholeHelp = false;    // print the whole help file
    bool printerReady = false; // the caller set up the printer and printed a header already
    // On a sheet of address labels, the first line of each row of labels
    // among the lines of its spool page, counted from 0; empty for any other
    // report. The rows then share the paper's height, one label high each.
    std::vector<int> labelRowLines;
};

// Prints the lines and ends the document. The error of a printer that
// could not print (none installed, a failure while sending) comes back.
platform::Status printLines(platform::print::Printer& printer, const std::vector<std::string>& lines,
                            const PrintJob& job);

// Whether a help line is printed for a rubric, line by line: from the
// rubric's header in the texts (the second line numbered like it, the first
// being its title in the list) up to the header of the next rubric.
class HelpRubricFilter
{
public:
    explicit HelpRubricFilter(int rubric);
    bool accepts(std::string_view line);

private:
    int m_rubric;
    int m_rubricLines = 0;
    int m_nextRubricLines = 0;
};

// The leading number of a help line's first two characters ("07" and "7 "
// both read 7).
int helpLineNumber(std::string_view line);

// The driver over the shared state: prints `fichiervisu` ("affich" or
// "aide") on the program's printer. A failure is shown in a message box
// and returned.
platform::Status imprimante();

} // namespace divers
