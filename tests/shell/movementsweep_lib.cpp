/*
 * Enumerates section definitions, runs each through the program's own check and audits the
 * movements of those it accepts. definitions() makes the list, sweep() feeds it to the check and
 * then to buildMovement and checkMovement, and report() and rawLine() turn the resulting Summary
 * into text. The check works on shared state, so sweep() overwrites the movement tables, the line
 * limit and the current section in namespace state and does not restore them.
 */
#include "tests/shell/movementsweep.h"
#include "tests/support/movementfaults.h"

#include "shell/definitioncheck.h"
#include "shell/movements/movementbuilder.h"
#include "shell/movements/movementtables.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

namespace movementsweep {

namespace {

// Goes both to the shared state and to buildMovement, so the check and the second build work under
// the same line limit.
constexpr int arrayLines = 255;

std::string faultList(const std::vector<movements::Fault>& faults)
{
    std::string text;
    for (movements::Fault fault : faults) {
        text += (text.empty() ? "" : "; ") + movements::faultName(fault);
    }
    return text;
}

// A reason with its numbers written "#", so that the reasons group.
std::string shapeOf(const std::string& reason)
{
    // A digit right after a "#" adds nothing, so a run of digits leaves one mark: "12 tables, 5
    // rounds" becomes "# tables, # rounds".
    std::string shape;
    for (char c : reason) {
        // The cast matters for accented characters, which can be negative as plain char;
        // std::isdigit is undefined for negative values other than EOF.
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            shape += c;
        } else if (shape.empty() || shape.back() != '#') {
            shape += '#';
        }
    }
    return shape;
}

// What F10 sets before it builds: no relay table when the sides are equal.
state::DefinitionSection asAtF10(state::DefinitionSection d)
{
    if (d.nbtables == d.nbeo) {
        d.tablerelais = 0;
    }
    return d;
}

// Appends the definition unless it breaks the 60-board limit or has no table. With 7 pairs, north
// = 1 gives 4 North-South against 3 East-West and relay table 4; north = 0 gives 3 against 4 with
// the same relay table.
void addTyped(std::vector<state::DefinitionSection>& all, const char* letter, int pairs, int north, int rounds,
              int perSet, const char* relay, const char* mode, int patton)
{
    state::DefinitionSection d;
    d.lettremouvement = letter;
    d.nbpaires = pairs;
    // The boards a round are typed before the relay side: the screen keeps
    // them only within 60 boards for the tables it then counts.
    if (perSet * (pairs / 2) > 60) {
        // pairs / 2 leaves the extra pair out: 15 pairs count as 7 tables, so 8 boards a round
        // (56) pass and 9 (63) do not, even when north makes nbtables 8.
        return;
    }
    d.nbtables = pairs / 2 + north;
    d.nbeo = pairs - d.nbtables;
    d.tablerelais = pairs % 2 != 0 ? pairs / 2 + 1 : 0;
    d.nbpositions = rounds;
    d.donnesparposition = perSet;
    d.gueridon = relay;
    d.modeeo = mode;
    d.patton = patton;
    if (d.nbtables > 0) {
        all.push_back(asAtF10(d));
    }
}

} // namespace

