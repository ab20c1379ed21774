#include "transfer/minitel/min.h"

#include "core/reports/reportfailure.h"
#include "transfer/statement/royalty.h"

#include "platform/files/numberedfile.h"
#include "platform/print/printer.h"

// The terminal's screen copies: each copy appended to "copecran", the copies
// printed, and the royalty statement printed from them at the session's end.
namespace {

namespace files = platform::files;

const std::string marge(20, ' ');

} // namespace

void min::copyecran()
{
    files::NumberedFile& copie = files::fileTable()[fileCopie];
    for (const std::string& line : minitel::copyLines(m_ecran)) {
        (void)copie.printLine(line); // a copy not kept is missing from the printout, which tells its own failure
    }
}

std::vector<std::string> min::readCopies()
{
    files::NumberedFile& copie = files::fileTable()[fileCopie];
    copie.close();
    std::vector<std::string> lines;
    if (copie.open(copecran, files::OpenMode::Input)) {
        for (auto line = copie.lineInput(); line; line = copie.lineInput()) {
            lines.push_back(line.value());
        }
    }
    copie.close();
    return lines;
}

platform::Status min::imprim()
{
    files::NumberedFile& copie = files::fileTable()[fileCopie];
    const std::vector<std::string> lines = readCopies();
    platform::print::Printer& printer = platform::print::printer();
    printer.setFontName("courier new");
    printer.setFontSize(12);
    for (const std::string& line : lines) {
        printer.printLine(marge + line);
    }
    const platform::Status printed = printer.endDoc();
    // Printed copies are done with; those of a failed print stay for F9 and F3.
    // Unopened, the next copies are not kept: the print that needs them tells.
    (void)copie.open(copecran, printed ? files::OpenMode::Output : files::OpenMode::Append, files::Privacy::OwnerOnly);
    if (!printed) {
        divers::reportFailure("IMPRESSION IMPOSSIBLE", printed.error());
    }
    return printed;
}

void min::printStatement()
{
    copyecran();
    if (const platform::Status printed = minitel::factureqelu(readCopies()); !printed)
        divers::reportFailure("IMPRESSION IMPOSSIBLE", printed.error());
    endSession();
    leave();
}
