/*
 * Runs the general options screen, where an accepted line is written to the options file at once,
 * with no final save. optionsgenerales loops over askPrompt; handleReturn either ends the screen
 * or passes the line to handleLine, whose Next value tells the loop whether to ask again, rebuild
 * the table, restart or leave. Cursor, key and answers travel through the shared
 * state::echangeprompt, which the message editor also refills. A failed write of an option is
 * reported and the screen stays open.
 */
#include "shell/options/optionsgenerales.h"

#include "core/options/optionsfile.h"
#include "core/players/clubfile.h"
#include "core/players/playerstate.h"
#include "core/prompt/promptloop.h"
#include "core/prompt/promptstate.h"
#include "core/reports/reportfailure.h"
#include "shell/options/floppybackup.h"
#include "shell/options/messagestv.h"
#include "shell/startup.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/files/fileops.h"
#include "platform/files/numberedfile.h"
#include "platform/ui/messagebox.h"

#include <algorithm>
#include <vector>

namespace divers {

namespace {

namespace basic = platform::basic;
namespace files = platform::files;
namespace ui = platform::ui;
namespace field = options::field;
using platform::basic::cp1252;
using namespace platform::basic::literals;

// The screen's lines.
enum Line
{
    // The values are line numbers of the prompt table, counted from 1, so their order must stay
    // that of the list in buildTable; a new line goes in both and in handleLine.
    ClubName = 1,
    ClubPrefix,
    Subtitle,
    Presidence,
    Organisation,
    MinitelCode,
    Backup,
    NonMemberPrice,
    MemberPrice,
    Centring,
    TvMessages,
    Rate,
    PhonePrefix,
    Sections,
    Shutdown,
};

constexpr int firstLine = Presidence;
constexpr int addressFileNumber = 2;
constexpr int clubFileNumber = 3;

constexpr std::string_view noDiskText = "PLACEZ LA DIQUETTE DANS LE LECTEUR ET APPUYEZ SUR Entrée"_cp1252;
constexpr char removeDiskText[] = "ENLEVER LA DISQUETTE ET APPUYER SUR UNE TOUCHE";
constexpr char backupFailedText[] = "SAUVEGARDE SUR DISQUETTE IMPOSSIBLE";
constexpr char badMinitelCodeText[] = "LE CODE MINITEL NE PREND QUE DES LETTRES ET DES CHIFFRES";

// Where the screen goes after one return of the prompt screen.
enum class Next
{
    Ask,     // the prompt screen again, as it stands
    Rebuild, // the table built afresh from the file
    Restart, // every file closed and the start-up run again
    Leave,   // back to the main menu
};

state::PromptExchange& prompt()
{
    return state::echangeprompt;
}

std::string trimmedText(const options::Field& f)
{
    return basic::trim(options::readText(f));
}

// Fills the prompt table from the options file, the cursor on `line`.
void buildTable(int line)
{
    const double rate = options::readSingle(field::reversement);
    const double nonMember = options::readSingle(field::prixnonabonne);
    // A stored price that is too small or too long to show appears as 0; the file keeps its value
    // until this line is entered.
    const double member = shownMemberPrice(options::readSingle(field::prixabonne));
    const int sections = principal::correctMaxSections(options::readInt(field::maxsections));
    const std::vector<std::string> lines = {
        "Nom du club::25:" + basic::rtrim(options::readText(field::nomclub)),
        "Prefixe nom du club::25:" + trimmedText(field::prefixeclub),
        cp1252("Sous titre sortie résultat::21:") + trimmedText(field::soustitre),
        "Presidence::19:" + trimmedText(field::presidence),
        "Organisation::19:" + trimmedText(field::organisation),
        "Code minitel du club::3:" + trimmedText(field::codeminitel),
        "Sauvegarde sur disquette::0: ",
        cp1252("Prix non abonné::5:") + basic::str(static_cast<float>(nonMember)),
        cp1252("Prix abonné::5:") + basic::str(static_cast<float>(member)),
        "Centrage des resultats:O/N:1:" + options::readText(field::centrage),
        cp1252("Edition messages télévisés::0:"),
        "Reversement QELU::4:" + basic::str(static_cast<float>(rate)),
        cp1252("Prefixe Téléphone: 0 à 9 ou N:1:") + options::readText(field::prefixe),
        "Nombre maximun de sections :5 ou 30:2:" + basic::str(sections),
        "Arret automatique du PC :O/N:1:" + options::readText(field::automaticShutdown),
    };
    state::PromptExchange& p = prompt();
    for (long k = 1; k <= p.prompts.upper(); ++k) {
        p.prompts(k).clear();
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        p.prompts(static_cast<long>(i) + 1) = lines[i];
    }
    p.titre = " OPTIONS GENERALES ";
    p.lignebas.clear();
    if (options::readText(field::connexionactive) == "N") {
        std::string entry = options::readText(field::nomconnexion);
        // storeSectionsOrPreset pads the entry to 15 characters, so an X with its 14 blanks shows
        // as X.
        std::erase(entry, ' ');
        p.lignebas = "CONNEXION INTERNET :" + entry;
    }
    p.ligneprompt = line;
}

// A write of the screen that fails is told; the screen goes on.
void told(const platform::Status& status)
{
    if (!status) {
        reportFailure("OPTION NON ENREGISTREE", status.error());
    }
}

Next storeText(const options::Field& f, const std::string& text)
{
    told(options::writeText(f, text));
    return Next::Ask;
}

Next storeMinitelCode()
{
    const std::string& code = prompt().reponse;
    // A refused code rebuilds the table, which puts the stored code back on the line.
    if (!isMinitelCode(code)) {
        ui::msgBox(badMinitelCodeText, ui::msgbox::Exclamation);
        return Next::Rebuild;
    }
    return storeText(field::codeminitel, basic::ucase(code));
}

Next storeYesNo(const options::Field& f)
{
    const std::string letter = basic::ucase(prompt().lettre);
    if (letter == "O" || letter == "N") {
        told(options::writeText(f, letter));
    }
    return Next::Ask;
}

// Line 14: a connection preset letter, or the number of sections.
Next storeSectionsOrPreset()
{
    const std::string letter = basic::ucase(prompt().lettre);
    // One line serves for both answers, so the letter is tested before the number. The rebuild
    // refreshes the bottom line, where the entry can show.
    if (letter == "X" || letter == "F" || letter == "Y") {
        told(options::writeText(field::nomconnexion, letter + std::string(14, ' ')));
        return Next::Rebuild;
    }
    const double sections = prompt().valeurnum;
    // Exact comparison works because 5 and 30 have exact double values; 12, for instance, stores
    // nothing and gives no message.
    if (sections == 5 || sections == 30) {
        told(options::writeInt(field::maxsections, static_cast<int>(sections)));
    }
    return Next::Ask;
}

// The backup closes the player and address files, which the copy reads, and
// always opens them again, whatever the copy gave: the screens after it
// write to them.
Next backup()
{
    files::NumberedFile& addresses = files::fileTable()[addressFileNumber];
    // The open state and the name are noted before the close, so that the file can be reopened
    // below if initfichiers leaves it closed.
    const bool addressesOpen = addresses.isOpen();
    const std::string addressName = addresses.name();
    addresses.close();
    files::fileTable()[clubFileNumber].close();
    const platform::Status copied = backupClubFiles(state::fichierjoueurs.codeclub);
    lesfichiers::initfichiers();
    if (addressesOpen && !addresses.isOpen()) {
        (void)addresses.open(addressName, files::OpenMode::Binary); // the address screens reopen it and tell
    }
    // Nothing has been copied in this case, so the director can insert the disk and choose the
    // line again on the rebuilt table. Other failures lead back to the main menu.
    if (!copied && copied.error().code == platform::Error::Code::NotReady) {
        ui::msgBox(noDiskText, ui::msgbox::OkOnly);
        return Next::Rebuild;
    }
    if (!copied) {
        reportFailure(backupFailedText, copied.error());
        return Next::Leave;
    }
    ui::msgBox(removeDiskText, ui::msgbox::OkOnly);
    return Next::Leave;
}

Next handleLine()
{
    state::PromptExchange& p = prompt();
    switch (p.ligneprompt) {
    case ClubName:
        // Unless optionsnouvelles is 1, a name typed here is not stored, and no message says so.
        if (state::demarrage.optionsnouvelles != 1) {
            return Next::Ask;
        }
        return storeText(field::nomclub, p.reponse);
    case ClubPrefix:
        return storeText(field::prefixeclub, p.reponse);
    case Subtitle:
        return storeText(field::soustitre, p.reponse);
    case Presidence:
        return storeText(field::presidence, p.reponse);
    case Organisation:
        return storeText(field::organisation, p.reponse);
    case MinitelCode:
        return storeMinitelCode();
    case Backup:
        return backup();
    case NonMemberPrice:
        told(options::writeSingle(field::prixnonabonne, p.valeurnum));
        return Next::Ask;
    case MemberPrice:
        told(options::writeSingle(field::prixabonne, p.valeurnum));
        return Next::Ask;
    case Centring:
        return storeYesNo(field::centrage);
    case TvMessages:
        // messagestv puts its own nine lines in the shared prompt table, so this screen's table
        // must be built again, even when the editor was left with Echap.
        messagestv();
        return Next::Rebuild;
    case Rate:
        // A rate of zero or less is ignored, unlike the two prices above, which are stored as
        // entered.
        if (p.valeurnum > 0) {
            told(options::writeSingle(field::reversement, p.valeurnum));
        }
        return Next::Ask;
    case PhonePrefix:
        return storeText(field::prefixe, basic::ucase(p.reponse));
    case Sections:
        return storeSectionsOrPreset();
    case Shutdown:
        return storeYesNo(field::automaticShutdown);
    default:
        return Next::Ask;
    }
}

Next handleReturn()
{
    state::PromptExchange& p = prompt();
    // Tested before handleLine, so leaving the screen stores nothing of the line under the cursor.
    if (p.touche == 27 || p.validation == 1) {
        p.validation = 0;
        return Next::Restart;
    }
    return handleLine();
}

} // namespace

// Judges the price by its value and by the length of the text buildTable would show, hence the
// same cast to float. 0.04 gives 0, 12.5 is kept, and 1234.567 gives 0 because its text has at
// least seven characters.
double shownMemberPrice(double price)
{
    if (price < 0.05 || basic::str(static_cast<float>(price)).size() >= 7) {
        return 0;
    }
    return price;
}

// Explicit ranges keep accented letters out. all_of is true for an empty text, so an empty code is
// accepted and stored.
bool isMinitelCode(std::string_view code)
{
    return std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

void optionsgenerales()
{
    state::PromptExchange& p = prompt();
    // A flag left at 1 by an earlier screen would make handleReturn end this one at its first
    // return.
    p.validation = 0;
    Next next = Next::Rebuild;
    int line = firstLine;
    for (;;) {
        p.saisiebrute = 1;
        if (!askPrompt(next == Next::Rebuild, [line] { buildTable(line); })) {
            next = Next::Rebuild;
            continue;
        }
        line = std::max(p.ligneprompt, 1);
        next = handleReturn();
        if (next == Next::Leave) {
            p.saisiebrute = 0;
            return;
        }
        if (next == Next::Restart) {
            p.saisiebrute = 0;
            // The start-up reopens every file and reads every setting again;
            // it returns once the welcome screen shows, and the main menu
            // then gives way to it.
            files::fileTable().closeAll();
            principal::Main();
            return;
        }
    }
}

} // namespace divers
