#include "core/reports/help.h"

#include "core/reports/helpfile.h"
#include "core/reports/reportfailure.h"
#include "core/reports/spool.h"
#include "core/reports/viewerpages.h"

#include "platform/files/fileops.h"

#include <cstdint>
#include <optional>
#include <utility>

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

// The help file's bytes; nothing when it cannot be shown, which the
// director is then told: missing or unreadable (a folder, no permission),
// too large to be a help file (it would hold the screen for minutes), or
// without a single title.
std::optional<std::string> shownHelpFile()
{
    namespace files = platform::files;
    const std::string name(helpFileName);
    const platform::Result<std::int64_t> length = files::fileLength(name);
    if (length && length.value() > maxHelpFileBytes) {
        reportText("LE FICHIER D'AIDE " + name + " EST TROP GRAND POUR ETRE UN FICHIER D'AIDE");
        return std::nullopt;
    }
    platform::Result<std::string> bytes = files::readWholeFile(name);
    if (!bytes) {
        const bool missing = bytes.error().code == platform::Error::Code::NotFound;
        reportFailure(missing ? "LE FICHIER D'AIDE EST ABSENT" : "LE FICHIER D'AIDE EST ILLISIBLE", bytes.error());
        return std::nullopt;
    }
    if (readHelpContents(bytes.value()).titles.empty()) {
        reportText("LE FICHIER D'AIDE " + name + " EST VIDE");
        return std::nullopt;
    }
    return std::move(bytes).value();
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
    // program; a failure is told as the missing file it leaves.
    (void)installHelpFile();
    // Each pass shows the list; reading a rubric comes back to it, printing
    // or Esc ends the help.
    for (;;) {
        fermeaffich();
        const std::optional<std::string> bytes = shownHelpFile();
        if (!bytes) {
            endHelp();
            return;
        }
        s.rubriqueaide = readHelpContents(*bytes).textsPosition;
        installedScreen()(helpMenu(*bytes, prompt.ligneprompt));
        if (prompt.touche == keyEscape) {
            endHelp();
            return;
        }
        s.largeurpage = 80;
        s.fichiervisu = std::string(helpFileName);
        // Only the destination matters here: the help is shown and printed
        // from its own file, never from the spool.
        (void)ouvreaffich();
        const bool printing = s.destination == "impri";
        sortie();
        endHelp();
        if (printing)
            return;
    }
}

} // namespace divers
