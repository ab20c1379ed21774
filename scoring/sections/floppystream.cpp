#include "scoring/sections/floppystream.h"

#include "core/players/clubfile.h"
#include "core/reports/transferbase.h"
#include "core/session/registrations.h"
#include "core/session/sectionstate.h"
#include "core/session/sectionstore.h"
#include "core/session/sessionfiles.h"

#include "platform/basic/numbers.h"
#include "platform/files/numberedfile.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <vector>

namespace principal {

namespace {

namespace files = platform::files;
using platform::Status;

// A stream read field by field, as the section store reads it.
class StreamReader
{
public:
    explicit StreamReader(files::NumberedFile& file)
        : m_file(file)
    {
    }
    // The next field as a 16-bit number; none at the end of the stream or
    // when the field is not a whole number (val would read "abc" or binary
    // bytes as 0, a plausible value).
    std::optional<int> number()
    {
        const platform::Result<std::string> field = m_file.inputField();
        if (!field || !wholeNumber(field.value()))
            return std::nullopt;
        const double value = platform::basic::val(field.value());
        if (value < -32768 || value > 32767)
            return std::nullopt;
        return platform::basic::cint(value);
    }
    // Whether the stream has no field left.
    bool atEnd() { return m_file.eof(); }
    std::optional<std::string> text()
    {
        const platform::Result<std::string> field = m_file.inputField();
        if (!field)
            return std::nullopt;
        return field.value().empty() ? std::string(" ") : field.value().substr(0, 1);
    }

private:
    static bool wholeNumber(std::string_view field)
    {
        const std::size_t first = field.find_first_not_of(' ');
        if (first == std::string_view::npos)
            return false;
        std::string_view digits = field.substr(first, field.find_last_not_of(' ') - first + 1);
        if (digits.front() == '-' || digits.front() == '+')
            digits.remove_prefix(1);
        return !digits.empty()
            && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    }

    files::NumberedFile& m_file;
};

bool inList(const std::string& value, std::initializer_list<const char*> allowed)
{
    return std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return value == a; });
}

bool within(const std::optional<int>& value, int low, int high)
{
    return value && *value >= low && *value <= high;
}

bool soundScoreCell(const std::optional<int>& value)
{
    return value && (std::abs(*value) < 11000 || *value == lesfichiers::unplayedScore);
}

// The registration part of a stream, after its scores: "0,0" (no
// registrations saved for the session), or the header's code and count,
// then every slot, each a player record number, no player twice, followed
// by the end marker. True when it is one of these: a stream that stops
// before or inside it was cut.
bool soundRegistrations(StreamReader& in, bool& present)
{
    present = false;
    if (in.atEnd())
        return false;
    const std::optional<int> code = in.number();
    const std::optional<int> count = in.number();
    if (!within(code, 0, 32767) || !within(count, 0, lesfichiers::registrationCount))
        return false;
    if (*count == 0)
        return true;
    std::vector<bool> seen(lesfichiers::maxPlayerRecords + 1, false);
    for (int slot = 1; slot <= lesfichiers::slotsPerSection; ++slot) {
        const std::optional<int> record = in.number();
        if (!within(record, 0, lesfichiers::maxPlayerRecords))
            return false;
        if (*record > 0 && seen[static_cast<std::size_t>(*record)])
            return false;
        seen[static_cast<std::size_t>(*record)] = true;
    }
    const std::optional<int> marker = in.number();
    present = marker && *marker == lesfichiers::endMarker;
    return present;
}

} // namespace

Status checkStream(const std::string& name, state::DefinitionSection& definition, int& sessionCode, bool& registrations)
{
    registrations = false;
    files::NumberedFile file(0);
    if (Status opened = file.open(name, files::OpenMode::Input); !opened)
        return opened;
    StreamReader in(file);
    const auto fail
        = [&name] { return platform::makeError(platform::Error::Code::BadFormat, "SECTION ILLISIBLE " + name); };
    const std::optional<int> code = in.number();
    const std::optional<int> count = in.number();
    if (!within(code, 0, 32767) || !within(count, 0, 1000))
        return fail();
    definition.nbpaires = *count;
    sessionCode = *code;
    if (*count == 0)
        return {};
    const auto nbdonnes = in.number(), nbtables = in.number(), nbeo = in.number(), perRound = in.number(),
               rounds = in.number(), reserved = in.number();
    const auto modemouvement = in.text(), modeeo = in.text();
    const auto kind = in.number();
    const auto letter = in.text();
    const auto patton = in.number();
    const auto relay = in.text();
    const auto relayTable = in.number();
    if (!within(nbdonnes, 1, 60) || !within(nbtables, 0, 240) || !within(nbeo, 0, 240) || !within(perRound, 1, 10)
        || !within(rounds, 0, 60) || !reserved || !modemouvement || !inList(*modemouvement, {" ", "U"}) || !modeeo
        || !inList(*modeeo, {" ", "A", "S", "R"}) || !within(kind, 0, 2) || !letter || !within(patton, 0, 2) || !relay
        || !inList(*relay, {" ", "G", "E", "J"}) || !within(relayTable, 0, 60))
        return fail();
    const unsigned char l = static_cast<unsigned char>((*letter)[0]);
    if (!(l == ' ' || (l >= 'A' && l <= 'Z') || (l >= '0' && l <= '9')))
        return fail();
    definition.nbdonnes = *nbdonnes;
    definition.nbtables = *nbtables;
    definition.nbeo = *nbeo;
    definition.donnesparposition = *perRound;
    definition.nbpositions = *rounds;
    definition.modemouvement = *modemouvement;
    definition.lettremouvement = *letter;
    for (int i = 0; i < definition.nbdonnes * lesfichiers::scoreLines(definition); ++i) {
        if (!soundScoreCell(in.number()) || !in.number())
            return fail();
    }
    for (int i = 0; i < lesfichiers::adjustmentLines(definition); ++i) {
        if (!in.number() || !in.number())
            return fail();
    }
    if (!soundRegistrations(in, registrations))
        return fail();
    return {};
}

std::string floppyStreamName(int section, std::string_view dateseance, int numseance, std::string_view tour)
{
    const std::string date(dateseance);
    return "a:#" + std::to_string(section) + date.substr(0, std::min<std::size_t>(2, date.size()))
        + (date.size() >= 5 ? date.substr(3, 2) : std::string()) + minitel::sessionLetter(numseance)
        + std::string(tour);
}

bool isCustomMovementName(std::string_view name)
{
    if (name.size() != 12 || name[0] != 'P' || name[8] != '.')
        return false;
    const unsigned char letter = static_cast<unsigned char>(name[1]);
    if (!(letter == ' ' || (letter >= 'A' && letter <= 'Z') || (letter >= '0' && letter <= '9')))
        return false;
    for (std::size_t i : {2u, 3u, 4u, 5u, 6u, 7u, 9u, 10u, 11u})
        if (name[i] < '0' || name[i] > '9')
            return false;
    return true;
}

} // namespace principal
