#pragma once

#include "platform/basic/result.h"

#include <cstddef>
#include <string_view>

namespace platform::files {

// A file's bytes mapped read-only into memory. The system brings each page
// in from its cache the first time it is read, so opening a large file that
// is then only searched here and there costs next to nothing, and the bytes
// are never copied. Meant for files the program never writes while they are
// mapped; a file replaced by a rename keeps its old bytes in the mapping.
class MappedFile
{
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::string_view bytes() const;

private:
    friend Result<MappedFile> mapWholeFile(std::string_view name);
    MappedFile(void* address, std::size_t size);

    void* m_address = nullptr;
    std::size_t m_size = 0;
};

// Maps the file `name` of the current folder (found without regard to
// case). An empty file maps to no bytes; a missing or unreadable file, or a
// folder, is an error naming the file.
Result<MappedFile> mapWholeFile(std::string_view name);

} // namespace platform::files
