/*
 * Keeps numbered slots, each a file descriptor whose mode decides how it is served: binary reads
 * go through a block cache, text input through a read-ahead buffer, and writes straight to the
 * descriptor. A write generation shared by the slots tells a binary slot when its cached blocks
 * may be out of date. Written bytes count as unflushed until sync; closing a slot first moves that
 * debt to a shared set of paths, which syncAll or a later writable opening of the same path takes
 * over. Binary reads return what they can and hold back the first failure for readStatus, while
 * the other operations return theirs at once.
 */
#include "platform/files/numberedfile.h"

#include "platform/files/bytes.h"
#include "platform/files/systemio.h"
#include "platform/files/writefault.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {

namespace {

using detail::fileError;
using detail::osError;

constexpr std::size_t readChunkBytes = 64 * 1024;

// Binary leaves out O_TRUNC so that existing records survive opening, and Input leaves out O_CREAT
// so that a missing file is an error. O_APPEND makes the system place each write at the end as it
// stands at that moment.
int openFlags(OpenMode mode)
{
    switch (mode) {
    case OpenMode::Binary:
        return O_RDWR | O_CREAT;
    case OpenMode::Input:
        return O_RDONLY;
    case OpenMode::Output:
        return O_WRONLY | O_CREAT | O_TRUNC;
    case OpenMode::Append:
        return O_WRONLY | O_CREAT | O_APPEND;
    }
    return O_RDONLY;
}

// The refusals after which a binary open is tried again for reading only. Other errors would not
// go away by asking for less access.
bool refusedForWriting(int err)
{
    return err == EACCES || err == EPERM || err == EROFS;
}

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Files closed while holding bytes not yet flushed, by path. Never freed: a
// slot closed while the program ends still finds it.
std::set<std::string>& unflushedClosedFiles()
{
    static auto* paths = new std::set<std::string>;
    return *paths;
}

// Flushes a closed file by its path; a file gone since has nothing to keep.
Status syncPath(const std::string& path)
{
    // Reading access is enough here: fsync flushes the file's own pending bytes, not just those
    // written through this descriptor.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? Status::success() : Status(osError(Error::Code::WriteFailed, path, errno));
    const int synced = ::fsync(fd);
    const int err = errno;
    ::close(fd);
    if (synced != 0)
        return osError(Error::Code::WriteFailed, path, err);
    return Status::success();
}

} // namespace

// The read-ahead buffer of a file opened for input: text is read in chunks,
// then handed out line by line or field by field.
struct NumberedFile::Reader
{
    std::string buffer;
    std::size_t index = 0;         // next byte of buffer to hand out
    std::int64_t bufferOffset = 0; // 0-based file offset of buffer[0]
    int error = 0;                 // errno of a failed read, 0 when none

    std::int64_t offset() const { return bufferOffset + static_cast<std::int64_t>(index); }

    // Whether a byte is left to read, reading the next chunk when the buffer
    // is used up.
    bool available(int fd)
    {
        if (index < buffer.size())
            return true;
        // Must come before the resize, while size() is still that of the used-up chunk. With a
        // full first chunk the offset goes from 0 to 65536; after a seek outside the buffer the
        // size is 0 and the offset stays at the target.
        bufferOffset += static_cast<std::int64_t>(buffer.size());
        buffer.resize(readChunkBytes);
        index = 0;
        ssize_t got;
        do {
            got = ::pread(fd, buffer.data(), buffer.size(), static_cast<off_t>(bufferOffset));
        } while (got < 0 && errno == EINTR);
        if (got < 0)
            error = errno;
        // The end of the file and a failed read both leave the buffer empty and give false;
        // callers tell them apart by error. A later call reads again at the same offset.
        buffer.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        return !buffer.empty();
    }

    // Valid only after available() has returned true, since index may otherwise stand at the end
    // of the buffer.
    char peek() const { return buffer[index]; }

