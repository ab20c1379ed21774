#include "scoring/sections/sectionswap.h"

#include "core/prompt/genemenu.h"
#include "core/prompt/promptloop.h"
#include "core/prompt/promptstate.h"
#include "core/reports/reportfailure.h"
#include "core/reports/spool.h"
#include "core/session/allornothing.h"
#include "core/session/dates.h"
#include "core/session/registrations.h"
#include "core/session/sectionstate.h"
#include "core/session/sectionstore.h"
#include "core/session/sessionfiles.h"
#include "shell/definitionchange.h"
#include "shell/movements/mouvement.h"
#include "shell/sectionloader.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/files/fileops.h"
#include "platform/files/journal.h"
#include "platform/ui/messagebox.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace principal {

namespace {

using platform::Status;

// What a section's RES cell holds, as loaded at line offset 0, and the
// typed scores its movement could not place.
struct LoadedSection
{
    state::DefinitionSection definition;
    state::TableRencontres movement;
    state::TableScores scores;
    std::vector<lesfichiers::StoredScore> leftOut;
    std::string unreadable; // why the movement could not be built
};

void selectSection(const SectionAt& at)
{
    state::definitionsection.section = std::to_string(at.section);
    state::tableinscrits.tourmarathon = at.round;
    state::tableinscrits.tour = lesfichiers::roundText(at.round);
}

LoadedSection load(const SectionAt& at)
{
    state::MergeState& m = state::fusion;
    m.zeroOffsets();
    m.redimresultats = 1;
    selectSection(at);
    state::definitionsection.nbtables = 0;
    movements::loadSection();
    return {state::definitionsection, state::tablerencontres, state::tablescores, movements::scoresLeftOut(),
            movements::movementFaultText()};
}

bool allDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The 1-based position of the last cell a save of the section just made
// wrote in its file's date column: the end marker's, or for a section of
// no pairs, which the save writes as a header and empty definition rows,
// the last definition row's.
std::int64_t lastCellWritten(const LoadedSection& stored)
{
    if (stored.definition.nbpaires < 2) {
        return lesfichiers::cellRow(state::datesseance.posseance, lesfichiers::definitionLastRow, 0);
    }
    return state::fichierseance.positionfin + lesfichiers::sessionRowBytes;
}

// A save writes a section's rows down to its end marker and leaves the
// rows below as they were: after a swap they would still hold the other
// section's scores, and a second swap would not give the file back. The
// date's cells below the last written are emptied as a file that never
// held them reads them (zero bytes), and the zero bytes that then end the
// file are cut off, down to the section's own end: the file is what a
// save of its section writes.
Status clearBelow(const std::string& file, std::int64_t lastCell)
{
    platform::Result<std::string> read = platform::files::readWholeFile(file);
    if (!read) {
        return read.error();
    }
    std::string bytes = std::move(read).value();
    const std::string original = bytes;
    const auto cellEnd = static_cast<std::size_t>(lastCell - 1 + 4);
    for (std::size_t at = cellEnd - 4 + lesfichiers::sessionRowBytes; at < bytes.size();
         at += lesfichiers::sessionRowBytes) {
        bytes.replace(at, std::min<std::size_t>(4, bytes.size() - at), std::min<std::size_t>(4, bytes.size() - at),
                      '\0');
    }
    while (bytes.size() > cellEnd && bytes.back() == '\0') {
        bytes.pop_back();
    }
    if (bytes == original) {
        return Status::success();
    }
    return platform::files::writeWholeFile(file, bytes);
}

std::string resFile(const SectionAt& at)
{
    return lesfichiers::sessionFileName(
        lesfichiers::sectionBase(lesfichiers::scoresKind, lesfichiers::roundText(at.round), std::to_string(at.section)),
        state::seance.numseance);
}

// Writes what was loaded of one section into the RES cell of another,
// which then holds nothing of the section it held. The registrations stay
// in their own cells: the swap is for scores typed on the wrong section's
// sheet, which must move under the names that stay.
Status store(const LoadedSection& loaded, const SectionAt& at)
{
    state::definitionsection = loaded.definition;
    state::tablerencontres = loaded.movement;
    state::tablescores = loaded.scores;
    selectSection(at);
    if (Status saved = lesfichiers::sauvetournoi(); !saved) {
        return saved;
    }
    return clearBelow(resFile(at), lastCellWritten(loaded));
}

std::string sectionName(const SectionAt& at)
{
    return at.round == 0 ? std::to_string(at.section)
                         : std::to_string(at.section) + " (TOUR " + std::to_string(at.round) + ")";
}

// Whether a section plays a custom movement file: a custom movement of two
// pairs or more (a section of fewer has no movement to play).
bool playsCustomFile(const state::DefinitionSection& definition)
{
    return definition.modemouvement == "U" && definition.nbpaires >= 2;
}

// The custom movement file of a definition when it is played as section
// `section`: its name carries the section number.
std::string movementFileAs(state::DefinitionSection definition, int section)
{
    definition.section = std::to_string(section);
    return movements::customMovementFileName(definition);
}

// Two names whose files change places.
using FilePair = std::pair<std::string, std::string>;

// The custom movement files that go with the sections: the file a section
// plays, named from its number, takes the other section's number, and
// whatever held that name takes its place; nothing when the numbers are
// the same (two rounds of one section share the file).
std::vector<FilePair> movementFilePairs(const LoadedSection& a, const SectionAt& first, const LoadedSection& b,
                                        const SectionAt& second)
{
    std::vector<FilePair> pairs;
    for (const LoadedSection* loaded : {&a, &b}) {
        if (!playsCustomFile(loaded->definition)) {
            continue;
        }
        const FilePair pair{movementFileAs(loaded->definition, first.section),
                            movementFileAs(loaded->definition, second.section)};
        if (pair.first != pair.second && std::find(pairs.begin(), pairs.end(), pair) == pairs.end()) {
            pairs.push_back(pair);
        }
    }
    return pairs;
}

// Exchanges the bytes of two files, a missing one taking the other's place
// and leaving its own name free.
Status exchangeFiles(const FilePair& pair)
{
    auto content = [](const std::string& name) -> platform::Result<std::optional<std::string>> {
        if (!platform::files::exists(name)) {
            return std::optional<std::string>();
        }
        platform::Result<std::string> bytes = platform::files::readWholeFile(name);
        if (!bytes) {
            return bytes.error();
        }
        return std::optional<std::string>(std::move(bytes).value());
    };
    const platform::Result<std::optional<std::string>> first = content(pair.first);
    if (!first) {
        return first.error();
    }
    const platform::Result<std::optional<std::string>> second = content(pair.second);
    if (!second) {
        return second.error();
    }
    auto put = [](const std::string& name, const std::optional<std::string>& bytes) -> Status {
        if (bytes) {
            return platform::files::writeWholeFile(name, *bytes);
        }
        if (!platform::files::exists(name)) {
            return Status::success();
        }
        return platform::files::removeFile(name);
    };
    if (Status written = put(pair.first, second.value()); !written) {
        return written;
    }
    return put(pair.second, first.value());
}

// A section of the session, other than the two swapped, that plays one of
// the custom movement files the swap renames.
struct FileSharer
{
    std::string file;
    SectionAt at;
};

// A custom file's name carries the section's number and shape but no
// marathon round: the section of the same number and shape in another
// round of the evening plays the same file, and renaming it would change
// that section's movement under its typed scores. Only sections recorded
// for this date count.
std::vector<FileSharer> fileSharers(const std::vector<FilePair>& files, const SectionAt& first, const SectionAt& second)
{
    std::vector<FileSharer> sharers;
    if (files.empty()) {
        return sharers;
    }
    for (int round = 0; round <= lesfichiers::lastMarathonRound; ++round) {
        for (const int section : {first.section, second.section}) {
            const SectionAt at{section, round};
            if (at == first || at == second || !platform::files::exists(resFile(at))) {
                continue;
            }
            const LoadedSection other = load(at);
            if (!playsCustomFile(other.definition)) {
                continue;
            }
            const std::string played = movementFileAs(other.definition, section);
            for (const FilePair& pair : files) {
                if (played == pair.first || played == pair.second) {
                    sharers.push_back({played, at});
                    break;
                }
            }
        }
    }
    return sharers;
}

// The question before renaming files other sections play: one line for
// each of those sections and its file.
std::string sharedFilesQuestion(const std::vector<FileSharer>& sharers)
{
    std::string question = "L'INVERSION RENOMME DES FICHIERS QUE D'AUTRES SECTIONS JOUENT :\n";
    for (const FileSharer& sharer : sharers) {
        question += "SECTION " + sectionName(sharer.at) + " : FICHIER DE MOUVEMENT " + sharer.file + "\n";
    }
    return question + "CES SECTIONS CHANGERONT DE MOUVEMENT : CONFIRMER O/N";
}

// The swap itself, inside the journal: the movement files, then both RES
// cells. Returns the first failure.
Status exchange(const LoadedSection& a, const SectionAt& first, const LoadedSection& b, const SectionAt& second,
                const std::vector<FilePair>& files)
{
    for (const FilePair& pair : files) {
        if (Status exchanged = exchangeFiles(pair); !exchanged) {
            return exchanged;
        }
    }
    if (Status stored = store(b, first); !stored) {
        return stored;
    }
    return store(a, second);
}

} // namespace

