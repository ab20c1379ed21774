/*
 * Builds the base name shared by a session's results files and the header that opens each block of
 * the transfer text. The builders work from their arguments alone; enteteminif feeds them the
 * shared session state and stores what they return in transfertminitel. A code is checked before a
 * name is formed from it, so a failure yields an error and no partial name. The header takes
 * nombloc as it stands at the time of the call, so the block name must be set before enteteminif
 * runs.
 */
#include "core/reports/transferbase.h"

#include "core/session/dates.h"
#include "core/session/sectionstate.h"

#include "platform/basic/strings.h"

namespace state {

TransfertMinitel transfertminitel;

} // namespace state

namespace minitel {

namespace {

// Plain ASCII ranges keep the answer independent of the locale and refuse accented bytes.
bool isLetterOrDigit(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

} // namespace

bool isFileNameCode(std::string_view code, std::size_t length, bool exact)
{
    if (code.empty() || code.size() > length || (exact && code.size() != length))
        return false;
    for (char c : code)
        if (!isLetterOrDigit(c))
            return false;
    return true;
}

std::string sessionLetter(int numseance)
{
    // Comparing with 0 rather than 1 keeps negative odd numbers odd, since -1 % 2 is -1 in C++.
    return numseance % 2 != 0 ? "A" : "S";
}

platform::Result<std::string> transferBaseName(std::string_view codeminitel, int numseance, std::string_view dateseance,
                                               bool simultaneous, std::string_view codesimultane)
{
    if (simultaneous) {
        // Trailing blanks go before the length test: "AB12  " passes as "AB12". The Minitel code
        // below is not trimmed, so "12 " is refused.
        const std::string code = platform::basic::rtrim(codesimultane);
        if (!isFileNameCode(code, 6, false))
            return platform::makeError(platform::Error::Code::BadFormat,
                                       "CODE DU SIMULTANE INVALIDE : \"" + code + "\" (LETTRES OU CHIFFRES)");
        return code;
    }
    if (!isFileNameCode(codeminitel, 3, true))
        return platform::makeError(platform::Error::Code::BadFormat,
                                   "CODE MINITEL INVALIDE : \"" + std::string(codeminitel)
                                       + "\" (3 LETTRES OU CHIFFRES DANS LES OPTIONS)");
    // Code "456", slot 2 and date "15/03/2024" give "456S15".
    return std::string(codeminitel) + sessionLetter(numseance) + platform::basic::left(dateseance, 2);
}

std::string blockHeader(std::string_view base, std::string_view blockName, bool teams)
{
    std::string header = teams ? std::string("\x04\r") : std::string();
    header += '\x01';
    header += base;
    header += blockName;
    header += '\n';
    header += "//   ";
    return header;
}

platform::Status enteteminif()
{
    state::TransfertMinitel& t = state::transfertminitel;
    t.lettreseance = sessionLetter(state::seance.numseance);
    platform::Result<std::string> base
        = transferBaseName(t.codeminitel, state::seance.numseance, state::datesseance.dateseance,
                           t.typetransfertminitel == "S", t.codesimultane);
    t.basetransfert = base ? base.value() : std::string();
    // The header is rebuilt even when the code is refused, then with an empty base, so none is
    // left over from an earlier call.
    t.entetebloc = blockHeader(t.basetransfert, t.nombloc, state::fusion.equipes == 1);
    if (!base)
        return base.error();
    return {};
}

} // namespace minitel