    void seek(std::int64_t target)
    {
        const std::int64_t end = bufferOffset + static_cast<std::int64_t>(buffer.size());
        // A target equal to end is accepted too: index then equals the buffer size, and the next
        // available() loads the chunk that follows.
        if (target >= bufferOffset && target <= end) {
            index = static_cast<std::size_t>(target - bufferOffset);
            return;
        }
        buffer.clear();
        index = 0;
        bufferOffset = target;
    }

    // Consumes one line end (CRLF, LF or CR) when it comes next.
    void skipLineEnd(int fd)
    {
        if (!available(fd) || !isLineEnd(peek()))
            return;
        const char first = peek();
        ++index;
        // available() may load a new chunk here, so a CR that ends one chunk and an LF that starts
        // the next still count as one line end. That is why the first byte was copied out
        // beforehand.
        if (first == '\r' && available(fd) && peek() == '\n')
            ++index;
    }

    // Appends to out the bytes up to (not including) the first of stops or the
    // end of the file.
    void takeUntil(int fd, std::string& out, std::string_view stops)
    {
        while (available(fd)) {
            // Without a stop in this chunk the whole rest is taken and the loop loads the next
            // one. The stop byte itself is left unread, for the caller to look at and consume.
            const std::size_t stop = buffer.find_first_of(stops, index);
            const std::size_t end = stop == std::string::npos ? buffer.size() : stop;
            out.append(buffer, index, end - index);
            index = end;
            if (stop != std::string::npos)
                return;
        }
    }
};

// Blocks of a binary file kept in memory, placed by block number modulo the
// slot count. A block shorter than blockBytes holds the end of the file.
struct NumberedFile::Cache
{
    static constexpr std::int64_t blockBytes = 4096;
    static constexpr std::size_t slotCount = 16;

    struct Block
    {
        std::int64_t index = -1; // block number, -1 when the slot is empty
        std::string data;
    };

    std::array<Block, slotCount> slots;
    std::uint64_t generation = 0; // detail::writeGeneration() the blocks agree with

    void clear()
    {
        // Only the numbers are reset, as -1 alone marks a slot empty. The strings keep their old
        // bytes, so whoever refills a slot must clear its data first.
        for (Block& block : slots)
            block.index = -1;
    }

    // Blocks 3 and 19 share slot 3, so loading one pushes the other out. The index must not be
    // negative.
    Block& slotFor(std::int64_t index) { return slots[static_cast<std::size_t>(index) % slotCount]; }

    // Brings the cached blocks in line with bytes just written at offset:
    // whole blocks take the bytes, a block holding the end of the file is
    // dropped since the end may have moved.
    void apply(std::int64_t offset, std::string_view bytes)
    {
        const std::int64_t end = offset + static_cast<std::int64_t>(bytes.size());
        for (Block& block : slots) {
            if (block.index < 0)
                continue;
            const std::int64_t start = block.index * blockBytes;
            const bool whole = static_cast<std::int64_t>(block.data.size()) == blockBytes;
            // Even a write that starts beyond a short block changes it, because the gap is filled
            // with zero bytes. A short block starting at 4096 is kept when the write ends at or
            // before 4096.
            if (!whole) {
                if (start < end)
                    block.index = -1;
                continue;
            }
            // Cuts the write down to the part inside this block. Two bytes written at offset 4095
            // give end 4097: block 0 takes one byte from 4095 to 4096, and block 1 takes the
            // second, from 4096 to 4097.
            const std::int64_t from = std::max(start, offset);
            const std::int64_t to = std::min(start + blockBytes, end);
            if (from < to)
                block.data.replace(
                    static_cast<std::size_t>(from - start), static_cast<std::size_t>(to - from),
                    bytes.substr(static_cast<std::size_t>(from - offset), static_cast<std::size_t>(to - from)));
        }
    }
};

NumberedFile::NumberedFile(int number)
    : m_number(number)
{
}

NumberedFile::~NumberedFile()
{
    close();
}

