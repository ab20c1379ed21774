#include "core/session/challengerows.h"

#include "core/reports/reportfailure.h"
#include "core/session/allornothing.h"
#include "core/session/cellcheck.h"
#include "core/session/dates.h"
#include "core/session/sectionstate.h"
#include "core/session/sessioncells.h"
#include "core/session/sessionfiles.h"

#include "platform/files/bytes.h"
#include "platform/files/fileops.h"
#include "platform/files/numberedfile.h"

#include <algorithm>

namespace lesfichiers {

using platform::Status;

std::int64_t challengeRowPosition(int posseance, int i)
{
    return cellRow(posseance, firstChallengeRow + i - 1, 0);
}

bool fitsChallengeRow(const ChallengeRow& row)
{
    return platform::files::fitsInt16(row.player) && platform::files::fitsInt16(row.points);
}

std::string encodeChallengeRow(const ChallengeRow& row)
{
    return platform::files::int16Bytes(static_cast<std::int16_t>(row.player))
        + platform::files::int16Bytes(static_cast<std::int16_t>(row.points));
}

ChallengeRow challengeRowIn(std::string_view image, int posseance, int i)
{
    const std::int64_t at = challengeRowPosition(posseance, i);
    return ChallengeRow{platform::files::int16At(image, at), platform::files::int16At(image, at + 2)};
}

Status writeChallengeRows(const std::vector<ChallengeRow>& rows)
{
    if (!std::all_of(rows.begin(), rows.end(), fitsChallengeRow))
        return platform::makeError(platform::Error::Code::ValueTooLarge, "NOMBRE TROP GRAND POUR LE FICHIER XCH");
    state::fichierseance.basefichier = challengeKind;
    CheckedRows checked;
    checkBeforeWriting(&checked);
    if (Status s = ecrientete(); !s)
        return s;
    platform::files::NumberedFile& file = platform::files::fileTable()[sessionFileNumber];
    const int cell = state::datesseance.posseance;
    const int count = static_cast<int>(rows.size());
    const std::int64_t first = challengeRowPosition(cell, 1);
    const std::int64_t last = challengeRowPosition(cell, std::max(count, 1));
    state::fichierseance.positionfin = static_cast<long>(challengeRowPosition(cell, count));
    if (rows.empty())
        return {};
    // The rows stand a session row apart, one column of the session among
    // the others: they are patched into the bytes read back and written in
    // one go rather than by two writes a player, from the first byte that
    // changes to the last (nothing when the cell already holds them, as on a
    // second printout). Bytes beyond the file's end are the zeros the system
    // would give the gap anyway, and are always written. The rows the check
    // read are used as they are: the header written since lies before them.
    const auto whole = static_cast<std::size_t>(last + challengeRowBytes - first);
    std::string block;
    std::size_t base = 0; // where the block's first byte sits in `block`
    if (!checked.bytes.empty() && checked.position <= first) {
        base = static_cast<std::size_t>(first - checked.position);
        block = std::move(checked.bytes);
        block.resize(std::max(block.size(), base)); // the file ends before the rows: none held
    } else {
        file.clearReadStatus();
        block = file.readBytesAt(first, static_cast<std::int64_t>(whole));
        if (Status read = file.readStatus(); !read)
            return read;
    }
    const std::size_t held = std::min(block.size() - base, whole);
    block.resize(std::max(block.size(), base + whole), '\0');
    std::size_t from = held;
    std::size_t to = held < whole ? whole : 0;
    std::size_t at = 0;
    for (const ChallengeRow& row : rows) {
        const std::string bytes = encodeChallengeRow(row);
        if (at >= held || block.compare(base + at, bytes.size(), bytes) != 0) {
            block.replace(base + at, bytes.size(), bytes);
            from = std::min(from, at);
            to = std::max(to, at + bytes.size());
        }
        at += sessionRowBytes;
    }
    if (from < to) {
        const std::string_view changed = std::string_view(block).substr(base + from, to - from);
        if (Status s = file.writeBytesAt(first + static_cast<std::int64_t>(from), changed); !s)
            return s;
    }
    // Left where a write of all the rows would have left it.
    return file.seek(first + static_cast<std::int64_t>(whole));
}

namespace {

// The failure of a recording made under its journal: nothing of it was
// recorded, the files are as before (or, when they could not all be put
// back, the next start puts them back), then why.
platform::Error notRecorded(std::string_view operation, const platform::Error& why, const Status& putBack)
{
    std::string text = putBack ? notBegunText(operation, why) : notPutBackBox(operation, putBack.error());
    const std::size_t firstLine = std::min(text.find('\n'), text.size());
    text.insert(firstLine, "\nLES POINTS D'EXPERT ET LES LIGNES DU CHALLENGE N'ONT PAS ETE ENREGISTRES");
    if (!putBack)
        text += "\n" + divers::reasonLine(why);
    return platform::makeError(why.code, text);
}

} // namespace

platform::Result<std::optional<platform::files::FileJournal>> recordingJournal()
{
    const int slot = state::seance.numseance;
    const std::vector<std::string> files{sessionFileName(expertPointsKind, slot), sessionFileName(challengeKind, slot)};
    const std::string operation = sessionOperation("L'ENREGISTREMENT DES RESULTATS", state::datesseance.dateseance);
    platform::Result<platform::files::FileJournal> journal = beginJournal(operation, files);
    if (journal)
        return std::optional<platform::files::FileJournal>(std::move(journal).value());
    const platform::Error& why = journal.error();
    if (why.code == platform::Error::Code::AccessDenied) {
        if (const Status inPlace = writableInPlace(why, files); !inPlace)
            return inPlace.error();
        return std::optional<platform::files::FileJournal>();
    }
    return notRecorded(operation, why, Status::success());
}

Status endRecording(std::optional<platform::files::FileJournal>& journal, const Status& recorded)
{
    if (!journal)
        return recorded;
    if (!recorded) {
        // One cut short is finished by the next start-up.
        const Status putBack = journal->rollback();
        return notRecorded(journal->operation(), recorded.error(), putBack);
    }
    if (Status ended = journal->commit(); !ended)
        return notRecorded(journal->operation(), ended.error(), journal->putBack());
    return Status::success();
}

} // namespace lesfichiers
