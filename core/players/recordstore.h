#pragma once

#include "platform/basic/result.h"

#include <string>
#include <string_view>

namespace lesfichiers {

// A binary file of fixed records, addressed by 1-based byte positions: what the
// player-file procedures read and write. The program's stores are its open
// numbered files; tests use MemoryRecordStore.
class RecordStore
{
public:
    virtual ~RecordStore() = default;

    // Up to length bytes from position; fewer, or none, past the end.
    virtual std::string read(long position, long length) = 0;
    // Writes at position; a write past the end extends the file, the gap
    // reading as zero bytes.
    virtual platform::Status write(long position, std::string_view bytes) = 0;
    // Length of the file in bytes.
    virtual long size() = 0;
};

// A record store held in memory.
class MemoryRecordStore : public RecordStore
{
public:
    explicit MemoryRecordStore(std::string bytes = {});

    std::string read(long position, long length) override;
    platform::Status write(long position, std::string_view bytes) override;
    long size() override;

    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// The file open under a number of the program's file table (file 3 for the
// club player file, 2 for the address file, 4 for the national file).
class NumberedRecordStore : public RecordStore
{
public:
    explicit NumberedRecordStore(int number);

    std::string read(long position, long length) override;
    platform::Status write(long position, std::string_view bytes) override;
    long size() override;

private:
    int m_number;
};

} // namespace lesfichiers