Status NumberedFile::open(std::string_view name, OpenMode mode, Privacy privacy)
{
    // The old file goes first, so an open that fails leaves the slot closed rather than still
    // holding the earlier file.
    close();
    if (m_number < 0)
        return fileError(Error::Code::OutOfRange, name, "bad file number");
    Result<std::string> path = resolveName(name);
    if (!path)
        return path.error();

    const mode_t createMode = privacy == Privacy::OwnerOnly ? 0600 : 0666;
    // Output asks the gate each time because it empties the file, Binary and Append only when
    // nothing is found at the path, and Input not at all. A refusal that carries no errno is
    // reported as ECANCELED.
    if (mode != OpenMode::Input && (mode == OpenMode::Output || ::access(path.value().c_str(), F_OK) != 0)) {
        // Creating or emptying the file is a change to the disk.
        if (const detail::GateAnswer gate = detail::gateChange(detail::Change::Create); !gate.proceed)
            return osError(Error::Code::WriteFailed, name, gate.err != 0 ? gate.err : ECANCELED);
    }
    int fd = ::open(path.value().c_str(), openFlags(mode) | O_CLOEXEC, createMode);
    bool readOnly = false;
    int refusal = errno;
    // In a folder that may not be written, a missing file gives EACCES here and ENOENT on the
    // second try. The first reason is the one kept, as it tells why the file could not be made.
    if (fd < 0 && mode == OpenMode::Binary && refusedForWriting(refusal)) {
        fd = ::open(path.value().c_str(), O_RDONLY | O_CLOEXEC);
        readOnly = true;
        // A file that does not exist could not be created: say why.
        if (fd < 0 && errno != ENOENT)
            refusal = errno;
    }
    if (fd < 0)
        return osError(Error::Code::Other, name, refusal);

    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return fileError(Error::Code::NotAFile, name, "is a folder");
    }
    m_privacy = Status::success();
    // The mask 077 picks the permission bits of group and others: 0644 leaves 044 and needs the
    // change, 0600 leaves 0 and does not.
    if (privacy == Privacy::OwnerOnly && (info.st_mode & 077) != 0) {
        // Ownership, not write access, allows the change: a secret file the
        // program may only read is made private all the same.
        if (::fchmod(fd, 0600) != 0) {
            m_privacy = osError(Error::Code::AccessDenied, name, errno);
        } else if (readOnly) {
            // It was read-only to its owner too: now it may be written.
            const int writable = ::open(path.value().c_str(), openFlags(mode) | O_CLOEXEC);
            // The reading descriptor is given up only once the writable one is in hand. If this
            // second opening fails, the file stays open for reading only.
            if (writable >= 0) {
                ::close(fd);
                fd = writable;
                readOnly = false;
            }
        }
    }

    // The slot takes on the new file only from here, past the last return with an error, so
    // isOpen() is true only after an open that succeeded.
    m_fd = fd;
    m_mode = mode;
    m_readOnly = readOnly || mode == OpenMode::Input;
    m_name = std::string(name);
    m_path = std::move(path).value();
    m_position = 1;
    m_readError.reset();
    if (mode == OpenMode::Input)
        m_reader = std::make_unique<Reader>();
    if (mode == OpenMode::Binary)
        m_cache = std::make_unique<Cache>();
    if (mode == OpenMode::Output) {
        detail::noteWrite();
        m_unflushed = true; // emptied on opening
    }
    // What an earlier opening wrote and left unflushed is flushed through
    // this one: the disk keeps a file's bytes whichever opening wrote them.
    if (!m_readOnly && unflushedClosedFiles().erase(m_path) != 0)
        m_unflushed = true;
    return Status::success();
}

void NumberedFile::close()
{
    // The path has to be recorded before m_path is cleared below. Closing does not flush; it only
    // hands the debt on. m_readError is left alone, so readStatus() can still be asked after
    // closing.
    if (m_fd >= 0) {
        if (m_unflushed)
            unflushedClosedFiles().insert(m_path);
        ::close(m_fd);
    }
    m_fd = -1;
    m_unflushed = false;
    m_reader.reset();
    m_cache.reset();
    m_name.clear();
    m_path.clear();
    m_position = 1;
}

bool NumberedFile::isOpen() const
{
    return m_fd >= 0;
}

