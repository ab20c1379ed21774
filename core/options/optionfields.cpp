#include "core/options/optionfields.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

namespace options {

RememberedDefinition rememberedDefinition(int pairs)
{
    assert(pairs >= firstRememberedPairs && pairs <= lastRememberedPairs);
    const int at = 368 + 8 * pairs;
    return RememberedDefinition{
        text("definitionOk", at, 2),
        integer("definitionRounds", at + 2),
        integer("definitionBoardsPerRound", at + 4),
        text("definitionMovementLetter", at + 6, 1),
        text("definitionRelayCode", at + 7, 1),
    };
}

Field tvLine(int line)
{
    assert(line >= 1 && line <= 8);
    return text("tvLine", 826 + 23 * (line - 1), 23);
}

Field labelColumnOffset(int column)
{
    assert(column >= 1 && column <= 3);
    return text("labelColumnOffset", 343 + column, 1);
}

Field labelRowOffset(int row)
{
    assert(row >= 1 && row <= 8);
    return text("labelRowOffset", 346 + row, 1);
}

const std::vector<Field>& allFields()
{
    static const std::vector<Field> table = [] {
        using namespace field;
        std::vector<Field> fields = {nomclub,
                                     soustitre,
                                     dealsLongHands,
                                     datepremier,
                                     presidence,
                                     organisation,
                                     numseance,
                                     modeinscription,
                                     scoreEntryMode,
                                     challengeBestKept,
                                     challengeSessionKind,
                                     challengeMaxSessions,
                                     reportColumns,
                                     dateseance,
                                     modecalcul,
                                     rankingStart,
                                     rankingEnd,
                                     nbaclasser,
                                     participationmin,
                                     testpasses,
                                     reportNonAffiliatedPay,
                                     numcomite,
                                     numclub,
                                     licenceResponsable,
                                     prixpaire,
                                     numdistrict,
                                     nomresponsable,
                                     dealsBoards,
                                     dealsMinHighCards,
                                     dealsMinHighCardsAndLength,
                                     dealsVoids,
                                     dealsSingletons,
                                     motdepassesimultane,
                                     nummodem,
                                     motdepassetransfert,
                                     prixnonabonne,
                                     numericKeypad,
                                     portcom,
                                     prefixe,
                                     basetransfert,
                                     addressesConverted,
                                     nomconnexion,
                                     reversement,
                                     suppsimult,
                                     typetransfertminitel,
                                     codearbitre,
                                     maxsections,
                                     automaticShutdown,
                                     lastTransferKind,
                                     centrage,
                                     codeminitel,
                                     connexionactive,
                                     challengeStart,
                                     reportSlot,
                                     transferSection,
                                     challengeEnd,
                                     prixabonne,
                                     dealsPassedOut,
                                     dealsPrintFormat,
                                     codesimultane,
                                     triinclusif,
                                     reportNonAffiliatedListed,
                                     mobilePhonesCleaned,
                                     dealsPrintShift,
                                     rulingStyle,
                                     prefixeclub,
                                     pointsTotalsDate};
        for (int column = 1; column <= 3; ++column) {
            fields.push_back(labelColumnOffset(column));
        }
        for (int row = 1; row <= 8; ++row) {
            fields.push_back(labelRowOffset(row));
        }
        for (int pairs = firstRememberedPairs; pairs <= lastRememberedPairs; ++pairs) {
            const RememberedDefinition d = rememberedDefinition(pairs);
            fields.insert(fields.end(), {d.ok, d.rounds, d.boardsPerRound, d.movementLetter, d.relayCode});
        }
        for (int line = 1; line <= 8; ++line) {
            fields.push_back(tvLine(line));
        }
        std::sort(fields.begin(), fields.end(), [](const Field& a, const Field& b) { return a.position < b.position; });
        return fields;
    }();
    return table;
}

std::string optionsFileName(int clubNumber)
{
    char code[16];
    std::snprintf(code, sizeof code, "%03d", clubNumber);
    return std::string("options.") + code;
}

} // namespace options
