#include "core/scores/scorevalues.h"

#include "core/common/alert.h"
#include "core/scores/scorecell.h"
#include "core/session/sectionstate.h"

#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"

#include <cstdlib>

namespace divers {

namespace {

// One side of the correction entry as typed.
struct TypedCorrection
{
    std::string text;
    int value = 0;
    bool relative = false;
};

// The value of a typed correction: its leading number rounded half to even
// ("I" and "M" read 0); a value beyond 100 in magnitude is refused as 0.
TypedCorrection readCorrection(const std::string& typed, int& alerts)
{
    TypedCorrection side;
    side.text = platform::basic::ucase(typed);
    side.value = platform::basic::cint(platform::basic::val(side.text));
    if (std::abs(side.value) > maxCorrection) {
        side.value = 0;
        ++alerts;
    }
    side.relative = !side.text.empty() && (side.text[0] == '+' || side.text[0] == '-');
    return side;
}

// The code of the typed texts, rule after rule, a later rule overriding an
// earlier one.
int chooseCode(const TypedCorrection& ns, const TypedCorrection& eo)
{
    int code = 0;
    if (ns.relative && eo.relative) {
        code = 1;
    } else {
        if (eo.text == "I" && ns.relative)
            code = 2;
        if (ns.text == "I" && eo.relative)
            code = 3;
        if (ns.text == "I" && !eo.relative)
            code = 4;
        if (eo.text == "I" && !ns.relative)
            code = 5;
        if (!ns.relative && !eo.relative && code == 0)
            code = 7;
    }
    if (ns.text == "M" && eo.text == "M")
        code = 8;
    if (eo.text == "M" && ns.value > 0)
        code = 9;
    if (ns.text == "M" && eo.value > 0)
        code = 10;
    return code;
}

} // namespace

int encodeScoreCell(int code, int score)
{
    if (code >= 7)
        score = 0;
    return code * 1000 * (score < 0 ? -1 : 1) + score;
}

int encodeCorrectionCell(int northSouth, int eastWest)
{
    return northSouth * 200 + eastWest;
}

CorrectionEntry enterCorrection(std::string northSouthText, std::string eastWestText, int presetCode, int scoreCell,
                                int correctionCell)
{
    CorrectionEntry entry;
    entry.correctionCell = correctionCell;
    if (presetCode == separateTopCode) {
        entry.code = separateTopCode;
    } else {
        TypedCorrection ns = readCorrection(northSouthText, entry.alerts);
        TypedCorrection eo = readCorrection(eastWestText, entry.alerts);
        // A relative side steers the other to "I"; the values stay as typed.
        if (ns.relative)
            eo.text = "I";
        if (eo.relative)
            ns.text = "I";
        entry.code = chooseCode(ns, eo);
        // (n, +100) and (n + 1, -100) pack alike and read back with an even
        // N/S value: refuse the pair that would not come back as typed.
        if (std::abs(eo.value) == maxCorrection && ns.value % 2 != 0) {
            eo.value = 0;
            ++entry.alerts;
        }
        entry.correctionCell = encodeCorrectionCell(ns.value, eo.value);
    }
    // The score part keeps the sign of the cell, as the remainder by 1000.
    entry.scoreCell = encodeScoreCell(entry.code, scoreCell % 1000);
    return entry;
}

int applyCorrectionEntry(std::string& northSouthText, std::string& eastWestText, int& code, int board, int line)
{
    auto& scores = state::tablescores.scores;
    const CorrectionEntry entry
        = enterCorrection(northSouthText, eastWestText, code, scores(board, line, 1), scores(board, line, 0));
    northSouthText.clear();
    eastWestText.clear();
    code = entry.code;
    scores(board, line, 1) = entry.scoreCell;
    scores(board, line, 0) = entry.correctionCell;
    for (int i = 0; i < entry.alerts; ++i)
        attente(1);
    return entry.alerts;
}

FormattedResult formatResult(int scoreCell, int correctionCell)
{
    const ScoreCell cell = decodeScoreCell(scoreCell);
    FormattedResult result;
    result.code = cell.code;
    result.score = cell.score;
    result.scoreCell = scoreCell;
    if (cell.code >= 7 && cell.code <= 10) {
        result.scoreCell = cell.code * 1000;
        result.score = 0;
    }
    const Corrections values = decodeCorrectionCell(correctionCell);
    std::string ns = std::to_string(values.northSouth);
    std::string eo = std::to_string(values.eastWest);
    if (cell.code < 4) {
        if (values.northSouth > 0)
            ns = "+" + ns;
        if (values.eastWest > 0)
            eo = "+" + eo;
    }
    const std::string separator = (cell.code > 1 && cell.code != separateTopCode) ? "," : "";
    switch (cell.code) {
    case 2:
    case 5:
        eo = "I";
        break;
    case 3:
    case 4:
        ns = "I";
        break;
    case separateTopCode:
        ns = "Ts";
        eo.clear();
        break;
    case 8:
        ns = "M";
        eo = "M";
        break;
    case 9:
        eo = "M";
        break;
    case 10:
        ns = "M";
        break;
    default:
        break;
    }
    result.text = ns + separator + eo;
    return result;
}

} // namespace divers