OpenMode NumberedFile::mode() const
{
    return m_mode;
}

const std::string& NumberedFile::name() const
{
    return m_name;
}

const std::string& NumberedFile::path() const
{
    return m_path;
}

std::int64_t NumberedFile::length() const
{
    struct stat info
    {
    };
    if (!isOpen() || ::fstat(m_fd, &info) != 0)
        return 0;
    return static_cast<std::int64_t>(info.st_size);
}

std::int64_t NumberedFile::position() const
{
    if (!isOpen())
        return 1;
    switch (m_mode) {
    case OpenMode::Binary:
        return m_position;
    case OpenMode::Input:
        // The reader counts from 0 and callers from 1. Its offset is that of the next byte handed
        // out, not of the end of what was read ahead.
        return m_reader->offset() + 1;
    case OpenMode::Output:
    case OpenMode::Append:
        break;
    }
    return length() + 1;
}

Status NumberedFile::seek(std::int64_t position)
{
    if (!isOpen())
        return closedError();
    if (position < 1)
        return fileError(Error::Code::OutOfRange, label(), "bad position");
    if (m_mode == OpenMode::Binary)
        m_position = position;
    else if (m_mode == OpenMode::Input)
        m_reader->seek(position - 1);
    else
        return fileError(Error::Code::Other, label(), "bad file mode");
    return Status::success();
}

bool NumberedFile::eof()
{
    if (!isOpen())
        return true;
    // May read a chunk from the file to find out. A failed read also answers true, and lineInput
    // or inputField then reports the error.
    if (m_mode == OpenMode::Input)
        return !m_reader->available(m_fd);
    // With a length of 10, position 10 still has a byte to read and 11 is past the end. The length
    // is asked of the system each time, so growth of the file is seen.
    if (m_mode == OpenMode::Binary)
        return m_position > length();
    return true;
}

std::string NumberedFile::readRaw(std::int64_t position, std::int64_t count)
{
    std::string bytes;
    if (!isOpen() || m_mode != OpenMode::Binary || position < 1) {
        failRead(!isOpen()          ? closedError()
                     : position < 1 ? fileError(Error::Code::OutOfRange, label(), "bad position")
                                    : fileError(Error::Code::Other, label(), "bad file mode"));
        return bytes;
    }
    // The position moves by the count asked for, not by the bytes found: 4 bytes at position 9 of
    // a 10-byte file return 2 and leave the position at 13. A negative count moves nothing.
    m_position = position + std::max<std::int64_t>(count, 0);
    if (count <= 0)
        return bytes;
    // Larger reads go around the cache so that they do not push out its 16 blocks. A read of up to
    // 4096 bytes touches two blocks at most, and neighbours never share a slot.
    if (count > Cache::blockBytes)
        readDirect(position - 1, count, bytes);
    else
        readCached(position - 1, count, bytes);
    return bytes;
}

// Appends up to count bytes from offset through the block cache; false on a
// system error.
bool NumberedFile::readCached(std::int64_t offset, std::int64_t count, std::string& out)
{
    // Some write has happened since the blocks were read, perhaps through another slot. The
    // generation does not say which file was written, so all blocks are dropped.
    if (m_cache->generation != detail::writeGeneration()) {
        m_cache->clear();
        m_cache->generation = detail::writeGeneration();
    }
    const std::int64_t end = offset + count;
    while (offset < end) {
        const std::int64_t index = offset / Cache::blockBytes;
        Cache::Block& block = m_cache->slotFor(index);
        if (block.index != index) {
            // The slot counts as empty while it is being filled, and gets its number only after
            // the read succeeded. A failed read thus cannot leave partial data that a later call
            // would take for a good block.
            block.index = -1;
            block.data.clear();
            if (!readDirect(index * Cache::blockBytes, Cache::blockBytes, block.data))
                return false;
            block.index = index;
        }
        // Ten bytes from offset 5000 fall in block 1, at 904 within it. If that block holds only
        // 910 bytes, 6 are taken and the loop ends, since a short block means the end of the file.
        const std::int64_t inBlock = offset - index * Cache::blockBytes;
        const auto held = static_cast<std::int64_t>(block.data.size());
        if (inBlock >= held)
            break;
        const std::int64_t take = std::min(end - offset, held - inBlock);
        out.append(block.data, static_cast<std::size_t>(inBlock), static_cast<std::size_t>(take));
        offset += take;
        if (held < Cache::blockBytes)
            break;
    }
    return true;
}

