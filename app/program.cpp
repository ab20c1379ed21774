#include "app/program.h"

#include "app/wiring.h"
#include "core/prompt/genemenu.h"
#include "core/prompt/toiledefond.h"
#include "platform/system/instance.h"
#include "platform/ui/screen.h"

namespace app {

namespace {

void showBackdrop()
{
    toiledefondForm().show();
}

StartupProcedure startup = showBackdrop;

} // namespace

void setStartup(StartupProcedure procedure)
{
    startup = procedure ? procedure : showBackdrop;
}

void runStartup()
{
    // The screens that lower layers open are reachable before any screen shows.
    divers::usePromptScreenForHelp();
    fillEntryPoints();
    startup();
}

int runProgram(int& argc, char** argv)
{
    // A second copy ends at once, before anything is shown, read or written.
    if (platform::system::anotherInstanceRunning()) {
        return 0;
    }
    platform::ui::UiOptions options;
    platform::ui::startUi(argc, argv, options);
    platform::ui::setEndHandler([](int) { closeFilesAtEnd(); });
    wireProgram();
    runStartup();
    return platform::ui::runEventLoop();
}

} // namespace app