std::string swapRefusal(const SwapFields& typed, int maxsections)
{
    for (const std::string* section : {&typed.first, &typed.second}) {
        const std::string which = section == &typed.first ? "1ERE" : "2EME";
        if (section->empty()) {
            return "INDIQUEZ LA " + which + " SECTION A PERMUTER";
        }
        if (!allDigits(*section)) {
            return "SECTION " + *section + " : CE N'EST PAS UN NUMERO DE SECTION";
        }
        const long number = section->size() > 4 ? 10000 : std::stol(*section);
        if (number == 0) {
            return "SECTION " + *section + " : LES SECTIONS SONT NUMEROTEES A PARTIR DE 1";
        }
        if (number > maxsections) {
            return "SECTION " + *section + " : LES OPTIONS PREVOIENT " + std::to_string(maxsections) + " SECTION"
                + (maxsections > 1 ? "S" : "") + " AU PLUS";
        }
    }
    for (const std::string* round : {&typed.firstRound, &typed.secondRound}) {
        if (round->empty()) {
            continue; // no marathon
        }
        if (!allDigits(*round)) {
            return "TOUR " + *round + " : CE N'EST PAS UN NUMERO DE TOUR";
        }
        if ((round->size() > 4 ? 10000 : std::stol(*round)) > lesfichiers::lastMarathonRound) {
            return "TOUR " + *round + " : UN MARATHON A " + std::to_string(lesfichiers::lastMarathonRound)
                + " TOURS AU PLUS";
        }
    }
    return std::string();
}