// Appends up to count bytes read from offset, fewer at the end of the file;
// false on a system error.
bool NumberedFile::readDirect(std::int64_t offset, std::int64_t count, std::string& out)
{
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(count));
    std::size_t filled = 0;
    bool ok = true;
    // pread may return fewer bytes than asked for, so reading goes on from where it stopped until
    // count is reached, the file ends with 0, or an error comes. A call broken off by a signal is
    // simply repeated.
    while (filled < static_cast<std::size_t>(count)) {
        const ssize_t got = ::pread(m_fd, out.data() + start + filled, static_cast<std::size_t>(count) - filled,
                                    static_cast<off_t>(offset + static_cast<std::int64_t>(filled)));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            failRead(osError(Error::Code::ReadFailed, label(), errno));
            ok = false;
        }
        if (got <= 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    // Cuts off the room made for bytes that did not come; what out held before the call is
    // untouched.
    out.resize(start + filled);
    return ok;
}

void NumberedFile::failRead(Error error)
{
    // The first failure is kept, so a caller can read a whole record and ask once at the end. A
    // later failure does not replace it until open or clearReadStatus resets it.
    if (!m_readError)
        m_readError = std::make_unique<Error>(std::move(error));
}

// Every other reader's cache must drop what it holds; this one stays good by
// taking the bytes in, when it was good before.
void NumberedFile::noteOwnWrite(std::int64_t offset, std::string_view bytes)
{
    // Has to be compared before noteWrite() is called, which moves the generation on and would
    // make this cache look out of date because of its own write.
    const bool wasCurrent = m_cache && m_cache->generation == detail::writeGeneration();
    detail::noteWrite();
    m_unflushed = true;
    if (!m_cache)
        return;
    if (wasCurrent)
        m_cache->apply(offset, bytes);
    else
        m_cache->clear();
    m_cache->generation = detail::writeGeneration();
}

std::int16_t NumberedFile::readInt16At(std::int64_t position)
{
    // A failed read gives an empty string, which is decoded just like a field wholly past the end;
    // only readStatus() tells the two apart.
    return int16At(readRaw(position, 2), 1);
}

float NumberedFile::readSingleAt(std::int64_t position)
{
    return singleAt(readRaw(position, 4), 1);
}

std::string NumberedFile::readTextAt(std::int64_t position, std::int64_t width)
{
    return textAt(readRaw(position, width), 1, width);
}

std::string NumberedFile::readBytesAt(std::int64_t position, std::int64_t count)
{
    return readRaw(position, count);
}

Status NumberedFile::readStatus() const
{
    if (m_readError)
        return *m_readError;
    return Status::success();
}

void NumberedFile::clearReadStatus()
{
    m_readError.reset();
}

Result<std::string> NumberedFile::readAll()
{
    if (!isOpen())
        return closedError();
    // The descriptors of these two modes are opened with O_WRONLY and cannot be read. In the other
    // modes the read goes around the reader and the cache and leaves their state and the position
    // as they were.
    if (m_mode == OpenMode::Output || m_mode == OpenMode::Append)
        return fileError(Error::Code::Other, label(), "bad file mode");
    return detail::readToEnd(m_fd, label());
}

Status NumberedFile::checkWritable(std::int64_t position) const
{
    if (const Status mode = checkMode(OpenMode::Binary); !mode)
        return mode;
    // Also holds for a binary file that could not be opened for writing and fell back to reading.
    if (m_readOnly)
        return fileError(Error::Code::ReadOnly, label(), "opened for reading only");
    if (position < 1)
        return fileError(Error::Code::OutOfRange, label(), "bad position");
    return Status::success();
}

