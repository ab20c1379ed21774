#pragma once

#include "platform/basic/result.h"
#include "platform/files/fileops.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Files opened under a number, as the program's procedures share them: #1 the
// session file, #3 the club player file, #13 the options file, and so on.
namespace platform::files {

enum class OpenMode
{
    Binary, // read and write at byte positions; created empty when missing
    Input,  // text read line by line or field by field; the file must exist
    Output, // text written from an empty file (created or emptied)
    Append, // text written after the end of the file (created when missing)
};

// One file open under a number, or a closed slot.
//
// Binary access: positions are 1-based byte positions. Numbers are
// little-endian (16-bit and 32-bit signed integers, 4-byte IEEE singles), text
// is blank-padded to its width; see platform/files/bytes.h.
// - Reading never fails. Bytes past the end of the file read as zero bytes
//   for numbers and as blanks for text (a field straddling the end keeps the
//   bytes that exist). A never-written 16-bit field of a blank-filled file
//   reads 8224, the value of two blanks.
// - Writing past the end extends the file; a gap before the written field
//   holds zero bytes.
// - Every write reaches the system before the call returns, so a crash of the
//   program loses nothing already written; the file may stay open the whole
//   run.
// - Reads are served from a few cached 4 KB blocks of the file, so reading a
//   record field by field, or record after record, costs no system call each
//   time. The cache follows every write the program makes, through any number
//   or by name; only a change made by another program while the file is open
//   goes unseen until it is reopened. A file replaced by name while open
//   under a number stays the old file for that number: close and reopen it.
//   For a whole file use readAll and decode it with bytes.h.
// - A file that cannot be written (a read-only national file) is opened for
//   reading only; writes then fail with Code::AccessDenied.
//
// Text access: lines are written with CRLF ends, each straight to the system;
// reading accepts CRLF, LF and CR, and a last line without an end. Input reads
// ahead in chunks, so write a text file and close it before reading it back.
//
// Operations on a closed slot or in the wrong mode fail like the system's
// errors: writes and text reads return an error, binary reads give the
// past-the-end values and leave the error in readStatus().
class NumberedFile
{
public:
    // number only names the slot in error messages (0 for a file of no table).
    explicit NumberedFile(int number = 0);
    ~NumberedFile();
    NumberedFile(const NumberedFile&) = delete;
    NumberedFile& operator=(const NumberedFile&) = delete;

    // Closes what is open here first, then opens the named file (see
    // fileops.h for how names are found). With Privacy::OwnerOnly a new file
    // is readable by its owner only, and an existing one is made so (mode
    // 0600, also when it was read-only: it is then opened for writing too).
    // A file whose mode cannot be changed (another user's) still opens:
    // privacyStatus() then holds why it stays readable by others.
    Status open(std::string_view name, OpenMode mode, Privacy privacy = Privacy::Shared);
    void close();

    // Why the last open with Privacy::OwnerOnly could not make the file
    // private; success otherwise.
    const Status& privacyStatus() const { return m_privacy; }

    bool isOpen() const;
    OpenMode mode() const;
    // The name as the program gave it, and the path it was found at.
    const std::string& name() const;
    const std::string& path() const;

    // Length of the file in bytes, as it stands now (0 when closed).
    std::int64_t length() const;
    // The 1-based position of the next byte read: after the last field read
    // or written in Binary mode, after the last line or field in Input mode.
    std::int64_t position() const;
    // Moves the position (Binary and Input modes); a viewer returns to a line
    // it read before with the position it kept.
    Status seek(std::int64_t position);
    // Input: nothing left to read. Binary: the position is past the end.
    bool eof();

    // Binary reads (see above: they never fail).
    std::int16_t readInt16At(std::int64_t position);
    float readSingleAt(std::int64_t position);
    // width bytes, blanks past the end.
    std::string readTextAt(std::int64_t position, std::int64_t width);
    // Up to count bytes: only the bytes that exist, so fewer near the end.
    std::string readBytesAt(std::int64_t position, std::int64_t count);
    // Why the last binary read since open (or clearReadStatus) gave no data
    // although the file should have had it: a closed slot, a wrong mode, a
    // disk error. Reading past the end is not a failure.
    Status readStatus() const;
    void clearReadStatus();