SectionAt firstSection(const SwapFields& typed)
{
    return {static_cast<int>(platform::basic::val(typed.first)),
            static_cast<int>(platform::basic::val(typed.firstRound))};
}

SectionAt secondSection(const SwapFields& typed)
{
    return {static_cast<int>(platform::basic::val(typed.second)),
            static_cast<int>(platform::basic::val(typed.secondRound))};
}

Status swapSections(const SectionAt& first, const SectionAt& second)
{
    if (first == second) {
        return platform::makeError(platform::Error::Code::Refused,
                                   "SECTION " + sectionName(first) + " INDIQUEE DEUX FOIS : RIEN A PERMUTER");
    }
    state::spool.calculfait = 0;
    const int keptRound = state::tableinscrits.tourmarathon;
    const std::string keptSection = state::definitionsection.section;
    // The loads below select each section in turn: the section and round
    // selected before are selected again, and the results in memory, which
    // the loads replaced, count as not computed. The files are the journal's.
    auto reselectKeptSection = [&] {
        state::spool.calculfait = 0;
        state::fusion.zeroOffsets();
        state::tableinscrits.tourmarathon = keptRound;
        state::tableinscrits.tour = lesfichiers::roundText(keptRound);
        state::definitionsection.section = keptSection;
    };
    const LoadedSection a = load(first);
    const LoadedSection b = load(second);
    // A section whose movement cannot be built has its scores on disk
    // only: saved under the other number they would be lost.
    for (const auto& [loaded, at] : {std::pair{&a, first}, std::pair{&b, second}}) {
        if (!loaded->leftOut.empty()) {
            reselectKeptSection();
            return platform::makeError(platform::Error::Code::Refused,
                                       "SECTION " + sectionName(at) + " : " + loaded->unreadable);
        }
    }
    const std::vector<FilePair> files = movementFilePairs(a, first, b, second);
    if (const std::vector<FileSharer> sharers = fileSharers(files, first, second); !sharers.empty()) {
        const bool confirmed = platform::ui::msgBox(sharedFilesQuestion(sharers),
                                                    platform::ui::msgbox::YesNo | platform::ui::msgbox::Question)
            == platform::ui::answer::Yes;
        if (!confirmed) {
            reselectKeptSection();
            return platform::makeError(platform::Error::Code::Cancelled, "INVERSION DES SECTIONS ABANDONNEE");
        }
    }
    // A save also remembers the definition in the options file: it goes
    // with the cells.
    std::vector<std::string> names = sectionSaveFiles(resFile(first));
    names.push_back(resFile(second));
    for (const FilePair& pair : files) {
        names.push_back(pair.first);
        names.push_back(pair.second);
    }
    std::optional<platform::files::FileJournal> journal = lesfichiers::beginAllOrNothing(
        lesfichiers::sessionOperation("L'ECHANGE DES SECTIONS " + sectionName(first) + " ET " + sectionName(second),
                                      state::datesseance.dateseance),
        names);
    if (!journal) {
        reselectKeptSection();
        return platform::makeError(platform::Error::Code::NotReady, "INVERSION DES SECTIONS NON COMMENCEE");
    }
    const Status status = exchange(a, first, b, second, files);
    reselectKeptSection();
    if (!status) {
        lesfichiers::cancelAllOrNothing(*journal, status.error());
        return status;
    }
    if (!lesfichiers::endAllOrNothing(*journal)) {
        return platform::makeError(platform::Error::Code::WriteFailed, "INVERSION DES SECTIONS INTERROMPUE");
    }
    return Status::success();
}

