/*
 * Opens a file, maps all its bytes read-only and returns an object that owns the mapping.
 * mapWholeFile does the opening and checking and closes the descriptor before it returns, since a
 * mapping outlives the descriptor it was made from. Moving passes the mapping on and the
 * destructor unmaps it, so a view from bytes() holds good only until then.
 */
#include "platform/files/mappedfile.h"

#include "platform/files/fileops.h"
#include "platform/files/systemio.h"

#include <utility>

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {

MappedFile::MappedFile(void* address, std::size_t size)
    : m_address(address)
    , m_size(size)
{
}

MappedFile::~MappedFile()
{
    if (m_address)
        ::munmap(m_address, m_size);
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : m_address(std::exchange(other.m_address, nullptr))
    , m_size(std::exchange(other.m_size, 0))
{
}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept
{
    if (this != &other) {
        if (m_address)
            ::munmap(m_address, m_size);
        m_address = std::exchange(other.m_address, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

std::string_view MappedFile::bytes() const
{
    return m_address ? std::string_view(static_cast<const char*>(m_address), m_size) : std::string_view();
}

Result<MappedFile> mapWholeFile(std::string_view name)
{
    const Result<std::string> path = resolveName(name);
    if (!path)
        return path.error();
    const int fd = ::open(path.value().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return detail::osError(Error::Code::ReadFailed, name, errno);
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // A folder opens and stats without error, so errno says nothing and EISDIR is supplied.
        // When fstat fails, the zeroed info is no folder and errno is kept before close can change
        // it.
        const int reason = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(fd);
        return detail::osError(Error::Code::ReadFailed, name, reason);
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    // mmap refuses a length of zero, so an empty file becomes an object without a mapping.
    if (size == 0) {
        ::close(fd);
        return MappedFile();
    }
    void* address = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    const int reason = errno;
    ::close(fd);
    if (address == MAP_FAILED)
        return detail::osError(Error::Code::ReadFailed, name, reason);
    return MappedFile(address, size);
}

} // namespace platform::files
