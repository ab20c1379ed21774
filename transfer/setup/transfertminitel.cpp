/*
 * Runs the prompt loop that edits the transfer codes and, on validation, builds the file and hands
 * over to a terminal. The codes are read once into a local TransferCodes; an accepted answer
 * updates that copy and the options file, and the prompt table is filled from the copy. The build
 * takes no argument, so sendTransfer must fill the shared state before calling creeminif. The
 * terminal is a callback installed through setTransferTerminal; while there is none, the built
 * file is removed and a message is shown.
 */
#include "transfer/setup/transfertminitel.h"

#include "transfer/results/creeminif.h"

#include "core/options/optionfields.h"
#include "core/options/optionsfile.h"
#include "core/prompt/entrees.h"
#include "core/prompt/promptloop.h"
#include "core/prompt/promptstate.h"
#include "core/reports/reportfailure.h"
#include "core/reports/spool.h"
#include "core/reports/transferbase.h"
#include "core/session/sectionstate.h"
#include "shell/startup.h"

#include "platform/basic/strings.h"
#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"

namespace minitel {

namespace {

namespace field = options::field;
namespace key = platform::ui::key;

// Returned by reference so that setTransferTerminal replaces the same object sendTransfer tests
// and calls. Being local to the function, it is constructed on first use, whatever the start-up
// order of other files.
std::function<void()>& transferTerminal()
{
    static std::function<void()> run;
    return run;
}

// The value 1 selects another password field; storeAnswer makes the same choice, so the password
// is written back where it was read.
TransferCodes readCodes(int simultane)
{
    TransferCodes c;
    c.simultane = simultane;
    c.codeminitel = options::readText(field::codeminitel);
    c.motdepassetransfert = platform::basic::rtrim(
        options::readText(simultane == 1 ? field::motdepassesimultane : field::motdepassetransfert));
    c.codearbitre = platform::basic::rtrim(options::readText(field::codearbitre));
    c.typetransfertminitel = platform::basic::rtrim(options::readText(field::typetransfertminitel));
    c.codesimultane = platform::basic::rtrim(options::readText(field::codesimultane));
    // Trimmed at both ends because sectionField stores the number with leading blanks: "  2" is
    // shown as "2".
    c.sectionsimultane = platform::basic::trim(options::readText(field::transferSection));
    return c;
}

// Rankings of the session: one for a single ranking, a Howell or teams.
int rankingCount()
{
    const std::string& mode = state::reglagescalcul.modeclassement;
    // Any one of these conditions is enough for a single ranking; with none of them the count is
    // 2.
    const bool one = mode == "unique" || mode == "serpent" || mode == "maratmulti" || state::fusion.typehowell == 1
        || state::fusion.equipes == 1;
    return one ? 1 : 2;
}

// A failed write is reported and nothing more: the answer stays in the local copy and the screen
// goes on.
void report(platform::Status written)
{
    if (!written)
        divers::reportFailure("LES OPTIONS N'ONT PAS ETE ENREGISTREES", written.error());
}

// Stores the answer of the line the key was pressed on.
void storeAnswer(TransferCodes& c, int line, const std::string& answer, const std::string& letter)
{
    switch (line) {
    case 1:
        c.motdepassetransfert = answer;
        report(options::writeText(c.simultane == 1 ? field::motdepassesimultane : field::motdepassetransfert, answer));
        break;
    case 2:
        c.codearbitre = answer;
        report(options::writeText(field::codearbitre, answer));
        break;
    case 3:
        if (c.simultane == 1) {
            c.codesimultane = answer;
            report(options::writeText(field::codesimultane, answer));
        } else if (letter == "A" || letter == "R" || letter == "T") {
            // Any other letter leaves both the copy and the stored option as they were.
            c.typetransfertminitel = letter;
            report(options::writeText(field::typetransfertminitel, letter));
        }
        break;
    case 4:
        if (c.simultane == 1) {
            c.sectionsimultane = sectionField(answer);
            report(options::writeText(field::transferSection, c.sectionsimultane));
        }
        break;
    default:
        break;
    }
}

// F10: the file is built, the transfer noted as the last one, and the
// terminal sends it.
void sendTransfer(const TransferCodes& c)
{
    state::EnvoiMinitel& e = state::envoiminitel;
    e.simultane = c.simultane;
    e.typetransfert = "FFB";
    e.motdepassetransfert = c.motdepassetransfert;
    e.sectionsimultane = c.sectionsimultane;
    e.nbclassements = rankingCount();
    state::TransfertMinitel& t = state::transfertminitel;
    t.codeminitel = options::readText(field::codeminitel);
    t.codesimultane = c.codesimultane;
    t.typetransfertminitel = c.typetransfertminitel;
    state::spool.modetransfert = 0;
    // A failed build returns here, before the last-transfer options are written and before the
    // terminal can run.
    if (platform::Status built = creeminif(); !built) {
        divers::reportFailure("LE FICHIER DE TRANSFERT MINITEL N'A PAS ETE CREE", built.error());
        return;
    }
    report(options::writeText(field::lastTransferKind, "B"));
    // The base name is not set in this function, so it is taken from the shared state once the
    // build has succeeded.
    report(options::writeText(field::basetransfert, t.basetransfert));
    if (transferTerminal()) {
        transferTerminal()();
    } else {
        // The terminal installed by installTransferTerminal deletes the file itself after sending;
        // without a terminal it has to be deleted here.
        supprimeminif();
        platform::ui::msgBox(entrees::unavailableText, platform::ui::msgbox::Exclamation);
    }
}

} // namespace

std::vector<std::string> transferPrompts(const TransferCodes& c)
{
    std::vector<std::string> lines = {
        "MOT DE PASSE::6:" + c.motdepassetransfert,
        "CODE ARBITRE::4:" + c.codearbitre,
    };
    if (c.simultane == 1) {
        lines.push_back("CODE POUR SIMULT   Ex RDFA26::6:" + c.codesimultane);
        lines.push_back("NUMERO DE SECTION::3:" + c.sectionsimultane);
    } else {
        lines.push_back("RESULTAT SEUL/ TOUT  R/T::1:" + c.typetransfertminitel);
    }
    return lines;
}

std::string transferTitle(const std::string& codeminitel)
{
    return " CODE MINITEL " + codeminitel + " ";
}

std::string sectionField(const std::string& answer)
{
    // "12" gives " 12", "1234" is cut to "123" and an empty answer gives three blanks. The length
    // is tested first because 3 minus a larger unsigned size would wrap round.
    const std::string trimmed = platform::basic::trim(answer);
    return trimmed.size() >= 3 ? trimmed.substr(0, 3) : std::string(3 - trimmed.size(), ' ') + trimmed;
}

void transfertminitel(int simultane)
{
    state::PromptExchange& x = state::echangeprompt;
    TransferCodes codes = readCodes(simultane);
    // The codes are captured by reference, so each call shows the answers stored since the
    // previous one.
    const auto build = [&codes, &x] {
        divers::fillPromptTable(transferPrompts(codes), transferTitle(codes.codeminitel), " TRANFERT SUR DORFI = F10 ",
                                x.ligneprompt);
        x.masques(1) = 1;
    };
    x.ligneprompt = 1;
    bool rebuild = true;
    for (;;) {
        // On false no answer is handled: the loop asks again with a rebuild. The key, validation
        // and answer fields are read only after true.
        if (!divers::askPrompt(rebuild, build)) {
            rebuild = true;
            continue;
        }
        rebuild = false;
        // Leaving this way does not undo anything: answers already given remain in the options
        // file.
        if (x.touche == key::Escape) {
            state::spool.calculfait = 0;
            state::spool.modetransfert = 0;
            return;
        }
        if (x.validation == 1) {
            if (state::demarrage.optionsnouvelles == 1 && codes.codesimultane.size() < 6)
                return;
            sendTransfer(codes);
            return;
        }
        storeAnswer(codes, x.ligneprompt, x.reponse, x.lettre);
    }
}

void setTransferTerminal(std::function<void()> run)
{
    // Replaces the previous terminal; passing an empty function brings back the message branch of
    // sendTransfer.
    transferTerminal() = std::move(run);
}

} // namespace minitel
