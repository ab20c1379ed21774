#include "shell/resultarrays.h"

#include "shell/movements/movementbuilder.h"

namespace movements {

void sizeResultArrays(const state::MergeState& merge, state::TableResultats& results, state::TableScores& scores)
{
    const long lines = merge.maxlignes;
    const long bothSides = 2L * merge.maxlignes;
    const long scoreLines = 26L * merge.nbsections;
    constexpr long boardsUpper = maxBoard + 1;

    results.resultatns.redim(maxBoard, lines);
    results.resultateo.redim(maxBoard, lines);
    results.mpligne.redim(maxBoard, lines);
    scores.scores.redim(maxBoard, scoreLines, 1);
    scores.equipens.redim(scoreLines);
    scores.equipeeo.redim(scoreLines);
    results.totalns.redim(bothSides);
    results.totaleo.redim(lines);
    results.clens2.redim(lines);
    results.cleeo2.redim(lines);
    results.pointsrangns.redim(bothSides);
    results.rangns.redim(bothSides);
    results.points.redim(bothSides);
    results.pointsns.redim(lines);
    results.pointsrangeo.redim(lines);
    results.pointseo.redim(lines);
    results.rangns2.redim(lines);
    results.rangeo.redim(lines);
    results.rangeo2.redim(lines);
    results.rangglobal.redim(lines);
    results.topdonne.redim(boardsUpper);
    scores.donnesaisies.redim(boardsUpper);
}

} // namespace movements