    // The whole file, in one read, whatever the mode and position.
    Result<std::string> readAll();

    // Binary writes. A 16-bit write of a value that does not fit fails with
    // Code::ValueTooLarge and writes nothing.
    Status writeInt16At(std::int64_t position, long long value);
    Status writeSingleAt(std::int64_t position, float value);
    // The text padded with blanks or cut to exactly width bytes.
    Status writeTextAt(std::int64_t position, std::string_view text, std::int64_t width);
    // The bytes as they are.
    Status writeBytesAt(std::int64_t position, std::string_view bytes);

    // Text input. The next line without its end; Code::OutOfRange when nothing
    // is left.
    Result<std::string> lineInput();
    // The next field of a comma-separated line: leading blanks skipped; a
    // field in double quotes is taken as it stands between them, commas
    // included; otherwise it runs to the next comma or line end, trailing
    // blanks removed. The comma or line end after it is consumed. An empty
    // field gives "". Code::OutOfRange when nothing is left.
    Result<std::string> inputField();

    // Text output (Output and Append modes): the text with no line end, or
    // the text followed by CRLF.
    Status print(std::string_view text);
    Status printLine(std::string_view text = {});

    // Flushes what was written here to the disk itself (an open slot only),
    // so that it survives a power cut. A slot that wrote nothing since it
    // was opened or last flushed has nothing to flush.
    Status sync();
    // Bytes written here, or left by an earlier opening of the file closed
    // before they were flushed, and not yet flushed.
    bool unflushed() const { return m_unflushed; }

private:
    struct Reader;
    struct Cache;

    Status checkWritable(std::int64_t position) const;
    Status checkMode(OpenMode wanted) const;
    std::string readRaw(std::int64_t position, std::int64_t count);
    bool readCached(std::int64_t offset, std::int64_t count, std::string& out);
    bool readDirect(std::int64_t offset, std::int64_t count, std::string& out);
    void noteOwnWrite(std::int64_t offset, std::string_view bytes);
    void failRead(Error error);
    Error closedError() const;
    std::string label() const;

    int m_number = 0;
    int m_fd = -1;
    OpenMode m_mode = OpenMode::Binary;
    bool m_readOnly = false;
    bool m_unflushed = false;
    std::string m_name;
    std::string m_path;
    std::int64_t m_position = 1;
    std::unique_ptr<Reader> m_reader;
    std::unique_ptr<Cache> m_cache;
    std::unique_ptr<Error> m_readError;
    Status m_privacy;
};

// The program's numbered files: numbers 1 to 255 for the fixed numbers each
// procedure uses, 256 to 511 for free numbers handed out by freeFile(), so a
// free number never takes a fixed one.
class FileTable
{
public:
    static constexpr int firstNumber = 1;
    static constexpr int firstFreeNumber = 256;
    static constexpr int lastNumber = 511;

    FileTable();
    ~FileTable();
    FileTable(const FileTable&) = delete;
    FileTable& operator=(const FileTable&) = delete;

    // The slot of a number. A number outside 1..511 gives a slot that is never
    // open and refuses to open, with Code::OutOfRange.
    NumberedFile& operator[](int number);

    // The lowest free number not in use, from 256; 0 when all are in use.
    int freeFile() const;

    // Closes every number.
    void closeAll();

    // Flushes to the disk every file written since its last flush: the open
    // numbers that wrote, and the files closed since with bytes unflushed
    // (an operation writes a file, closes it, and only then commits). The
    // first failure is returned.
    Status syncAll();

private:
    std::vector<std::unique_ptr<NumberedFile>> m_files;
    NumberedFile m_badNumber;
};

// The table the whole program shares.
FileTable& fileTable();

} // namespace platform::files
