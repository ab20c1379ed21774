#include "core/players/recordstore.h"

#include "platform/files/numberedfile.h"

#include <algorithm>

namespace lesfichiers {

MemoryRecordStore::MemoryRecordStore(std::string bytes)
    : m_bytes(std::move(bytes))
{
}

std::string MemoryRecordStore::read(long position, long length)
{
    const long start = position - 1;
    if (start < 0 || length <= 0 || start >= size()) {
        return {};
    }
    return m_bytes.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(std::min(length, size() - start)));
}

platform::Status MemoryRecordStore::write(long position, std::string_view bytes)
{
    if (position < 1) {
        return platform::makeError(platform::Error::Code::OutOfRange, "position " + std::to_string(position));
    }
    const std::size_t start = static_cast<std::size_t>(position - 1);
    if (m_bytes.size() < start + bytes.size()) {
        m_bytes.resize(start + bytes.size(), '\0');
    }
    std::copy(bytes.begin(), bytes.end(), m_bytes.begin() + static_cast<long>(start));
    return platform::Status::success();
}

long MemoryRecordStore::size()
{
    return static_cast<long>(m_bytes.size());
}

NumberedRecordStore::NumberedRecordStore(int number)
    : m_number(number)
{
}

std::string NumberedRecordStore::read(long position, long length)
{
    return platform::files::fileTable()[m_number].readBytesAt(position, length);
}

platform::Status NumberedRecordStore::write(long position, std::string_view bytes)
{
    return platform::files::fileTable()[m_number].writeBytesAt(position, bytes);
}

long NumberedRecordStore::size()
{
    return static_cast<long>(platform::files::fileTable()[m_number].length());
}

} // namespace lesfichiers
