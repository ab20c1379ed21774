#pragma once

#include <string>
#include <string_view>
#include <vector>

// The options file's field table: every setting of the club and the state
// kept from one run to the next, each at a fixed 1-based byte position. This
// is the one place where a position is written down; screens name fields.
namespace options {

enum class Kind
{
    Text,   // single-byte text, blank-padded to its width
    Int,    // 16-bit signed little-endian integer; never written reads 8224
    Single, // 4-byte IEEE float; prices and rates below 0.05 read as 0
};

struct Field
{
    std::string_view name;
    int position = 0; // first byte, 1-based
    int width = 0;    // bytes
    Kind kind = Kind::Text;

    int last() const { return position + width - 1; }
};

constexpr Field text(std::string_view name, int position, int width)
{
    return Field{name, position, width, Kind::Text};
}
constexpr Field integer(std::string_view name, int position)
{
    return Field{name, position, 2, Kind::Int};
}
constexpr Field single(std::string_view name, int position)
{
    return Field{name, position, 4, Kind::Single};
}

// Size of a newly created options file; later fields extend it.
constexpr int fileSize = 1000;
// The value 1000 in a count the director may leave free ("L").
constexpr int freeCount = 1000;

namespace field {

inline constexpr Field nomclub = text("nomclub", 1, 25);
inline constexpr Field soustitre = text("soustitre", 26, 21);
inline constexpr Field dealsLongHands = integer("dealsLongHands", 56);
inline constexpr Field datepremier = text("datepremier", 58, 10);
inline constexpr Field presidence = text("presidence", 69, 19);
inline constexpr Field organisation = text("organisation", 88, 19);
inline constexpr Field numseance = integer("numseance", 107);
inline constexpr Field modeinscription = text("modeinscription", 109, 1);
inline constexpr Field scoreEntryMode = text("scoreEntryMode", 110, 1);
inline constexpr Field challengeBestKept = integer("challengeBestKept", 114);
inline constexpr Field challengeSessionKind = integer("challengeSessionKind", 116);
inline constexpr Field challengeMaxSessions = integer("challengeMaxSessions", 118);
inline constexpr Field reportColumns = text("reportColumns", 120, 1);
inline constexpr Field dateseance = text("dateseance", 121, 10);
inline constexpr Field modecalcul = text("modecalcul", 131, 1);
inline constexpr Field rankingStart = text("rankingStart", 132, 10);
inline constexpr Field rankingEnd = text("rankingEnd", 142, 10);
inline constexpr Field nbaclasser = integer("nbaclasser", 152);
inline constexpr Field participationmin = integer("participationmin", 154);
inline constexpr Field testpasses = text("testpasses", 156, 1);
inline constexpr Field reportNonAffiliatedPay = text("reportNonAffiliatedPay", 157, 1);
inline constexpr Field numcomite = integer("numcomite", 158);
inline constexpr Field numclub = integer("numclub", 160);
inline constexpr Field licenceResponsable = text("licenceResponsable", 162, 7);
inline constexpr Field prixpaire = single("prixpaire", 169);
inline constexpr Field numdistrict = integer("numdistrict", 173);
inline constexpr Field nomresponsable = text("nomresponsable", 175, 19);
inline constexpr Field dealsBoards = integer("dealsBoards", 194);
inline constexpr Field dealsMinHighCards = integer("dealsMinHighCards", 196);
inline constexpr Field dealsMinHighCardsAndLength = integer("dealsMinHighCardsAndLength", 198);
inline constexpr Field dealsVoids = integer("dealsVoids", 200);
inline constexpr Field dealsSingletons = integer("dealsSingletons", 202);
inline constexpr Field motdepassesimultane = text("motdepassesimultane", 204, 6);
inline constexpr Field nummodem = integer("nummodem", 210);
inline constexpr Field motdepassetransfert = text("motdepassetransfert", 214, 6);
inline constexpr Field prixnonabonne = single("prixnonabonne", 220);
inline constexpr Field numericKeypad = text("numericKeypad", 224, 1);
inline constexpr Field portcom = text("portcom", 225, 1);
inline constexpr Field prefixe = text("prefixe", 226, 1);
inline constexpr Field basetransfert = text("basetransfert", 227, 6);
inline constexpr Field addressesConverted = text("addressesConverted", 233, 3);
inline constexpr Field nomconnexion = text("nomconnexion", 245, 15);
inline constexpr Field reversement = single("reversement", 266);
inline constexpr Field suppsimult = text("suppsimult", 270, 1);
inline constexpr Field typetransfertminitel = text("typetransfertminitel", 271, 1);
inline constexpr Field codearbitre = text("codearbitre", 272, 4);
inline constexpr Field maxsections = integer("maxsections", 276);
inline constexpr Field automaticShutdown = text("automaticShutdown", 278, 1);
inline constexpr Field lastTransferKind = text("lastTransferKind", 279, 1);
inline constexpr Field centrage = text("centrage", 280, 1);
inline constexpr Field codeminitel = text("codeminitel", 281, 3);
inline constexpr Field connexionactive = text("connexionactive", 289, 1);
inline constexpr Field challengeStart = text("challengeStart", 290, 10);
inline constexpr Field reportSlot = integer("reportSlot", 300);
inline constexpr Field transferSection = text("transferSection", 309, 3);
inline constexpr Field challengeEnd = text("challengeEnd", 312, 10);
inline constexpr Field prixabonne = single("prixabonne", 322);
inline constexpr Field dealsPassedOut = text("dealsPassedOut", 330, 1);
inline constexpr Field dealsPrintFormat = text("dealsPrintFormat", 331, 1);
inline constexpr Field codesimultane = text("codesimultane", 332, 6);
inline constexpr Field triinclusif = text("triinclusif", 343, 1);
inline constexpr Field reportNonAffiliatedListed = text("reportNonAffiliatedListed", 355, 1);
inline constexpr Field mobilePhonesCleaned = text("mobilePhonesCleaned", 356, 3);
inline constexpr Field dealsPrintShift = integer("dealsPrintShift", 359);
inline constexpr Field rulingStyle = text("rulingStyle", 361, 1);
inline constexpr Field prefixeclub = text("prefixeclub", 801, 25);
inline constexpr Field pointsTotalsDate = text("pointsTotalsDate", 1042, 8);

} // namespace field

// Pair counts that have a remembered definition.
constexpr int firstRememberedPairs = 4;
constexpr int lastRememberedPairs = 53;

// The definition remembered for a pair count: "OK", rounds, boards per round,
// movement letter and relay code, one after the other in 8 bytes.
struct RememberedDefinition
{
    Field ok;
    Field rounds;
    Field boardsPerRound;
    Field movementLetter;
    Field relayCode;
};

// pairs 4..53.
RememberedDefinition rememberedDefinition(int pairs);

// TV message line 1..8, 23 bytes each.
Field tvLine(int line);

// Address labels: offset of label column 1..3 and of label row 1..8, one
// byte each.
Field labelColumnOffset(int column);
Field labelRowOffset(int row);

// Every named field, the indexed ones included, in byte order.
const std::vector<Field>& allFields();

// "options." followed by the club code (the club number on at least three
// digits: 42 gives "options.042").
std::string optionsFileName(int clubNumber);

} // namespace options
