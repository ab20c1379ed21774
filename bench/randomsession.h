#pragma once

#include "core/session/sectionstate.h"
#include "tests/scoring/sessionarrays.h"

#include <iterator>
#include <random>

// Scores drawn at random among those legal at every vulnerability, each
// for North-South or East-West, repeatable from the seed.
class RandomScores
{
public:
    explicit RandomScores(unsigned seed)
        : m_random(seed)
    {
    }

    int next() { return legalScores[m_pick(m_random)] * (m_eastWest(m_random) ? -1 : 1); }

private:
    static constexpr int legalScores[] = {0, 7, 8, 9, 11, 12, 13, 14, 15, 17, 18, 19, 21, 23, 24, 26, 27, 34, 36, 38};

    std::mt19937 m_random;
    std::uniform_int_distribution<int> m_pick{0, static_cast<int>(std::size(legalScores)) - 1};
    std::bernoulli_distribution m_eastWest{0.5};
};

// Sizes the pairs and scores of a session of `lines` lines as the movement
// builder does.
inline void sizeSession(int lines)
{
    const SessionArrays arrays(lines);
    state::tablerencontres.pairens = arrays.movement.pairens;
    state::tablerencontres.paireeo = arrays.movement.paireeo;
    state::tablescores.scores = arrays.scores.scores;
    state::tablescores.equipens = arrays.scores.equipens;
    state::tablescores.equipeeo = arrays.scores.equipeeo;
}
