/*
 * Reads and writes single typed fields of the club's options file through one entry of the shared
 * file table. A new file is composed in memory and written whole under its own name, then opened
 * separately, and this must happen before any field is used. Every typed write first fills the gap
 * up to its field, then puts the value. The only state kept here is whether a refused write was
 * already told.
 */
#include "core/options/optionsfile.h"

#include "platform/basic/resets.h"
#include "platform/files/bytes.h"
#include "platform/files/fileops.h"
#include "platform/files/numberedfile.h"
#include "core/reports/reportfailure.h"

#include <cassert>
#include <cstdint>

namespace options {
namespace {

// An integer field never written holds two blanks.
constexpr int twoBlanks = 8224;

platform::files::NumberedFile& optionsFile()
{
    return platform::files::fileTable()[fileNumber];
}

// Blank-fills the gap between the end of the file and a field written past it.
platform::Status extendWithBlanks(const Field& field)
{
    platform::files::NumberedFile& file = optionsFile();
    const std::int64_t length = file.length();
    // A field starting right after the last byte is a plain append and needs no fill. With 1000
    // bytes held, a field at 1042 gets 1042 - 1000 - 1 = 41 blanks at 1001 to 1041, and one at 801
    // gets none.
    if (field.position <= length + 1) {
        return platform::Status::success();
    }
    return file.writeBytesAt(length + 1, std::string(static_cast<std::size_t>(field.position - length - 1), ' '));
}

// Whether a refused write of the options file was told in this run.
bool g_unsavedTold = false;
[[maybe_unused]] const bool g_unsavedToldEnrolled
    = platform::basic::enrolGlobal(g_unsavedTold, "core/options/optionsfile.cpp g_unsavedTold");

} // namespace

void tellUnsaved(const platform::Status& written)
{
    if (!written && !g_unsavedTold) {
        // Raised before the message is shown, so another refusal met meanwhile is not told a
        // second time.
        g_unsavedTold = true;
        divers::reportFailure("LES OPTIONS N'ONT PAS PU ETRE ENREGISTREES", written.error());
    }
}

platform::Result<std::string> newFileImage(int clubNumber)
{
    // Blanks, not zeros, are what marks a field as unset: two of them read as 32 * 256 + 32 =
    // 8224.
    std::string bytes(fileSize, ' ');
    if (platform::Status put
        = platform::files::putInt16At(bytes, field::numclub.position, clubNumber, optionsFileName(clubNumber));
        !put) {
        return put.error();
    }
    platform::files::putBytesAt(bytes, field::prefixe.position, "N");
    return bytes;
}

platform::Status createOptionsFile(int clubNumber)
{
    const platform::Result<std::string> image = newFileImage(clubNumber);
    if (!image) {
        return image.error();
    }
    return platform::files::writeWholeFile(optionsFileName(clubNumber), image.value(),
                                           platform::files::Privacy::OwnerOnly);
}

platform::Status openOptionsFile(int clubNumber)
{
    return optionsFile().open(optionsFileName(clubNumber), platform::files::OpenMode::Binary);
}

std::string openFileName()
{
    const platform::files::NumberedFile& file = optionsFile();
    return file.isOpen() ? file.name() : std::string();
}

std::string readText(const Field& field)
{
    assert(field.kind == Kind::Text);
    return optionsFile().readTextAt(field.position, field.width);
}

int readInt(const Field& field)
{
    assert(field.kind == Kind::Int);
    return optionsFile().readInt16At(field.position);
}

std::optional<int> readCount(const Field& field)
{
    const int value = readInt(field);
    // The count 8224 itself cannot be told from an unset field, so it also comes back empty.
    return value == twoBlanks ? std::nullopt : std::optional<int>(value);
}

double readSingle(const Field& field)
{
    assert(field.kind == Kind::Single);
    // Four blanks decode to about 1.4e-19. The test is written as "at least 0.05" because a NaN
    // fails it, as negative values do.
    const double value = optionsFile().readSingleAt(field.position);
    // Never-written blanks read as a tiny number, and a NaN is no price either.
    return value >= 0.05 ? value : 0.0;
}

platform::Status readsHeld(const std::function<void()>& reads)
{
    platform::files::NumberedFile& file = optionsFile();
    // Clears what an earlier read left, so that the status taken after the callback speaks of
    // these reads alone. It is copied before the second clearing.
    file.clearReadStatus();
    reads();
    platform::Status held = file.readStatus();
    file.clearReadStatus();
    return held;
}

platform::Status writeText(const Field& field, std::string_view value)
{
    assert(field.kind == Kind::Text);
    // When the fill fails the value is not attempted, since it would land beyond a gap of
    // undefined content.
    if (platform::Status extended = extendWithBlanks(field); !extended) {
        return extended;
    }
    return optionsFile().writeTextAt(field.position, value, field.width);
}

platform::Status writeInt(const Field& field, int value)
{
    assert(field.kind == Kind::Int);
    if (platform::Status extended = extendWithBlanks(field); !extended) {
        return extended;
    }
    return optionsFile().writeInt16At(field.position, value);
}

platform::Status writeSingle(const Field& field, double value)
{
    assert(field.kind == Kind::Single);
    if (platform::Status extended = extendWithBlanks(field); !extended) {
        return extended;
    }
    return optionsFile().writeSingleAt(field.position, static_cast<float>(value));
}

platform::Status writeCount(const Field& field, std::optional<int> count)
{
    return writeInt(field, count.value_or(twoBlanks));
}

} // namespace options
