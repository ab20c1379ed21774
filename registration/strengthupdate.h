#pragma once

#include "core/players/clubfile.h"
#include "core/players/nationalfile.h"

#include <vector>

// Bringing the club players' strength indexes and names up to date from the
// national player file.
namespace maintfi {

// Updates records[order[1..]] (entry 0 of both unused): a strength index below
// 20 is raised to 20 with the flag "O"; a player whose licence is found in
// the national file (its first list, in ascending licence order) takes the
// national name and strength index, flag "N". order lists the players by
// ascending licence, those without licence last, so the national file is
// read once. Returns the record numbers changed.
std::vector<int> updateStrengthIndexes(std::vector<lesfichiers::PlayerRecord>& records, const std::vector<int>& order,
                                       const lesfichiers::NationalFile& national);

// The same over the club player file and the national file, for the players
// of indexalpha(1..nbjoueurs) (ordered by licence by the caller).
void majidv();

} // namespace maintfi
