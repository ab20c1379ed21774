#pragma once

#include "platform/basic/result.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform::files {
class MappedFile;
}

// The federation's national player file "fic", held in memory. The file is
// never written, so the start-up maps it whole (its pages are read as the
// searches touch them) and every search works on the bytes in memory instead
// of seeking field by field.
namespace lesfichiers {

// The national file as 56-byte records, no header. Record i (1-based) holds
// two unrelated persons: bytes 1-28 are entry i of the list in ascending
// licence order, bytes 29-56 entry i of the same list in ascending name
// order. Each person is name 19, licence 7 (digits with leading zeros),
// civility letter 1, strength index 1 (one character whose code is the index).
class NationalFile
{
public:
    static constexpr int recordBytes = 56;

    NationalFile() = default;
    explicit NationalFile(std::string image);
    explicit NationalFile(platform::files::MappedFile mapping);

    // Whole records in the file (its length \ 56): nbfic.
    int count() const { return m_count; }
    std::string_view bytes() const { return m_bytes; }

    // The 56 bytes of record i; empty outside 1..count().
    std::string_view record(int i) const;
    // Entry i of the list in name order: its 19-character name (bytes 29-47;
    // its licence, bytes 48-54, is read with the record). Empty outside
    // 1..count().
    std::string_view nameInNameOrder(int i) const;
    // Entry i of the list in licence order: its licence (bytes 20-26).
    std::string_view licenceInLicenceOrder(int i) const;

private:
    std::string_view field(int i, int offset, int width) const;

    // What holds the bytes (a string or a mapping), shared by the copies.
    std::shared_ptr<const void> m_owner;
    std::string_view m_bytes;
    int m_count = 0;
};

// Maps the national file `name` of the current folder whole. A missing
// file is an error; an empty one holds no record.
platform::Result<NationalFile> readNationalFile(std::string_view name);

// The entry of the list in licence order whose licence value is `wanted`,
// found by the halving search the licence lookup has always used (halving
// until the step is below 3, back 20 entries, then forward while the wanted
// value is above the licence read). 0 when no entry holds it.
int findLicenceEntry(const NationalFile& file, double wanted);

// The national file of the run.
const NationalFile& nationalFile();
// Makes `file` the national file of the run: nbfic becomes its record count
// and the national record reader (litfic) reads its bytes in memory.
void installNationalFile(NationalFile file);
// Reads the national file `name` ("fic" at start-up) once and installs it. A
// missing or unreadable file installs an empty one (nbfic = 0: licences are
// then found in the club file only) and returns the error.
platform::Status loadNationalFile(std::string_view name);

} // namespace lesfichiers
