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
#include "shell/movements/mouvement.h"
#include "shell/sectionloader.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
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
    LoadedSection loaded{state::definitionsection, state::tablerencontres, state::tablescores,
                         movements::scoresLeftOut(), std::string()};
    if (!loaded.leftOut.empty()) {
        loaded.unreadable = divers::reasonLine(movements::loadedMovement().status.error());
    }
    return loaded;
}

// Writes what was loaded of one section into the RES cell of another. The
// registrations stay in their own cells: the swap is for scores typed on
// the wrong section's sheet, which must move under the names that stay.
Status store(const LoadedSection& loaded, const SectionAt& at)
{
    state::definitionsection = loaded.definition;
    state::tablerencontres = loaded.movement;
    state::tablescores = loaded.scores;
    selectSection(at);
    return lesfichiers::sauvetournoi();
}

std::string sectionName(const SectionAt& at)
{
    return at.round == 0 ? std::to_string(at.section)
                         : std::to_string(at.section) + " (TOUR " + std::to_string(at.round) + ")";
}

std::string resFile(const SectionAt& at)
{
    return lesfichiers::sessionFileName("RES" + lesfichiers::roundText(at.round) + std::to_string(at.section),
                                        state::seance.numseance);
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
        if (loaded->definition.modemouvement != "U" || loaded->definition.nbpaires < 2) {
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
std::vector<FileSharer> fileSharers(const std::vector<FilePair>& files, const SectionAt& first,
                                    const SectionAt& second)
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
            if (other.definition.modemouvement != "U" || other.definition.nbpaires < 2) {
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
// each of those sections and its file (short lines: the box does not wrap
// them).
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

std::string swapRefusal(const std::string& first, const std::string& second, int maxsections)
{
    for (const std::string* typed : {&first, &second}) {
        const std::string which = typed == &first ? "1ERE" : "2EME";
        if (typed->empty()) {
            return "INDIQUEZ LA " + which + " SECTION A PERMUTER";
        }
        if (!std::all_of(typed->begin(), typed->end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return "SECTION " + *typed + " : CE N'EST PAS UN NUMERO DE SECTION";
        }
        const long number = typed->size() > 4 ? 10000 : std::stol(*typed);
        if (number == 0) {
            return "SECTION 0 : LES SECTIONS SONT NUMEROTEES A PARTIR DE 1";
        }
        if (number > maxsections) {
            return "SECTION " + std::to_string(number) + " : LES OPTIONS PREVOIENT " + std::to_string(maxsections)
                + " SECTION" + (maxsections > 1 ? "S" : "") + " AU PLUS";
        }
    }
    return std::string();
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
    auto putBack = [&] {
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
            putBack();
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
            putBack();
            return platform::makeError(platform::Error::Code::Cancelled, "INVERSION DES SECTIONS ABANDONNEE");
        }
    }
    std::vector<std::string> names = {resFile(first), resFile(second)};
    for (const FilePair& pair : files) {
        names.push_back(pair.first);
        names.push_back(pair.second);
    }
    platform::Result<platform::files::FileJournal> journal = lesfichiers::beginJournal(
        lesfichiers::sessionOperation("L'ECHANGE DES SECTIONS " + sectionName(first) + " ET " + sectionName(second),
                                      state::datesseance.dateseance),
        names);
    if (!journal) {
        putBack();
        return journal.error();
    }
    Status status = exchange(a, first, b, second, files);
    if (status) {
        status = journal.value().commit();
    } else {
        (void)journal.value().rollback(); // one cut short is finished by the next start-up
    }
    putBack();
    return status ? status : Status(lesfichiers::cancelledError(journal.value(), status.error()));
}

void permutsections()
{
    state::PromptExchange& p = state::echangeprompt;
    std::array<std::string, 4> fields;
    auto show = [&] {
        using platform::basic::cp1252;
        divers::fillPromptTable({cp1252("1° SECTION A PERMUTER::1:") + fields[0],
                                 cp1252("SI MARATHON N° du TOUR::1:") + fields[1],
                                 cp1252("2° SECTION A PERMUTER::1:") + fields[2],
                                 cp1252("SI MARATHON N° du TOUR::1:") + fields[3]},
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
        if (p.validation == 1) {
            // Nothing is written for a section the session cannot have: the
            // director hears which, and corrects it.
            if (const std::string refused = swapRefusal(fields[0], fields[2], state::fusion.maxsections);
                !refused.empty()) {
                divers::reportText(refusedText + std::string("\n") + refused);
                rebuild = true;
                continue;
            }
            const SectionAt a{static_cast<int>(platform::basic::val(fields[0])),
                              static_cast<int>(platform::basic::val(fields[1]))};
            const SectionAt b{static_cast<int>(platform::basic::val(fields[2])),
                              static_cast<int>(platform::basic::val(fields[3]))};
            if (Status s = swapSections(a, b); !s) {
                if (s.error().code == platform::Error::Code::Cancelled) {
                    return; // the director said Non: nothing was written
                }
                if (s.error().code == platform::Error::Code::Refused) {
                    divers::reportText(refusedText + std::string("\n") + s.error().message);
                    rebuild = true;
                    continue;
                }
                divers::reportFailure(incompleteText, s.error());
            }
            return;
        }
        if (p.ligneprompt >= 1 && p.ligneprompt <= 4)
            fields[static_cast<std::size_t>(p.ligneprompt) - 1] = p.lettre;
    }
}

} // namespace principal
