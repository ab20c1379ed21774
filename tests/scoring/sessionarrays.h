#pragma once

#include "core/session/sectionstate.h"

// The arrays of a results computation, sized as the movement builder sizes
// them, with a helper to seat the pairs of a line and type its score.
struct SessionArrays
{
    explicit SessionArrays(int maxLines = 60)
    {
        movement.pairens.redim(60, maxLines);
        movement.paireeo.redim(60, maxLines);
        scores.scores.redim(60, maxLines, 1);
        scores.equipens.redim(maxLines);
        scores.equipeeo.redim(maxLines);
        results.resultatns.redim(60, maxLines);
        results.resultateo.redim(60, maxLines);
        results.mpligne.redim(60, maxLines);
        results.topdonne.redim(61);
        results.totalns.redim(2 * maxLines);
        results.totaleo.redim(maxLines);
        results.clens2.redim(maxLines);
        results.cleeo2.redim(maxLines);
        for (auto* a : {&results.pointsrangns, &results.rangns, &results.points}) {
            a->redim(2 * maxLines);
        }
        for (auto* a : {&results.pointsns, &results.pointsrangeo, &results.pointseo, &results.rangns2, &results.rangeo,
                        &results.rangeo2, &results.rangglobal}) {
            a->redim(maxLines);
        }
    }

    // Board b, line l: North-South id ns against East-West id ew, score cell
    // (tens of points, or code x 1000 + score) and correction cell.
    void play(int b, int l, int ns, int ew, int score, int correction = 0)
    {
        movement.pairens(b, l) = ns;
        movement.paireeo(b, l) = ew;
        scores.scores(b, l, 1) = score;
        scores.scores(b, l, 0) = correction;
    }

    state::TableRencontres movement;
    state::TableScores scores;
    state::TableResultats results;
};
