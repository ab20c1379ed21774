#include "core/reports/screenprint.h"

#include "core/reports/reportfailure.h"

#include "platform/print/printer.h"
#include "platform/ui/screen.h"

namespace divers {

void printScreenImage(const platform::ui::Form& form)
{
    const platform::ui::Pixels pixels = platform::ui::formPixels(form);
    platform::print::Image image{pixels.width, pixels.height, pixels.argb, false};
    platform::print::Printer& printer = platform::print::printer();
    printer.printImage(image, 0, 0);
    if (platform::Status sent = printer.endDoc(); !sent) {
        reportFailure("IMPRESSION IMPOSSIBLE", sent.error());
    }
}

} // namespace divers
