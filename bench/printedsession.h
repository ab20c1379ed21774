#pragma once

#include "bench/randomsession.h"
#include "core/session/dates.h"
#include "core/session/sectionstate.h"

// The session the printout benchmark prints and the results benchmark
// computes alone, so that the two figures compare: 30 merged Mitchell
// sections of 13 tables, 26 boards played 2 a round, random legal scores,
// every pair registered with club players 1 to 1560.
namespace printed {

constexpr int sections = 30;
constexpr int tables = 13;
constexpr int boards = 26;

inline void loadSession()
{
    const int lines = sections * tables;
    RandomScores score(3141);
    sizeSession(lines);
    state::fusion = state::MergeState{};
    for (int s = 0; s < sections; ++s) {
        const int offset = s * tables;
        for (int b = 1; b <= boards; ++b) {
            const int set = (b - 1) / 2;
            for (int l = 1; l <= tables; ++l) {
                state::tablerencontres.pairens(b, offset + l) = offset + l;
                state::tablerencontres.paireeo(b, offset + l) = offset + (l + set) % tables + 1;
                state::tablescores.scores(b, offset + l, 1) = score.next();
            }
        }
        state::fusion.nbtablessection(s + 1) = tables;
        state::fusion.nbeosection(s + 1) = tables;
        state::fusion.mouvementsection(s + 1) = "M";
    }
    state::definitionsection = state::DefinitionSection{};
    state::definitionsection.lettremouvement = "M";
    state::definitionsection.nbtables = tables;
    state::definitionsection.nbeo = tables;
    state::fusion.maxsections = sections;
    state::fusion.maxlignes = lines;
    state::fusion.nbsections = sections;
    state::fusion.decalageligne = lines;
    state::fusion.decalagens = lines;
    state::fusion.decalageeo = lines;
    state::fusion.maxdonnes = boards;
    state::reglagescalcul = state::ComputationSettings{};
    state::tableinscrits = state::Registrations{};
    state::tableinscrits.inscrits.redim(4 * lines + 4);
    for (int slot = 1; slot <= 4 * lines; ++slot) {
        state::tableinscrits.inscrits(slot) = slot;
    }
    divers::initdivers();
    state::datesseance.dateseance = "07/03/2004";
    divers::calculdate();
}

} // namespace printed
