#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An expert-points file of 480-byte rows, blank like a file the writer made.
class ExpertImage
{
public:
    explicit ExpertImage(int rows)
        : bytes(static_cast<std::size_t>(rows) * 480, ' ')
    {
    }

    // A cell at 0-based byte offset: "OKOK" (or another header), the count
    // in row 3, then one club number per row from row 4 and the end mark.
    void cell(long offset, const char* header, int count, const std::vector<int>& numbers)
    {
        bytes.replace(static_cast<std::size_t>(offset), 4, header);
        put(offset + 3 * 480, 1);
        put(offset + 3 * 480 + 2, count);
        long row = 4;
        for (int n : numbers) {
            put(offset + row * 480, n);
            put(offset + row * 480 + 2, 150); // the points, never touched
            ++row;
        }
        put(offset + row * 480, 12345);
        put(offset + row * 480 + 2, 12345);
    }

    std::vector<int> numbers(long offset, int count) const
    {
        std::vector<int> out;
        for (long row = 4; row < 4 + count; ++row) {
            const std::size_t at = static_cast<std::size_t>(offset + row * 480);
            out.push_back(static_cast<int16_t>(static_cast<unsigned char>(bytes[at])
                                               | (static_cast<unsigned char>(bytes[at + 1]) << 8)));
        }
        return out;
    }

    std::string bytes;

private:
    void put(long at, int value)
    {
        bytes[static_cast<std::size_t>(at)] = static_cast<char>(value & 0xFF);
        bytes[static_cast<std::size_t>(at) + 1] = static_cast<char>((value >> 8) & 0xFF);
    }
};
