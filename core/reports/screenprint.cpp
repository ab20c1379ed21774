/*
 * Copies a form's pixels into an image, prints it at position 0, 0 and ends the document at once,
 * so each call makes a print job of its own.
 */
#include "core/reports/screenprint.h"

#include "core/reports/reportfailure.h"

#include "platform/print/printer.h"
#include "platform/ui/screen.h"

namespace divers {

void printScreen(const platform::ui::Form& form)
{
    const platform::ui::Pixels shown = platform::ui::formPixels(form);
    platform::print::Image image;
    image.width = shown.width;
    image.height = shown.height;
    image.pixels = shown.argb;
    platform::print::Printer& printer = platform::print::printer();
    printer.printImage(image, 0, 0);
    // This status alone decides whether a message appears.
    if (const platform::Status printed = printer.endDoc(); !printed) {
        reportFailure("IMPRESSION IMPOSSIBLE", printed.error());
    }
}

} // namespace divers
