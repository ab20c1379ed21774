#include "shell/definition.h"

#include "core/session/allornothing.h"
#include "core/session/dates.h"
#include "core/session/pointsrows.h"
#include "core/session/registrationfiles.h"
#include "core/session/registrations.h"
#include "core/prompt/entrees.h"
#include "core/prompt/genemenu.h"
#include "core/prompt/promptloop.h"
#include "core/options/optionsfile.h"
#include "core/prompt/promptstate.h"
#include "core/reports/reportfailure.h"
#include "core/session/sectionstore.h"
#include "core/session/sessioncells.h"
#include "core/session/sessionfiles.h"
#include "core/reports/spool.h"
#include "shell/definitionchange.h"
#include "shell/definitioncheck.h"
#include "shell/definitionprompts.h"
#include "shell/movements/mouvement.h"
#include "shell/movements/mouvp.h"
#include "shell/sectionloader.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/screen.h"

#include <algorithm>
#include <optional>

namespace principal {
namespace {

namespace ui = platform::ui;
using platform::basic::cint;
using platform::basic::val;

// Where the screen goes after handling one return of the prompt screen.
enum class Next
{
    Ask,      // call the prompt screen again, as it stands
    Remember, // rebuild from the remembered definition (step 2)
    Rebuild,  // rebuild the prompt table (step 5)
    Restart,  // start again from the options file (step 1)
    Leave,    // back to the main menu
};

// What the screen keeps while it runs.
struct Screen
{
    int premierpassage = 0;   // 1 once the section's definition is loaded
    std::string coterelais;   // relay side letter: "N", "E" or empty
    int saut = 0;             // skip number shown on line 6
    bool apresentree = false; // the last return was Entree on a line other than 2
};

state::PromptExchange& prompt()
{
    return state::echangeprompt;
}

void recountTables(const Screen& s)
{
    state::DefinitionSection& d = state::definitionsection;
    d.nbtables = d.nbpaires / 2 + (s.coterelais == "N" ? 1 : 0);
    d.nbeo = d.nbpaires - d.nbtables;
}

std::string blankIfBelow(const std::string& text)
{
    return text < " " ? std::string(" ") : text;
}

// Step 1: the date and slot of the options file, and the section's
// definition from its file.
void loadSession()
{
    state::DefinitionSection& d = state::definitionsection;
    if (d.typeevenement == 1) {
        return;
    }
    d.modemouvement.clear();
    state::datesseance.dateseance = options::readText(options::field::dateseance);
    divers::calculdate();
    state::seance.numseance = options::readInt(options::field::numseance);
    if (cint(val(d.section)) == 0) {
        d.section = "1";
    }
    razdefinition();
}

// Step 3: the definition remembered for the section's registered pairs.
void useRememberedDefinition()
{
    state::DefinitionSection& d = state::definitionsection;
    const int numsection = state::fusion.numsection;
    const platform::basic::Array1<int>& registered = state::tableinscrits.inscritssection;
    const int n = numsection >= 0 && numsection <= registered.upper() ? registered(numsection) : 0;
    if (n <= 0 || d.nbpaires != 0 || n < options::firstRememberedPairs || n > options::lastRememberedPairs) {
        return;
    }
    const options::RememberedDefinition r = options::rememberedDefinition(n);
    if (options::readText(r.ok) != "OK") {
        return;
    }
    d.nbpositions = options::readInt(r.rounds);
    d.donnesparposition = options::readInt(r.boardsPerRound);
    d.lettremouvement = options::readText(r.movementLetter);
    d.gueridon = options::readText(r.relayCode);
    d.nbpaires = n;
    if (n % 2 == 1) {
        d.tablerelais = n / 2 + 1;
    }
}

void buildTable(Screen& s)
{
    const state::DefinitionSection& d = state::definitionsection;
    s.coterelais = d.tablerelais == 0 ? "" : (d.nbtables > d.nbeo ? "N" : "E");
    state::PromptExchange& p = prompt();
    for (long k = 1; k <= p.prompts.upper(); ++k) {
        p.prompts(k).clear();
    }
    const int lines = d.lettremouvement == "P" ? 12 : 11;
    for (int k = 1; k <= lines; ++k) {
        p.prompts(k) = promptLine(k, s.coterelais, s.saut);
    }
    if (p.ligneprompt != 1) {
        p.ligneprompt = 2;
    }
    p.titre = titleOfDefinition();
    p.lignebas = platform::basic::cp1252(" F10 = saisie scores / Entrée = résultat ");
    state::reglagescalcul.modeclassement = "normal";
}

void refuse(const std::string& message)
{
    ui::msgBox(message, ui::msgbox::OkOnly);
}

// A refusal of the definition in its own words; a file that could not be
// written is named with the French reason.
void refuse(const platform::Error& error)
{
    if (error.file.empty()) {
        refuse(error.message);
        return;
    }
    divers::reportFailure(lesfichiers::sectionSaveFailedText, error);
}

// Refuses the answer typed on a line: the director is told why, and the
// line shows again the answer it had (the prompt screen is drawn afresh
// on that line), which is the one the screen goes on with.
Next refuseOnLine(int line, const std::string& message, const std::string& kept)
{
    prompt().valeurs(line) = kept;
    refuse(message);
    genemenuForm().unload();
    return Next::Ask;
}

// "nT": sections 1 to n of 34 pairs, 14 rounds of 2 boards, each built and
// saved with empty scores. The sections and the definition the saves
// remember in the options file are written as one: a cut leaves none of
// the sections made, or all of them.
void presetSections(int count)
{
    state::DefinitionSection& d = state::definitionsection;
    d.nbpositions = 14;
    d.nbtables = 17;
    d.nbpaires = 34;
    d.nbeo = 17;
    d.donnesparposition = 2;
    std::vector<std::string> files;
    if (const std::string optionsFile = options::openFileName(); !optionsFile.empty()) {
        files.push_back(optionsFile);
    }
    for (int s = 1; s <= count; ++s) {
        files.push_back(currentSessionFile(
            lesfichiers::sectionBase(lesfichiers::scoresKind, state::tableinscrits.tour, std::to_string(s))));
    }
    std::optional<platform::files::FileJournal> journal = lesfichiers::beginAllOrNothing(presetOperation(count), files);
    if (!journal) {
        return;
    }
    for (int s = 1; s <= count; ++s) {
        d.section = std::to_string(s);
        state::fusion.zeroOffsets();
        d.tablerelais = 0;
        state::fusion.redimresultats = 1; // fresh, empty scores for each section
        (void)divers::mouvement();        // a section with no movement is saved empty and refused by F10
        if (const platform::Status saved = lesfichiers::sauvetournoi(); !saved) {
            lesfichiers::cancelAllOrNothing(*journal, saved.error());
            return;
        }
    }
    (void)lesfichiers::endAllOrNothing(*journal); // a failure is told there
}

// An operation on the current section, as a cancelled one is named.
std::string sectionOperation(const std::string& what)
{
    return lesfichiers::sessionOperation(what + " DE LA SECTION " + state::definitionsection.section,
                                         state::datesseance.dateseance);
}

// W9A: the section's scores are cleared, and the expert points and
// challenge rows its players earned in the session are taken out; the rows
// of the other sections' players stay, as a computation of one section
// replaces only its own. Returns the first failure.
platform::Status clearSession()
{
    const std::string& tour = state::tableinscrits.tour;
    const int number = platform::basic::cint(platform::basic::val(state::definitionsection.section));
    const lesfichiers::StoredSectionPlayers section = lesfichiers::storedSectionPlayers(tour, number);
    state::fichierseance.basefichier
        = lesfichiers::sectionBase(lesfichiers::scoresKind, tour, state::definitionsection.section);
    platform::Status status = lesfichiers::razentete();
    if (!section.players.empty()) {
        for (const char* base : {lesfichiers::expertPointsKind, lesfichiers::challengeKind}) {
            // A cell where the section has no row keeps its pair count.
            const int pairs = lesfichiers::pointsRowsOf(base, section.players).empty() ? 0 : section.pairs;
            if (const platform::Status removed = lesfichiers::removePointsRows(base, section.players, pairs);
                status && !removed) {
                status = removed;
            }
        }
    }
    const int numsection = state::fusion.numsection;
    if (numsection >= 0 && numsection <= state::tableinscrits.inscritssection.upper()) {
        state::tableinscrits.inscritssection(numsection) = 0;
    }
    state::definitionsection.modemouvement.clear();
    return status;
}

// "RAZ saisie" over its files as one: all are changed, or none.
void clearSessionAllOrNothing()
{
    std::optional<platform::files::FileJournal> journal
        = lesfichiers::beginAllOrNothing(sectionOperation("L'EFFACEMENT DE LA SAISIE"), sectionResetFiles());
    if (!journal) {
        return;
    }
    if (const platform::Status cleared = clearSession(); !cleared) {
        lesfichiers::cancelAllOrNothing(*journal, cleared.error());
        return;
    }
    (void)lesfichiers::endAllOrNothing(*journal); // a failure is told there; nothing follows
}

Next handleLine(Screen& s);

Next handleF10(Screen& s)
{
    state::DefinitionSection& d = state::definitionsection;
    verifdefinition();
    if (state::verifdefinition.erreurdefinition != 0) {
        refuse(state::verifdefinition.messageerreur);
        return Next::Rebuild;
    }
    prompt().validation = 0;
    state::verifdefinition.erreurdefinition = 0;
    if (d.nbtables == d.nbeo) {
        d.tablerelais = 0;
    }
    if (s.premierpassage == 0) {
        razdefinition();
    }
    if (d.nbpositions <= 0 || d.donnesparposition <= 0 || d.nbtables <= 0) {
        // Nothing to build yet: stay on the screen.
        return Next::Ask;
    }
    if (!definitionChangeConfirmed()) {
        // The stored section stays as it was, and the screen shows it.
        razdefinition();
        return Next::Remember;
    }
    // The definition's writes over the stored section go as one: a cut
    // among them leaves the section as it was, never half written. Only
    // where no copy can be kept because the folder takes no new file while
    // the section's file is writable are they made in place, as the score
    // sheet makes its own; a full disk, or any other failure, changes
    // nothing and is told.
    // The save remembers the definition in the options file: it goes with
    // the section's cell, so that the two never disagree.
    const std::string operation = sectionOperation("LE CHANGEMENT DE DEFINITION");
    const std::vector<std::string> files = sectionSaveFiles(currentResFile());
    platform::Result<platform::files::FileJournal> journal = lesfichiers::beginJournal(operation, files);
    if (!journal && !lesfichiers::writableInPlace(journal.error(), files)) {
        divers::reportText(lesfichiers::notBegunText(operation, journal.error()));
        return Next::Rebuild;
    }
    if (const platform::Status built = buildCheckedSection(); !built) {
        if (journal) {
            (void)lesfichiers::rollbackAllOrNothing(journal.value()); // a put-back cut short: the next start
        }
        refuse(built.error());
        return Next::Rebuild;
    }
    if (journal && !lesfichiers::endAllOrNothing(journal.value())) {
        return Next::Rebuild;
    }
    entrees::saisiscore();
    return Next::Restart;
}

Next handleLine1(Screen& s)
{
    state::DefinitionSection& d = state::definitionsection;
    const std::string answer = prompt().reponse;
    const int maxsections = state::fusion.maxsections;
    const bool preset = !answer.empty() && platform::basic::ucase(answer.substr(answer.size() - 1)) == "T";
    const std::string number = preset ? answer.substr(0, answer.size() - 1) : answer;
    if (!validSection(number, maxsections)) {
        // The section names files: only the session's sections are taken.
        if (!answer.empty()) {
            return refuseOnLine(1, "NUMERO NON VALIDE", d.section);
        }
        prompt().valeurs(1) = d.section;
        return Next::Ask;
    }
    s.premierpassage = 0;
    if (preset) {
        presetSections(cint(val(number)));
        return Next::Ask;
    }
    d.section = number;
    razdefinition();
    return Next::Remember;
}

Next handleLine2(Screen&)
{
    state::PromptExchange& p = prompt();
    state::DefinitionSection& d = state::definitionsection;
    state::fusion.zeroOffsets();
    d.typeevenement = 0;
    if (p.reponse == "W9A") {
        if (sectionResetConfirmed()) {
            clearSessionAllOrNothing();
        }
        razdefinition();
        return Next::Remember;
    }
    if (p.touche == 13 && d.nbpositions < 21) {
        razdefinition();
        p.ligneprompt = 2;
        state::fusion.nbsections = state::fusion.numsection;
        entrees::menuresultats();
        return Next::Restart;
    }
    if (p.lettre == "D") {
        p.ligneprompt = 0;
        entrees::choixdate();
        if (state::datesseance.dateabandonnee == 1) {
            return Next::Restart; // Echap: the date in the options stays
        }
        options::tellUnsaved(options::writeInt(options::field::numseance, state::seance.numseance));
        options::tellUnsaved(options::writeText(options::field::dateseance, state::datesseance.dateseance));
        return Next::Restart;
    }
    return Next::Ask;
}

Next handleLine(Screen& s)
{
    state::PromptExchange& p = prompt();
    state::DefinitionSection& d = state::definitionsection;
    const int number = cint(p.valeurnum);
    switch (p.ligneprompt) {
    case 1:
        return handleLine1(s);
    case 2:
        return handleLine2(s);
    case 3:
        d.nbpaires = number > 50 ? 0 : number;
        d.nbtables = d.nbpaires / 2;
        d.nbeo = d.nbpaires - d.nbtables;
        d.typeevenement = 0;
        state::fusion.coucou = 0;
        if (p.lettre == "C") {
            state::fusion.coucou = 1;
            d.typeevenement = 2;
        } else if (p.lettre == "T") {
            d.typeevenement = 1;
            divers::mitchelldefaut();
            return Next::Remember;
        }
        return Next::Ask;
    case 4:
        d.nbpositions = number;
        return Next::Ask;
    case 5:
        d.donnesparposition = number;
        if (d.donnesparposition * d.nbtables > 60) {
            d.donnesparposition = 0;
        }
        return Next::Ask;
    case 6:
        d.gueridon = p.lettre < "E" ? " " : p.lettre.substr(0, 1);
        if (number > 0) {
            d.gueridon = "E";
            s.saut = number;
        }
        return Next::Ask;
    case 7:
        if (!knownMovementLetter(p.reponse)) {
            return refuseOnLine(7, "LETTRE DE MOUVEMENT INCONNUE", d.lettremouvement == " " ? "" : d.lettremouvement);
        }
        d.lettremouvement = p.reponse.empty() ? " " : p.reponse;
        if (p.reponse.empty()) {
            state::fusion.typehowell = 0;
        }
        return d.lettremouvement == "P" ? Next::Rebuild : Next::Ask;
    case 8:
        d.modeeo = p.lettre < "A" ? " " : p.lettre.substr(0, 1);
        return Next::Ask;
    case 9:
        if (p.lettre > "0") {
            d.tablerelais = number;
            d.nbtables = d.nbpaires / 2;
            s.coterelais = "E";
            if (p.lettre == "N") {
                d.nbtables += 1;
                s.coterelais = "N";
            }
            d.nbeo = d.nbpaires - d.nbtables;
        }
        return Next::Ask;
    case 10:
        if (p.touche < '0' || p.touche > '9') {
            return Next::Ask;
        }
        if (number > lesfichiers::lastMarathonRound) {
            return refuseOnLine(10, "NUMERO DE TOUR NON VALIDE (0 A 4)", state::tableinscrits.tour);
        }
        state::tableinscrits.tourmarathon = number;
        state::tableinscrits.tour = number > 0 ? std::to_string(number) : std::string();
        razdefinition();
        return Next::Remember;
    case 11:
        verifdefinition();
        d.modemouvement = p.lettre == "U" ? "U" : " ";
        if (p.lettre == "M") {
            if (!knownMovementLetter(d.lettremouvement)) {
                return Next::Ask;
            }
            d.modemouvement = "M";
            genemenuForm().unload();
            editeurmouvement();
            return Next::Restart;
        }
        return Next::Ask;
    case 12:
        d.patton = p.lettre == "M" ? 1 : (p.lettre == "S" ? 2 : 0);
        return Next::Ask;
    default:
        return Next::Ask;
    }
}

// One return of the prompt screen.
Next handleReturn(Screen& s)
{
    state::PromptExchange& p = prompt();
    if (p.touche == 27) {
        state::verifdefinition.erreurdefinition = 0;
        p.ligneprompt = 2;
        return Next::Leave;
    }
    // F10 right after Entree on a line other than 2 counts as that Entree:
    // the director confirms the line, and the next F10 validates.
    const bool enterAgain = s.apresentree && p.validation == 1;
    s.apresentree = false;
    if ((p.touche == 13 && p.ligneprompt != 2) || enterAgain) {
        s.apresentree = !enterAgain;
        p.touche = 0;
        p.validation = 0;
        state::verifdefinition.erreurdefinition = 0;
        if (s.premierpassage == 0) {
            razdefinition();
            return Next::Remember;
        }
        return Next::Ask;
    }
    recountTables(s);
    if (p.validation == 1) {
        return handleF10(s);
    }
    return handleLine(s);
}

} // namespace

std::string presetOperation(int count)
{
    const std::string what = count == 1 ? std::string("LA CREATION DE LA SECTION 1")
                                        : "LA CREATION DES SECTIONS 1 A " + std::to_string(count);
    return lesfichiers::sessionOperation(what, state::datesseance.dateseance);
}

void definition()
{
    Screen s;
    Next next = Next::Restart;
    while (next != Next::Leave) {
        if (next == Next::Restart) {
            s = Screen();
            loadSession();
        }
        if (next == Next::Restart || next == Next::Remember) {
            s.premierpassage = 1;
            useRememberedDefinition();
            state::DefinitionSection& d = state::definitionsection;
            d.lettremouvement = blankIfBelow(d.lettremouvement);
            d.gueridon = blankIfBelow(d.gueridon);
            d.modeeo = blankIfBelow(d.modeeo);
        }
        // The help or another screen used the prompt screen: the session is
        // shown afresh.
        next = divers::askPrompt(next != Next::Ask, [&s] { buildTable(s); }) ? handleReturn(s) : Next::Restart;
    }
}

} // namespace principal