Status NumberedFile::checkMode(OpenMode wanted) const
{
    if (!isOpen())
        return closedError();
    if (m_mode != wanted)
        return fileError(Error::Code::Other, label(), "bad file mode");
    return Status::success();
}

Status NumberedFile::writeInt16At(std::int64_t position, long long value)
{
    // The value is turned into bytes before the file is touched, so one that does not fit leaves
    // file, cache and position unchanged.
    const Result<std::string> field = int16FieldBytes(value, label());
    if (!field)
        return field.error();
    return writeBytesAt(position, field.value());
}

Status NumberedFile::writeSingleAt(std::int64_t position, float value)
{
    return writeBytesAt(position, singleBytes(value));
}

Status NumberedFile::writeTextAt(std::int64_t position, std::string_view text, std::int64_t width)
{
    return writeBytesAt(position, fixedText(text, width));
}

Status NumberedFile::writeBytesAt(std::int64_t position, std::string_view bytes)
{
    if (const Status writable = checkWritable(position); !writable)
        return writable;
    const Status written = detail::writeFully(m_fd, bytes, position - 1, label());
    // Even a failed write may have changed part of the file.
    noteOwnWrite(position - 1, bytes);
    // noteOwnWrite has put all the bytes into the cache, though some may not have reached the
    // file. Dropping the blocks makes the next read fetch what is really there. The cache exists,
    // as checkWritable lets only Binary mode through, and the position stays where it was.
    if (!written) {
        m_cache->clear();
        return written;
    }
    m_position = position + static_cast<std::int64_t>(bytes.size());
    return written;
}

Result<std::string> NumberedFile::lineInput()
{
    if (const Status mode = checkMode(OpenMode::Input); !mode)
        return mode.error();
    // Checked before a line is started, so a file holding "a" and CRLF gives one line and then the
    // error, not an extra empty line. A blank line in the middle still gives "".
    if (!m_reader->available(m_fd)) {
        if (m_reader->error != 0)
            return osError(Error::Code::ReadFailed, label(), m_reader->error);
        return fileError(Error::Code::OutOfRange, label(), "input past end of file");
    }
    std::string line;
    m_reader->takeUntil(m_fd, line, "\r\n");
    m_reader->skipLineEnd(m_fd);
    return line;
}

Result<std::string> NumberedFile::inputField()
{
    if (const Status mode = checkMode(OpenMode::Input); !mode)
        return mode.error();
    Reader& reader = *m_reader;
    while (reader.available(m_fd) && isBlank(reader.peek()))
        ++reader.index;
    // Blanks alone before the end of the file do not make a field; they end in this error.
    if (!reader.available(m_fd)) {
        if (reader.error != 0)
            return osError(Error::Code::ReadFailed, label(), reader.error);
        return fileError(Error::Code::OutOfRange, label(), "input past end of file");
    }

    std::string field;
    if (reader.peek() == '"') {
        ++reader.index;
        // Stops at the closing quote, which the next takeUntil drops together with whatever stands
        // before the comma or line end. From "a,b" x,c the field is a,b and the next call gives c.
        // Without a closing quote the field runs on over line ends to the end of the file.
        reader.takeUntil(m_fd, field, "\"");
        std::string ignored;
        reader.takeUntil(m_fd, ignored, ",\r\n");
    } else {
        reader.takeUntil(m_fd, field, ",\r\n");
        while (!field.empty() && isBlank(field.back()))
            field.pop_back();
    }
    // Only one separator is consumed, so 1,,2 gives 1, then an empty field, then 2.
    if (reader.available(m_fd) && reader.peek() == ',')
        ++reader.index;
    else
        reader.skipLineEnd(m_fd);
    return field;
}

Status NumberedFile::print(std::string_view text)
{
    if (!isOpen())
        return closedError();
    if (m_mode != OpenMode::Output && m_mode != OpenMode::Append)
        return fileError(Error::Code::Other, label(), "bad file mode");
    const Status written = detail::writeFully(m_fd, text, -1, label());
    // Done even when the write failed, as part of the text may be in the file. It also makes
    // binary slots drop their cached blocks, which may belong to this same file.
    detail::noteWrite();
    m_unflushed = true;
    return written;
}

