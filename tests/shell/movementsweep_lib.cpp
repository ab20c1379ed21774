#include "tests/shell/movementsweep.h"

#include "shell/movements/movementbuilder.h"
#include "shell/movements/movementtables.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

namespace movementsweep {

namespace {

bool oneOf(const std::string& value, std::initializer_list<const char*> choices)
{
    return std::any_of(choices.begin(), choices.end(), [&value](const char* c) { return value == c; });
}

// "1-3, 5, 7-9" from a set of numbers.
std::string ranges(const std::set<int>& numbers)
{
    std::string text;
    auto it = numbers.begin();
    while (it != numbers.end()) {
        const int first = *it;
        int last = first;
        while (std::next(it) != numbers.end() && *std::next(it) == last + 1) {
            ++it;
            ++last;
        }
        ++it;
        text += (text.empty() ? "" : ",") + std::to_string(first);
        if (last != first) {
            text += "-" + std::to_string(last);
        }
    }
    return text;
}

std::string familyName(const state::DefinitionSection& d)
{
    std::string name = d.lettremouvement == " " ? "Mitchell" : "\"" + d.lettremouvement + "\"";
    if (d.typeevenement == 1) {
        return "Trophee";
    }
    if (d.lettremouvement == " ") {
        name += " relay \"" + d.gueridon + "\"";
    }
    if (d.lettremouvement == "P" || d.lettremouvement == "R") {
        name += " patton " + std::to_string(static_cast<int>(d.patton));
    }
    return name;
}

std::string faultList(const std::vector<movements::Fault>& faults)
{
    std::string text;
    for (movements::Fault fault : faults) {
        text += (text.empty() ? "" : "; ") + movements::faultName(fault);
    }
    return text;
}

} // namespace

bool accepted(const state::DefinitionSection& d)
{
    const std::string& letter = d.lettremouvement;
    const bool teams = oneOf(letter, {"P", "R", "A"});
    const bool howell = oneOf(letter, {"X", "H", "E", "3", "Z", "F", "M"});
    if (!oneOf(letter, {" ", "", "P", "R", "A", "X", "H", "E", "3", "Z", "F", "M", "I", "S"})) {
        return false;
    }
    if (!oneOf(d.gueridon, {"G", "E", "J", " ", ""})) {
        return false;
    }
    const int t = (d.nbpaires + 1) / 2;
    const double half = d.nbpaires / 2.0;
    if (teams) {
        const double limit = t % 2 != 0 ? half - 1 : (letter == "R" ? half : half - 2);
        if (d.nbpositions > limit) {
            return false;
        }
    }
    if ((letter == " " || letter.empty()) && t % 2 == 0 && oneOf(d.gueridon, {" ", ""})) {
        return false;
    }
    if (d.nbpositions > 20 || d.nbpaires < d.nbpositions || d.donnesparposition == 0 || (howell && d.nbpaires > 15)
        || d.nbtables > 25) {
        return false;
    }
    // Only a whole definition opens the score entry.
    return d.nbpositions > 0 && d.donnesparposition > 0 && d.nbtables > 0
        && d.donnesparposition * d.nbtables <= 60;
}

std::vector<state::DefinitionSection> acceptedDefinitions()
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
                                    if ((!mitchell && (*relay != ' ' || *mode != ' ')) || (!patton && option > 0)) {
                                        continue;
                                    }
                                    state::DefinitionSection d;
                                    d.lettremouvement = letter;
                                    d.nbpaires = pairs;
                                    d.nbtables = pairs / 2 + north;
                                    d.nbeo = pairs - d.nbtables;
                                    d.tablerelais = pairs % 2 != 0 ? pairs / 2 + 1 : 0;
                                    d.nbpositions = rounds;
                                    d.donnesparposition = perSet;
                                    d.gueridon = relay;
                                    d.modeeo = mode;
                                    d.patton = option;
                                    if (accepted(d)) {
                                        all.push_back(d);
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    for (int pairs = 1; pairs <= 50; ++pairs) {
        state::DefinitionSection d;
        d.lettremouvement = " ";
        d.nbpaires = pairs;
        d.nbtables = pairs / 2;
        d.tablerelais = pairs % 2 != 0 ? pairs / 2 + 1 : 0;
        d.typeevenement = 1;
        movements::applyTrophyDefaults(d);
        if (accepted(d)) {
            all.push_back(d);
        }
    }
    return all;
}

Summary sweep()
{
    Summary summary;
    for (const state::DefinitionSection& d : acceptedDefinitions()) {
        const movements::Movement movement = movements::buildMovement(d, {0, 255}, movements::builtInLists());
        if (movement.result == movements::BuildResult::NotBuilt) {
            continue; // more than 60 boards: the definition screen opens no score entry
        }
        ++summary.definitions;
        const std::vector<movements::Problem> problems = movements::checkMovement(d, movement, 0);
        if (problems.empty()) {
            continue;
        }
        ++summary.rejected;
        std::set<movements::Fault> faults;
        for (const movements::Problem& problem : problems) {
            faults.insert(problem.fault);
        }
        summary.rejections.push_back({d, std::vector<movements::Fault>(faults.begin(), faults.end())});
    }
    return summary;
}

std::vector<std::string> groupedReport(const Summary& summary)
{
    // Faults other than the overflow do not depend on the boards a round
    // (the checker works set by set): they are grouped from 1 board a round.
    // family -> faults -> pairs -> rounds -> variants (East-West mode, relay side)
    std::map<std::string, std::map<std::string, std::map<int, std::map<int, std::set<std::string>>>>> faults;
    // family -> pairs -> rounds -> fewest boards a round that overflow
    std::map<std::string, std::map<int, std::map<int, int>>> overflows;
    for (const Rejection& r : summary.rejections) {
        const state::DefinitionSection& d = r.definition;
        const std::string family = familyName(d);
        std::vector<movements::Fault> others;
        for (movements::Fault fault : r.faults) {
            if (fault == movements::Fault::BoardOverflow) {
                int& fewest = overflows[family][d.nbpaires][d.nbpositions];
                fewest = fewest == 0 ? d.donnesparposition : std::min(fewest, d.donnesparposition);
            } else {
                others.push_back(fault);
            }
        }
        if (d.donnesparposition == 1 && !others.empty()) {
            std::string variant = d.typeevenement == 1 ? "" : "mode \"" + d.modeeo + "\"";
            if (d.nbpaires % 2 != 0) {
                variant += d.nbtables > d.nbeo ? " N" : " E";
            }
            faults[family][faultList(others)][d.nbpaires][d.nbpositions].insert(variant);
        }
    }
    std::vector<std::string> lines;
    for (const auto& [family, byFaults] : faults) {
        for (const auto& [faultText, byPairs] : byFaults) {
            // Pair counts with the same rounds and variants share a line.
            std::map<std::string, std::set<int>> byDetail;
            for (const auto& [pairs, byRounds] : byPairs) {
                std::map<std::string, std::set<int>> roundsByVariants;
                for (const auto& [rounds, variants] : byRounds) {
                    std::string text;
                    for (const std::string& v : variants) {
                        text += (text.empty() ? "" : ",") + v;
                    }
                    roundsByVariants[text].insert(rounds);
                }
                std::string detail;
                for (const auto& [variants, rounds] : roundsByVariants) {
                    detail += (detail.empty() ? "" : "; ") + std::string("rounds ") + ranges(rounds);
                    if (!variants.empty()) {
                        detail += " [" + variants + "]";
                    }
                }
                byDetail[detail].insert(pairs);
            }
            for (const auto& [detail, pairs] : byDetail) {
                lines.push_back(family + " | " + faultText + " | pairs " + ranges(pairs) + ": " + detail);
            }
        }
    }
    for (const auto& [family, byPairs] : overflows) {
        std::map<std::string, std::set<int>> byDetail;
        for (const auto& [pairs, byRounds] : byPairs) {
            std::map<int, std::set<int>> roundsByFewest;
            for (const auto& [rounds, fewest] : byRounds) {
                roundsByFewest[fewest].insert(rounds);
            }
            std::string detail;
            for (const auto& [fewest, rounds] : roundsByFewest) {
                detail += (detail.empty() ? "" : "; ") + std::string("rounds ") + ranges(rounds) + " from "
                    + std::to_string(fewest) + " boards a round";
            }
            byDetail[detail].insert(pairs);
        }
        for (const auto& [detail, pairs] : byDetail) {
            lines.push_back(family + " | board above 60 | pairs " + ranges(pairs) + ": " + detail);
        }
    }
    return lines;
}

std::string rawLine(const Rejection& r)
{
    const state::DefinitionSection& d = r.definition;
    std::ostringstream out;
    out << d.lettremouvement << '|' << d.gueridon << '|' << d.modeeo << '|' << d.patton << '|' << d.typeevenement
        << '|' << d.nbpaires << '|' << d.nbtables << '|' << d.nbeo << '|' << d.nbpositions << '|'
        << d.donnesparposition << '|' << faultList(r.faults);
    return out.str();
}

} // namespace movementsweep
