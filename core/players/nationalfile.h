#pragma once

#include "core/players/clubfile.h"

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

// The national file as 56-byte records, no header (see nationalfield for a
// record's two persons: entry i of the list in ascending licence order and
// entry i of the same list in ascending name order).
class NationalFile
{
public:
    static constexpr int recordBytes = nationalRecordBytes;

    // The 1-based byte position of record i (1 and up) in the file.
    static constexpr long recordPosition(int i) { return static_cast<long>(i - 1) * recordBytes + 1; }

    NationalFile() = default;
    explicit NationalFile(std::string image);
    explicit NationalFile(platform::files::MappedFile mapping);

    // Whole records in the file (its length \ 56): nbfic.
    int count() const { return m_count; }
    std::string_view bytes() const { return m_bytes; }

    // The 56 bytes of record i; empty outside 1..count().
    std::string_view record(int i) const;
    // Entry i of the list in name order: its 19-character name (its licence
    // is read with the record). Empty outside 1..count().
    std::string_view nameInNameOrder(int i) const;
    // Entry i of the list in licence order: its licence.
    std::string_view licenceInLicenceOrder(int i) const;

private:
    std::string_view field(int i, PlayerField field) const;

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
