/*
 * Builds small section definitions for tests and renders the resulting movements as short text.
 * Each view reads movement.stores, the ordered writes of the builder: boardLines() and lineCount()
 * first reduce them to the final content of each board line, while roundAtTables() and
 * individualTable() pick one store per table or per round.
 */
#include "tests/shell/movementtesting.h"

#include "shell/movements/movementtables.h"

#include <map>
#include <utility>

namespace movementtesting {

namespace {

// Final (ns, ew) of each (board, line), later entries replacing earlier ones.
std::map<std::pair<int, int>, std::pair<int, int>> finalEntries(const movements::Movement& movement)
{
    std::map<std::pair<int, int>, std::pair<int, int>> cells;
    for (const movements::Store& entry : movement.stores) {
        cells[{entry.board, entry.line}] = {entry.ns, entry.ew};
    }
    return cells;
}

} // namespace

state::DefinitionSection section(const std::string& letter, int nbtables, int nbeo, int rounds, int perSet)
{
    state::DefinitionSection definition;
    definition.lettremouvement = letter;
    definition.nbtables = nbtables;
    definition.nbeo = nbeo;
    definition.nbpaires = nbtables + nbeo;
    definition.nbpositions = rounds;
    definition.donnesparposition = perSet;
    return definition;
}

movements::Movement build(const state::DefinitionSection& definition, int decalageligne)
{
    return movements::buildMovement(definition, {decalageligne, 255}, movements::builtInLists());
}

std::string boardLines(const movements::Movement& movement, int board)
{
    // The first pass finds the last line holding a pair, the second writes every stored line up to
    // it. Final entries 1-5, 0-0, 3-2, 0-0 give "1-5, 0-0, 3-2"; a board with no store gives an
    // empty string.
    const auto cells = finalEntries(movement);
    int last = 0;
    for (const auto& [key, value] : cells) {
        if (key.first == board && (value.first != 0 || value.second != 0)) {
            last = std::max(last, key.second);
        }
    }
    std::string text;
    for (const auto& [key, value] : cells) {
        if (key.first == board && key.second <= last) {
            text += (text.empty() ? "" : ", ") + std::to_string(value.first) + "-" + std::to_string(value.second);
        }
    }
    return text;
}

int lineCount(const movements::Movement& movement, int board)
{
    int count = 0;
    for (const auto& [key, value] : finalEntries(movement)) {
        if (key.first == board && (value.first != 0 || value.second != 0)) {
            ++count;
        }
    }
    return count;
}

std::string roundAtTables(const movements::Movement& movement, int round, int perSet)
{
    std::map<int, std::string> byTable;
    for (const movements::Store& entry : movement.stores) {
        // Only the first board of a set counts, so a set shows once: with perSet 2, set 3 is found
        // on board 5. Keying by ns puts the plays in table order.
        if (entry.round == round && !entry.marker && entry.board == (entry.set - 1) * perSet + 1) {
            byTable[entry.ns] = std::to_string(entry.set) + ":" + std::to_string(entry.ew);
        }
    }
    std::string text;
    for (const auto& [table, play] : byTable) {
        text += (text.empty() ? "" : " ") + play;
    }
    return text;
}

std::string individualTable(const movements::Movement& movement, int table, int perSet)
{
    std::map<int, std::string> byRound;
    for (const movements::Store& entry : movement.stores) {
        // ns packs North + 120 * South and ew East + 120 * West: ns 365 and ew 247 read N5 S3 E7
        // W2. The table is found by its North player, whose number must equal the table's.
        if (entry.ns % 120 == table && entry.board == (entry.set - 1) * perSet + 1) {
            byRound[entry.round] = std::to_string(entry.set) + ":N" + std::to_string(entry.ns % 120) + " S"
                + std::to_string(entry.ns / 120) + " E" + std::to_string(entry.ew % 120) + " W"
                + std::to_string(entry.ew / 120);
        }
    }
    std::string text;
    for (const auto& [round, play] : byRound) {
        text += (text.empty() ? "" : ", ") + play;
    }
    return text;
}

} // namespace movementtesting