Status NumberedFile::sync()
{
    if (!isOpen() || m_readOnly || !m_unflushed)
        return Status::success();
    if (::fsync(m_fd) != 0)
        return osError(Error::Code::WriteFailed, label(), errno);
    // Reached only after a successful fsync, so a failed flush stays owed and the next sync tries
    // again.
    m_unflushed = false;
    return Status::success();
}

Status NumberedFile::printLine(std::string_view text)
{
    // Text and line end are joined first, so both go out through a single print call.
    std::string line;
    line.reserve(text.size() + 2);
    line.append(text);
    line.append("\r\n");
    return print(line);
}

Error NumberedFile::closedError() const
{
    if (m_number < 0)
        return fileError(Error::Code::OutOfRange, label(), "bad file number");
    return fileError(Error::Code::Other, label(), "file not open");
}

std::string NumberedFile::label() const
{
    if (!m_name.empty())
        return m_name;
    // Slot 5 without a name is called "#5"; 0 and negative numbers give plain "file".
    return m_number > 0 ? "#" + std::to_string(m_number) : std::string("file");
}

FileTable::FileTable()
    : m_badNumber(-1)
{
    // Slot 0 is made too, though no number leads to it, so that a number is its own index in the
    // vector.
    m_files.reserve(lastNumber + 1);
    for (int number = 0; number <= lastNumber; ++number)
        m_files.push_back(std::make_unique<NumberedFile>(number));
}

FileTable::~FileTable() = default;

NumberedFile& FileTable::operator[](int number)
{
    // Both 0 and 512 end up here. They share one slot, which open() refuses because its number is
    // negative, so callers get an error from it instead of an access outside the vector.
    if (number < firstNumber || number > lastNumber)
        return m_badNumber;
    return *m_files[static_cast<std::size_t>(number)];
}

int FileTable::freeFile() const
{
    // A number is taken only once its slot is open, so two calls with no open between them return
    // the same one.
    for (int number = firstFreeNumber; number <= lastNumber; ++number) {
        if (!m_files[static_cast<std::size_t>(number)]->isOpen())
            return number;
    }
    return 0;
}

void FileTable::closeAll()
{
    // Nothing is flushed here: bytes still owed pass to the set of closed files, where syncAll
    // finds them.
    for (auto& file : m_files)
        file->close();
}

Status FileTable::syncAll()
{
    Status first = Status::success();
    for (auto& file : m_files) {
        // A failure does not stop the loop, so the remaining files are still flushed; only the
        // first error is kept for the caller.
        if (Status synced = file->sync(); first && !synced)
            first = std::move(synced);
    }
    std::set<std::string>& closed = unflushedClosedFiles();
    // erase returns the next path, which keeps the iterator valid. A path whose flush failed stays
    // in the set and is tried again by the next syncAll.
    for (auto path = closed.begin(); path != closed.end();) {
        if (Status synced = syncPath(*path); !synced) {
            if (first)
                first = std::move(synced);
            ++path;
        } else {
            path = closed.erase(path);
        }
    }
    return first;
}

std::vector<std::string> unflushedFiles()
{
    const std::set<std::string>& closed = unflushedClosedFiles();
    std::vector<std::string> paths(closed.begin(), closed.end());
    // Closed files come first, then open slots. A path can appear more than once, for instance
    // when two open numbers have both written to the same file.
    for (int number = FileTable::firstNumber; number <= FileTable::lastNumber; ++number) {
        const NumberedFile& file = fileTable()[number];
        if (file.isOpen() && file.unflushed())
            paths.push_back(file.path());
    }
    return paths;
}

FileTable& fileTable()
{
    // Built on the first call and destroyed as the program ends, when the slots' destructors close
    // whatever is still open.
    static FileTable table;
    return table;
}

} // namespace platform::files
