#include "scoring/sections/sectionswap.h"

#include "core/prompt/genemenu.h"
#include "core/prompt/promptloop.h"
#include "core/prompt/promptstate.h"
#include "core/reports/reportfailure.h"
#include "core/reports/spool.h"
#include "core/session/registrations.h"
#include "core/session/sectionstate.h"
#include "core/session/sectionstore.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"

#include <array>

namespace principal {

namespace {

using platform::Status;

// What a section's RES cell holds, as loaded at line offset 0.
struct LoadedSection
{
    state::DefinitionSection definition;
    state::TableRencontres movement;
    state::TableScores scores;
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
    lesfichiers::chargetournoi();
    return {state::definitionsection, state::tablerencontres, state::tablescores};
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

} // namespace

Status swapSections(const SectionAt& first, const SectionAt& second)
{
    state::spool.calculfait = 0;
    const int keptRound = state::tableinscrits.tourmarathon;
    const std::string keptSection = state::definitionsection.section;
    const LoadedSection a = load(first);
    const LoadedSection b = load(second);
    Status status = store(b, first);
    const Status other = store(a, second);
    if (status)
        status = other;
    state::spool.calculfait = 0;
    state::fusion.zeroOffsets();
    state::tableinscrits.tourmarathon = keptRound;
    state::tableinscrits.tour = lesfichiers::roundText(keptRound);
    state::definitionsection.section = keptSection;
    return status;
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
        const int first = static_cast<int>(platform::basic::val(fields[0]));
        const int second = static_cast<int>(platform::basic::val(fields[2]));
        if (p.validation == 1 && first > 0 && second > 0) {
            const SectionAt a{first, static_cast<int>(platform::basic::val(fields[1]))};
            const SectionAt b{second, static_cast<int>(platform::basic::val(fields[3]))};
            if (Status s = swapSections(a, b); !s)
                divers::reportFailure("INVERSION DES SECTIONS INCOMPLETE", s.error());
            return;
        }
        if (p.ligneprompt >= 1 && p.ligneprompt <= 4)
            fields[static_cast<std::size_t>(p.ligneprompt) - 1] = p.lettre;
    }
}

} // namespace principal
