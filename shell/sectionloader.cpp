#include "shell/sectionloader.h"

#include "core/session/sectionstate.h"
#include "core/session/sectionstore.h"
#include "core/session/sessionfiles.h"
#include "core/reports/reportfailure.h"
#include "core/reports/spool.h"
#include "shell/movements/mouvement.h"

#include "platform/basic/resets.h"
#include "platform/basic/numbers.h"

namespace movements {

namespace {

LoadedMovement g_loaded;
[[maybe_unused]] const bool g_loadedEnrolled
    = platform::basic::enrolGlobal(g_loaded, "shell/sectionloader.cpp g_loaded");

} // namespace

// A Trophee section is built from its definition as stored: the rounds or
// boards the director typed over the Trophee defaults are the ones played.
void buildLoadedSection()
{
    // A custom movement file passes the checks F10 makes: the sheet and
    // the results never work on one it would refuse.
    const platform::Status built = divers::mouvement(divers::CustomFile::Checked);
    g_loaded = {built};
    if (g_loaded.told()) {
        divers::reportText(movementFaultText());
    }
}

const LoadedMovement& loadedMovement()
{
    return g_loaded;
}

std::string movementFaultText()
{
    return g_loaded.status ? std::string() : divers::reasonLine(g_loaded.status.error());
}

void loadSection()
{
    g_loaded = {};
    lesfichiers::chargetournoi();
}

bool movementLeftOut()
{
    if (g_loaded.status) {
        return false;
    }
    if (!g_loaded.told()) {
        divers::reportText(movementFaultText());
    }
    return true;
}

std::vector<lesfichiers::StoredScore> scoresLeftOut()
{
    std::vector<lesfichiers::StoredScore> left;
    if (g_loaded.status) {
        return left;
    }
    const platform::basic::Array2<int>& pairs = state::tablerencontres.pairens;
    const int offset = state::fusion.decalageligne;
    for (const lesfichiers::StoredScore& typed : lesfichiers::storedScores()) {
        const int line = typed.line + offset;
        const bool placed = pairs.upper1() >= typed.board && pairs.upper2() >= line && pairs(typed.board, line) != 0;
        if (!placed) {
            left.push_back(typed);
        }
    }
    return left;
}

} // namespace movements

namespace principal {

void razdefinition()
{
    state::DefinitionSection& d = state::definitionsection;
    state::MergeState& m = state::fusion;
    m.numsection = platform::basic::cint(platform::basic::val(d.section));
    m.nbsections = m.numsection;
    state::fichierseance.codeseance = 0;
    d.nbdonnes = 0;
    d.nbeo = 0;
    d.nbpaires = 0;
    d.typeevenement = 0;
    d.tablerelais = 0;
    d.nbpositions = 0;
    d.donnesparposition = 0;
    d.nbtables = 0;
    m.zeroOffsets();
    state::spool.calculfait = 0;
    d.gueridon = " ";
    d.lettremouvement = " ";
    d.modeeo = " ";
    m.redimresultats = 1;
    movements::loadSection();
}

} // namespace principal
