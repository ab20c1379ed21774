#include "core/reports/help.h"

#include "core/reports/helpfile.h"
#include "core/reports/reportfailure.h"
#include "core/reports/spool.h"
#include "core/reports/viewerpages.h"

#include "platform/files/fileops.h"

namespace divers {

namespace {

constexpr int keyEscape = 27;

HelpMenuScreen& installedScreen()
{
    static HelpMenuScreen screen;
    return screen;
}

void endHelp()
{
    state::spool.fichiervisu = "affich";
    state::echangeprompt.reaffiche = 1;
}

} // namespace

void setHelpMenuScreen(HelpMenuScreen screen)
{
    installedScreen() = std::move(screen);
}

HelpMenu helpMenu(const std::string& helpBytes, int startLine)
{
    HelpMenu menu;
    const HelpContents contents = readHelpContents(helpBytes);
    for (const std::string& title : contents.titles)
        menu.prompts.push_back(title + ":::");
    menu.titre = helpMenuTitle;
    menu.lignebas = helpMenuBottomLine;
    menu.startLine = startLine;
    return menu;
}

void aide()
{
    state::Spool& s = state::spool;
    state::PromptExchange& prompt = state::echangeprompt;
    if (!installedScreen()) {
        reportFailure("FONCTION NON DISPONIBLE", platform::Error{});
        endHelp();
        return;
    }
    // A data folder without its help file gets the one shipped with the
    // program; a failure leaves the list empty, as for a missing file.
    installHelpFile();
    // Each pass shows the list; reading a rubric comes back to it, printing
    // or Esc ends the help.
    for (;;) {
        fermeaffich();
        const std::string bytes = platform::files::readWholeFile(helpFileName).valueOr(std::string());
        s.rubriqueaide = readHelpContents(bytes).textsPosition;
        installedScreen()(helpMenu(bytes, prompt.ligneprompt));
        if (prompt.touche == keyEscape) {
            endHelp();
            return;
        }
        s.largeurpage = 80;
        s.fichiervisu = std::string(helpFileName);
        ouvreaffich();
        const bool printing = s.destination == "impri";
        sortie();
        endHelp();
        if (printing)
            return;
    }
}

} // namespace divers
