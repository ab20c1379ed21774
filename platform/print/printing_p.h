#pragma once

// Private to platform/print: what goes through Qt's PrintSupport module (a
// document drawn on a printer or into a PDF, a printer's paper, the printer
// set-up dialog) is a loadable library of its own (printingqt.cpp), loaded
// the first time it is needed, so that a start of the program, and a run
// that prints only to the spool or the screen, never loads that module.

#include "platform/basic/result.h"
#include "platform/print/printerfont_p.h"
#include "platform/print/render_p.h"

#include <QFont>
#include <QPageLayout>
#include <QString>

#include <vector>

namespace platform::print::detail {

// The program's font for a choice (qtFont), handed to the library, which
// holds none of platform's own code.
using FontMaker = QFont (*)(const FontChoice& choice);

struct PrintApi
{
    Status (*renderPdf)(const std::vector<PrintedPage>& pages, const OutputTarget& target, int documentNumber,
                        FontMaker font);
    Status (*renderPrinter)(const std::vector<PrintedPage>& pages, const OutputTarget& target, FontMaker font);
    // The printer's paper and margins, portrait; false when there is no such
    // printer (the default one for an empty name).
    bool (*printerLayout)(const QString& printerName, QPageLayout& layout);
    // The dialog over a system printer target (see runSetupDialog).
    Status (*setupDialog)(OutputTarget& target);
};

// The file of the loadable library and its entry point, which returns the
// library's PrintApi.
inline constexpr const char* printLibraryFile = "libplatform_printing.so";
inline constexpr const char* printLibraryEntry = "bridgeclubPrintApi";

} // namespace platform::print::detail