std::vector<state::DefinitionSection> definitions()
{
    std::vector<state::DefinitionSection> all;
    const char* letters[] = {" ", "P", "R", "A", "X", "H", "E", "3", "Z", "F", "M", "I", "S"};
    for (const char* letter : letters) {
        const bool mitchell = std::string(letter) == " ";
        const bool patton = std::string(letter) == "P" || std::string(letter) == "R";
        for (int pairs = 1; pairs <= 50; ++pairs) {
            for (int north = 0; north <= pairs % 2; ++north) {
                for (int rounds = 1; rounds <= 20; ++rounds) {
                    for (int perSet = 1; perSet <= 9; ++perSet) {
                        for (const char* relay : {" ", "G", "E", "J"}) {
                            for (const char* mode : {" ", "A", "S", "R"}) {
                                for (int option = 0; option <= 2; ++option) {
                                    // Keeps the 4 x 4 relay and mode product for the Mitchell and
                                    // options 1 and 2 for "P" and "R", so each remaining letter
                                    // gets one definition per size instead of 48.
                                    if ((!mitchell && (*relay != ' ' || *mode != ' ')) || (!patton && option > 0)) {
                                        continue;
                                    }
                                    addTyped(all, letter, pairs, north, rounds, perSet, relay, mode, option);
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    for (int pairs = 2; pairs <= 50; ++pairs) {
        state::DefinitionSection d;
        d.lettremouvement = " ";
        d.nbpaires = pairs;
        d.nbtables = pairs / 2;
        d.tablerelais = pairs % 2 != 0 ? pairs / 2 + 1 : 0;
        d.typeevenement = 1;
        movements::applyTrophyDefaults(d);
        // asAtF10 comes after the defaults because it compares the nbtables and nbeo they leave.
        all.push_back(asAtF10(d));
    }
    return all;
}

Summary sweep(const Visitor& visit)
{
    Summary summary;
    const state::TablesMouvements& lists = movements::builtInLists();
    // F10's own check, on the shared state as the screen leaves it.
    state::tablesmouvements = lists;
    state::fusion.maxlignes = arrayLines;
    for (const state::DefinitionSection& d : definitions()) {
        // Written anew for each definition, so nothing the check leaves in the section reaches the
        // next one.
        state::definitionsection = d;
        const platform::Status checked = principal::checkSectionDefinition();
        const std::string reason = checked ? std::string() : checked.error().message;
        if (visit) {
            visit(d, reason);
        }
        if (!reason.empty()) {
            ++summary.refused;
            ++summary.reasons[shapeOf(reason)];
            continue;
        }
        ++summary.accepted;
        const movements::Movement movement = movements::buildMovement(d, {0, arrayLines}, lists);
        std::set<movements::Fault> faults;
        for (const movements::Problem& problem : movements::checkMovement(d, movement, 0)) {
            faults.insert(problem.fault);
        }
        // Any result but Built is recorded as BoardOverflow; the set keeps it single if
        // checkMovement has reported it already.
        if (movement.result != movements::BuildResult::Built) {
            faults.insert(movements::Fault::BoardOverflow);
        }
        if (!faults.empty()) {
            summary.acceptedWithFault.push_back({d, std::vector<movements::Fault>(faults.begin(), faults.end())});
        }
    }
    return summary;
}

std::vector<std::string> report(const Summary& summary)
{
    std::vector<std::string> lines;
    lines.push_back(std::to_string(summary.accepted + summary.refused) + " definitions: "
                    + std::to_string(summary.accepted) + " accepted, " + std::to_string(summary.refused) + " refused, "
                    + std::to_string(summary.acceptedWithFault.size()) + " accepted with a fault");
    std::vector<std::pair<int, std::string>> byCount;
    for (const auto& [reason, count] : summary.reasons) {
        byCount.emplace_back(count, reason);
    }
    // Most frequent first; std::sort is not stable, so reasons with equal counts come in no
    // promised order.
    std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [count, reason] : byCount) {
        lines.push_back("refused " + std::to_string(count) + ":" + reason);
    }
    for (const Fault& fault : summary.acceptedWithFault) {
        lines.push_back("accepted with a fault: " + rawLine(fault));
    }
    return lines;
}

std::string rawLine(const state::DefinitionSection& d, const std::string& reason)
{
    std::ostringstream out;
    out << d.lettremouvement << '|' << d.gueridon << '|' << d.modeeo << '|' << d.patton << '|' << d.typeevenement << '|'
        << d.nbpaires << '|' << d.nbtables << '|' << d.nbeo << '|' << d.nbpositions << '|' << d.donnesparposition << '|'
        << reason;
    return out.str();
}

std::string rawLine(const Fault& fault)
{
    return rawLine(fault.definition, faultList(fault.faults));
}

} // namespace movementsweep