void permutsections()
{
    state::PromptExchange& p = state::echangeprompt;
    // Each field holds the text its line shows, as the prompt screen keeps
    // it key after key.
    SwapFields typed;
    const std::array<std::string*, 4> fields = {&typed.first, &typed.firstRound, &typed.second, &typed.secondRound};
    auto show = [&] {
        using platform::basic::cp1252;
        divers::fillPromptTable({cp1252("1° SECTION A PERMUTER::2:") + typed.first,
                                 cp1252("SI MARATHON N° du TOUR::1:") + typed.firstRound,
                                 cp1252("2° SECTION A PERMUTER::2:") + typed.second,
                                 cp1252("SI MARATHON N° du TOUR::1:") + typed.secondRound},
                                "", "F10 pour confirmer", 1);
    };
    bool rebuild = true;
    for (;;) {
        if (!divers::askPrompt(rebuild, show)) {
            rebuild = true;
            continue;
        }
        rebuild = false;
        if (p.touche == 27)
            return;
        for (std::size_t line = 1; line <= fields.size(); ++line) {
            *fields[line - 1] = platform::basic::trim(p.valeurs(static_cast<long>(line)));
        }
        if (p.validation != 1)
            continue;
        // Nothing is written for a section the session cannot have: the
        // director hears which, and corrects it.
        if (const std::string refused = swapRefusal(typed, state::fusion.maxsections); !refused.empty()) {
            divers::reportText(refusedText + std::string("\n") + refused);
            rebuild = true;
            continue;
        }
        const Status s = swapSections(firstSection(typed), secondSection(typed));
        if (!s && s.error().code == platform::Error::Code::Refused) {
            divers::reportText(refusedText + std::string("\n") + s.error().message);
            rebuild = true;
            continue;
        }
        return; // swapped, Non, or a failure of the files already told
    }
}

} // namespace principal
