#include "deals/menudonnes.h"

#include "deals/dealing.h"
#include "deals/dealsheets.h"
#include "deals/donne.h"
#include "deals/tiragedonnes.h"

#include "core/options/optionsfile.h"
#include "core/prompt/promptloop.h"
#include "core/prompt/promptstate.h"
#include "core/reports/reportfailure.h"
#include "shell/definitioncheck.h"

#include "platform/basic/resets.h"
#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/ui/messagebox.h"

#include <iterator>
#include <optional>

namespace geneimpridonne {

namespace {

using platform::basic::cp1252;
using platform::basic::str;
namespace field = options::field;

constexpr char notSavedText[] = "PARAMETRE NON ENREGISTRE";

// A target as shown: "L" when free.
std::string targetText(int target)
{
    return target == deals::freeTarget ? std::string("L") : str(target);
}

// A count setting of lines 1 to 6: the field it is stored in, the value the
// screen shows, the dealer's own default that stands in while it was never
// typed, and whether "L" answers it (a free target).
struct CountLine
{
    const options::Field* field;
    int state::ParametresDonnes::*value;
    int deals::DealSettings::*fallback;
    bool takesFree;
};

// The count settings in the order of lines 1 to 6.
const CountLine countLines[] = {
    {&field::dealsBoards, &state::ParametresDonnes::nbdonnesgen, &deals::DealSettings::boards, false},
    {&field::dealsMinHighCards, &state::ParametresDonnes::pointshmin, &deals::DealSettings::minHighCards, false},
    {&field::dealsMinHighCardsAndLength, &state::ParametresDonnes::pointshlmin,
     &deals::DealSettings::minHighCardsAndLength, false},
    {&field::dealsVoids, &state::ParametresDonnes::nbchicanes, &deals::DealSettings::voids, true},
    {&field::dealsSingletons, &state::ParametresDonnes::nbsingletons, &deals::DealSettings::singletons, true},
    {&field::dealsLongHands, &state::ParametresDonnes::nblongues, &deals::DealSettings::longSuits, true},
};

void fillLabels()
{
    state::TableDonnes& t = state::tabledonnes;
    static const char* const dealers[] = {"OUEST", "NORD", "EST", "SUD"};
    for (int b = 1; b <= deals::mostBoards; ++b) {
        t.donneurs(b) = dealers[b % 4];
    }
    static const char* const vulnerabilities[] = {"P", "NS", "EO", "T"};
    for (int v = 1; v <= 4; ++v) {
        t.libellesvuln(v) = vulnerabilities[v - 1];
    }
}

// Steps taken at each entry of the screen: the labels, the settings read
// from the options file, the print range's first values.
void enter()
{
    state::ParametresDonnes& p = state::parametresdonnes;
    state::ImpressionDonnes& print = state::impressiondonnes;
    print.premieresection = print.premieresection == 0 ? 1 : print.premieresection;
    print.dernieresection = print.dernieresection == 0 ? 1 : print.dernieresection;
    if (platform::basic::val(print.numeroseance) == 0) {
        print.numeroseance = "1";
    }
    fillLabels();
    p.donnearefaire = 0;
    // A setting never typed is the dealer's own default.
    const deals::DealSettings defaults;
    for (const CountLine& count : countLines) {
        p.*count.value = options::readCount(*count.field).value_or(defaults.*count.fallback);
    }
    p.suppressionpasses = options::readText(field::dealsPassedOut);
    print.formatimpression = options::readText(field::dealsPrintFormat);
    print.decalageimpression = options::readInt(field::dealsPrintShift);
    // Out-of-range values are taken for this run only; the file keeps them.
    if (print.decalageimpression < -30 || print.decalageimpression > 30) {
        print.decalageimpression = 0;
    }
    if (p.nbdonnesgen == 0) {
        p.nbdonnesgen = 24;
    }
    if (print.premieredonne == 0) {
        print.premieredonne = 1;
        print.dernieredonne = p.nbdonnesgen;
    }
}

void buildTable()
{
    state::PromptExchange& x = state::echangeprompt;
    std::vector<std::string> lines = generatorPrompts(state::parametresdonnes, state::impressiondonnes);
    // A setting never typed is shown blank (its value follows the prompt's
    // last colon), though the dealer's default stands in for it.
    for (std::size_t i = 0; i < std::size(countLines) && i < lines.size(); ++i) {
        if (!options::readCount(*countLines[i].field)) {
            lines[i].erase(lines[i].rfind(':') + 1);
        }
    }
    for (long k = 1; k <= x.prompts.upper(); ++k) {
        x.prompts(k).clear();
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        x.prompts(static_cast<long>(i) + 1) = lines[i];
    }
    x.titre = " F10 pour un nouveau tirage ";
    x.lignebas = cp1252("Une modification de donnée relance un tirage");
}

void save(const options::Field& f, int value)
{
    if (platform::Status s = options::writeInt(f, value); !s) {
        divers::reportFailure(notSavedText, s.error());
    }
}

void save(const options::Field& f, const std::string& value)
{
    if (platform::Status s = options::writeText(f, value); !s) {
        divers::reportFailure(notSavedText, s.error());
    }
}

// The integer value of the answer, or 1000 for "L".
int targetAnswer(const state::PromptExchange& x)
{
    const std::string answer = platform::basic::ucase(platform::basic::trim(x.reponse));
    return answer == "L" ? deals::freeTarget : platform::basic::cint(x.valeurnum);
}

// The shift stored when the director came onto its line.
divers::ValueOnArrival<int> shiftOnArrival;
[[maybe_unused]] const bool shiftOnArrivalEnrolled
    = platform::basic::enrolGlobal(shiftOnArrival, "deals/menudonnes.cpp shiftOnArrival");

// A shift is kept only when both boards of a page stay on the paper in the
// format chosen; otherwise the director is told the shifts that do, the
// shift stored when he came onto the line is stored back, and false asks
// for the screen to be entered again with it.
bool answerShift(int millimetres)
{
    state::ImpressionDonnes& print = state::impressiondonnes;
    shiftOnArrival.note(print.decalageimpression);
    const deals::ShiftRange range = deals::shiftRangeOnPaper(print.formatimpression);
    if (!range.holds(millimetres)) {
        if (print.decalageimpression != shiftOnArrival.value()) {
            save(field::dealsPrintShift, print.decalageimpression = shiftOnArrival.value());
        }
        divers::refuseAnswer(deals::shiftRefusedText(range), platform::ui::msgbox::OkOnly);
        return false;
    }
    save(field::dealsPrintShift, print.decalageimpression = millimetres);
    return true;
}

// The boards count stored when the director came onto line 1.
divers::ValueOnArrival<std::optional<int>> boardsOnArrival;
[[maybe_unused]] const bool boardsOnArrivalEnrolled
    = platform::basic::enrolGlobal(boardsOnArrival, "deals/menudonnes.cpp boardsOnArrival");

// A count of line 1 to 6 cleared to nothing: never written again, so the
// dealer's own default stands in for it.
void clearCount(int line)
{
    const CountLine& count = countLines[line - 1];
    state::parametresdonnes.*count.value = deals::DealSettings{}.*count.fallback;
    if (platform::Status s = options::writeCount(*count.field, std::nullopt); !s) {
        divers::reportFailure(notSavedText, s.error());
    }
}

// The boards count, 1 to 64; another is refused, the count stored when the
// director came onto the line is stored back, and false asks for the screen
// to be entered again with it.
bool answerBoards(double number)
{
    state::ParametresDonnes& p = state::parametresdonnes;
    if (number >= 1 && number <= deals::mostBoards) {
        save(field::dealsBoards, p.nbdonnesgen = platform::basic::cint(number));
        return true;
    }
    if (platform::Status s = options::writeCount(field::dealsBoards, boardsOnArrival.value()); !s) {
        divers::reportFailure(notSavedText, s.error());
    }
    divers::refuseAnswer("NOMBRE DE DONNES : DE 1 A " + std::to_string(deals::mostBoards),
                         platform::ui::msgbox::OkOnly);
    return false;
}

// An answer on a count line 1 to 6: a blank one clears the count, the
// boards count is checked, another count is stored. False when it was
// refused and the screen is to be entered again.
bool answerCount(const state::PromptExchange& x)
{
    if (platform::basic::trim(x.reponse).empty()) {
        clearCount(x.ligneprompt);
        return true;
    }
    if (x.ligneprompt == 1) {
        return answerBoards(x.valeurnum);
    }
    const CountLine& count = countLines[x.ligneprompt - 1];
    int& value = state::parametresdonnes.*count.value;
    value = count.takesFree ? targetAnswer(x) : platform::basic::cint(x.valeurnum);
    save(*count.field, value);
    return true;
}

// An answer typed on a setting line, kept and stored; false when it was
// refused and the screen is to be entered again.
bool answerLine(const state::PromptExchange& x)
{
    state::ParametresDonnes& p = state::parametresdonnes;
    state::ImpressionDonnes& print = state::impressiondonnes;
    const int number = platform::basic::cint(x.valeurnum);
    if (x.ligneprompt == 1) {
        boardsOnArrival.note(options::readCount(field::dealsBoards));
    }
    if (x.ligneprompt >= 1 && x.ligneprompt <= 6) {
        return answerCount(x);
    }
    switch (x.ligneprompt) {
    case 7:
        save(field::dealsPassedOut, p.suppressionpasses = platform::basic::ucase(x.reponse));
        break;
    case 9:
        print.premieredonne = number;
        break;
    case 10:
        print.dernieredonne = number;
        break;
    case 11:
        print.premieresection = number;
        break;
    case 12:
        print.dernieresection = number;
        break;
    case 13:
        if (x.lettre == "F" || x.lettre == "D" || x.lettre == "C") {
            save(field::dealsPrintFormat, print.formatimpression = x.lettre);
        }
        break;
    case 14:
        print.numeroseance = x.reponse;
        break;
    case 15:
        return answerShift(number);
    default:
        break;
    }
    return true;
}

// Line 8: the set viewed or printed, dealt again first when the settings
// shown are not those the set was dealt with, whichever visit changed them.
void viewOrPrint(const std::string& letter)
{
    state::ParametresDonnes& p = state::parametresdonnes;
    if (deals::dealtSettings() != deals::currentSettings()) {
        p.tirageok = 0;
    }
    if (p.tirageok == 0) {
        p.donnearefaire = 0;
        tiragedonnes();
        if (state::verifdefinition.erreurdefinition == 1) {
            return;
        }
    }
    if (letter == "I") {
        if (state::impressiondonnes.formatimpression == "C") {
            impricomite();
        } else {
            imprimatch();
        }
    } else {
        showViewer();
    }
}

enum class Next
{
    Ask,     // the prompt screen again, as it stands
    Rebuild, // the screen entered afresh: settings read again, table rebuilt
    Leave,   // back to the main menu
};

// The screen entered afresh: the settings read again and the table built,
// the highlight on the line of the last key when it is one of the fifteen.
void enterScreen()
{
    state::PromptExchange& x = state::echangeprompt;
    enter();
    buildTable();
    x.ligneprompt = x.ligneprompt >= 1 && x.ligneprompt <= 15 ? x.ligneprompt : 1;
}

// What the key the prompt screen returned does: F10 deals a new set, Echap
// leaves, line 8 views or prints the set, and an answer on another line is
// stored; after all but a kept answer the screen is entered afresh.
Next handleReturn()
{
    const state::PromptExchange& x = state::echangeprompt;
    if (x.validation == 1) {
        state::parametresdonnes.donnearefaire = 0;
        tiragedonnes();
        return Next::Rebuild;
    }
    if (x.touche == 27) {
        state::verifdefinition.erreurdefinition = 0;
        return Next::Leave;
    }
    if (x.ligneprompt == 8) {
        viewOrPrint(x.lettre);
        return Next::Rebuild;
    }
    return answerLine(x) ? Next::Ask : Next::Rebuild;
}

} // namespace

std::vector<std::string> generatorPrompts(const state::ParametresDonnes& p, const state::ImpressionDonnes& print)
{
    return {
        "Nombre de donnes par section (64 max)::2:" + str(p.nbdonnesgen),
        "Nb de points H minimun pour ouvrir::2:" + str(p.pointshmin),
        "Nb de points Hl minimun pour ouvrir::2:" + str(p.pointshlmin),
        "Nombre de chicanes/Libre:Nb/L:2:" + targetText(p.nbchicanes),
        "Nombre de singletons/Libre:Nb/L:2:" + targetText(p.nbsingletons),
        "Nb de mains avec plus de 6 cartes/Libre:Nb/L:2:" + targetText(p.nblongues),
        "Suppression des passes:O/N:1:" + p.suppressionpasses,
        "Visualisation/Impression:E/I::0",
        cp1252("Première donne à imprimer::2:") + str(print.premieredonne),
        cp1252("Dernière donne à imprimer::2:") + str(print.dernieredonne),
        cp1252("Numéro de la première section à imprimer::2:") + str(print.premieresection),
        cp1252("Numéro de la dernière section a imprimer::2:") + str(print.dernieresection),
        "Feuille de match/Donnes seules/comite:F/D/C:1:" + print.formatimpression,
        cp1252("Numéro de seance::2:") + print.numeroseance,
        "Decalage impression(F/D) vers la droite en m/m::2:" + platform::basic::trim(str(print.decalageimpression)),
    };
}

void menudonnes()
{
    Next next = Next::Rebuild;
    while (next != Next::Leave) {
        // The help or another screen used the prompt screen: entered afresh.
        next = divers::askPrompt(next == Next::Rebuild, enterScreen) ? handleReturn() : Next::Rebuild;
    }
}

} // namespace geneimpridonne
