#include "shell/movements/mouvement.h"

#include "platform/basic/numbers.h"
#include "shell/definitioncheck.h"
#include "shell/movements/custommovement.h"
#include "shell/movements/movementbuilder.h"
#include "shell/movements/movementtables.h"
#include "shell/resultarrays.h"

#include <string>

namespace movements {

namespace {

// The last `width` characters of the number written with leading zeros.
std::string zeroPadded(long number, std::size_t width)
{
    const std::string text = std::string(width, '0') + std::to_string(number);
    return text.substr(text.size() - width);
}

platform::Error overflowError(const Movement& movement, int maxlignes)
{
    std::string message = "MOUVEMENT IMPOSSIBLE : ";
    if (movement.highestBoard > maxBoard) {
        message += "DONNE " + std::to_string(movement.highestBoard) + " AU-DELA DE LA DONNE 60";
    } else {
        message
            += "LIGNE " + std::to_string(movement.highestLine) + " AU-DELA DE LA LIGNE " + std::to_string(maxlignes);
    }
    return platform::makeError(platform::Error::Code::OutOfRange, message);
}

} // namespace

std::string customMovementFileName(const state::DefinitionSection& definition)
{
    const std::string letter = definition.lettremouvement.empty() ? " " : definition.lettremouvement.substr(0, 1);
    const long section = platform::basic::cint(platform::basic::val(definition.section));
    return "P" + letter + zeroPadded(definition.nbpaires, 2) + zeroPadded(definition.nbpositions, 2)
        + zeroPadded(definition.donnesparposition, 2) + "." + zeroPadded(section, 3);
}

} // namespace movements

namespace divers {

platform::Status mouvement(CustomFile customFile)
{
    using movements::BuildResult;
    state::DefinitionSection& definition = state::definitionsection;
    state::MergeState& merge = state::fusion;

    const movements::Movement movement
        = movements::buildMovement(definition, {merge.decalageligne, merge.maxlignes}, state::tablesmouvements);
    definition.nbdonnes = movement.nbdonnes;
    if (movement.result == BuildResult::NotBuilt) {
        return platform::makeError(platform::Error::Code::OutOfRange,
                                   "AUCUN MOUVEMENT : SECTION SANS PAIRE OU DE PLUS DE 60 DONNES");
    }
    merge.typehowell = movement.typehowell;

    if (merge.decalagens == 0) {
        state::tablerencontres.pairens.redim(movements::maxBoard, merge.maxlignes);
        state::tablerencontres.paireeo.redim(movements::maxBoard, merge.maxlignes);
        if (merge.redimresultats == 1) {
            merge.redimresultats = 0;
            movements::sizeResultArrays(merge, state::tableresultats, state::tablescores);
        }
    }

    if (movement.result == BuildResult::CustomMovement) {
        // The section's movement comes from its custom movement file; a
        // missing file builds nothing and creates nothing.
        const platform::Result<movements::Movement> custom
            = movements::readCustomMovement(definition, {merge.decalageligne, merge.maxlignes});
        if (!custom) {
            definition.nbdonnes = 0;
            return custom.error();
        }
        definition.nbdonnes = custom.value().nbdonnes;
        movements::storeMovement(custom.value(), state::tablerencontres);
        if (custom.value().result == BuildResult::Overflow) {
            return movements::overflowError(custom.value(), merge.maxlignes);
        }
        if (customFile == CustomFile::Checked) {
            if (const std::string refused
                = principal::customMovementRefusal(definition, custom.value(), merge.decalageligne);
                !refused.empty()) {
                return platform::makeError(platform::Error::Code::Refused, refused);
            }
        }
        return platform::Status::success();
    }

    merge.equipes = movement.equipes;
    definition.nbpositions = movement.nbpositions;
    movements::storeMovement(movement, state::tablerencontres);
    if (movement.result == BuildResult::Overflow) {
        return movements::overflowError(movement, merge.maxlignes);
    }
    return platform::Status::success();
}

void mitchelldefaut()
{
    movements::applyTrophyDefaults(state::definitionsection);
}

} // namespace divers
