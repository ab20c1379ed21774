#pragma once

#include "deals/dealing.h"
#include "deals/dealrandom.h"
#include "deals/dealstate.h"

#include <cstdint>
#include <optional>

// The dealer as the generator screen and the viewer call it: the settings
// come from state::parametresdonnes, the set goes to state::tabledonnes, and a
// refusal is told to the director and left in state::verifdefinition.
namespace geneimpridonne {

// Checks the settings, then deals the whole set (donnearefaire = 0) or board
// donnearefaire alone. On success tirageok is 1 and erreurdefinition 0. When
// the settings are refused, or a board cannot be dealt within the attempts
// allowed, erreurdefinition is 1, messageerreur says why (after a box has
// told the director), tirageok is 0 and the set is left as it was.
void tiragedonnes();

// Checks the settings of the next deal: sets erreurdefinition (1 refused)
// and messageerreur; a refusal shows the prompt screen again and tells the
// director in a box.
void verifdonnes();

} // namespace geneimpridonne

namespace deals {

// The dealer's random source, seeded from the system at its first use.
DealRandom& dealRandom();
// Seeds it afresh, so that a test deals a known set.
void seedDeals(std::uint64_t seed);

// The settings held in state::parametresdonnes.
DealSettings currentSettings();

// The settings the set in memory was dealt with, none before the run's
// first deal. The generator screen deals again when they differ from the
// settings shown, on any visit.
const std::optional<DealSettings>& dealtSettings();

// The boards of the set in memory: 0 before the run's first deal. What is
// viewed or printed stays within them.
int dealtBoards();

// The limits of the screens' deals (attempts per board, the window kept
// alive); tests may lower the attempts.
DealLimits& screenDealLimits();

// Puts a dealt board into state::tabledonnes, or into another set.
void storeBoard(const DealtBoard& dealt);
void storeBoard(state::TableDonnes& set, const DealtBoard& dealt);

// Counts the set results of boards 1 to boards again from state::tabledonnes:
// the seats' opening counts, the void, singleton and long-suit totals and
// the passed-out boards.
void recountSet(int boards);
void recountSet(state::TableDonnes& set, int boards);

// The text the director sees when no shuffle satisfied a board.
std::string boardNotDealtText(int board);

} // namespace deals
