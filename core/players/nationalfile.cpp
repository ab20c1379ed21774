#include "core/players/nationalfile.h"

#include "platform/files/fileops.h"
#include "platform/files/mappedfile.h"
#include "core/players/clubfile.h"
#include "core/players/playerstate.h"
#include "core/players/recordstore.h"

#include <algorithm>
#include <utility>

namespace lesfichiers {

namespace {

NationalFile& runFile()
{
    static NationalFile file;
    return file;
}

// The national file in memory as the record reader sees a file: read only.
class InstalledNationalStore : public RecordStore
{
public:
    std::string read(long position, long length) override
    {
        const std::string_view bytes = runFile().bytes();
        if (position < 1 || length < 1 || static_cast<std::size_t>(position) > bytes.size()) {
            return {};
        }
        return std::string(bytes.substr(static_cast<std::size_t>(position - 1), static_cast<std::size_t>(length)));
    }
    platform::Status write(long, std::string_view) override
    {
        return platform::Error{platform::Error::Code::AccessDenied, "le fichier national est en lecture seule"};
    }
    long size() override { return static_cast<long>(runFile().bytes().size()); }
};

InstalledNationalStore installedStore;

} // namespace

NationalFile::NationalFile(std::string image)
{
    auto owner = std::make_shared<const std::string>(std::move(image));
    m_bytes = *owner;
    m_owner = std::move(owner);
    m_count = static_cast<int>(m_bytes.size() / recordBytes);
}

NationalFile::NationalFile(platform::files::MappedFile mapping)
{
    auto owner = std::make_shared<const platform::files::MappedFile>(std::move(mapping));
    m_bytes = owner->bytes();
    m_owner = std::move(owner);
    m_count = static_cast<int>(m_bytes.size() / recordBytes);
}

std::string_view NationalFile::field(int i, PlayerField field) const
{
    if (i < 1 || i > m_count) {
        return {};
    }
    const auto start = static_cast<std::size_t>(recordPosition(i) - 1);
    return nationalfield::in(m_bytes.substr(start, recordBytes), field);
}

std::string_view NationalFile::record(int i) const
{
    return field(i, PlayerField{1, recordBytes});
}

std::string_view NationalFile::nameInNameOrder(int i) const
{
    return field(i, nationalfield::nameOrder.name);
}

std::string_view NationalFile::licenceInLicenceOrder(int i) const
{
    return field(i, nationalfield::licenceOrder.licence);
}

platform::Result<NationalFile> readNationalFile(std::string_view name)
{
    platform::Result<platform::files::MappedFile> mapped = platform::files::mapWholeFile(name);
    if (!mapped) {
        return mapped.error();
    }
    return NationalFile(std::move(mapped).value());
}

int findLicenceEntry(const NationalFile& file, double wanted)
{
    const int count = file.count();
    if (count < 1) {
        return 0;
    }
    int lo = 1;
    int dir = 1;
    int step = count;
    do {
        step /= 2;
        lo = std::clamp(lo + step * dir, 1, count);
        dir = wanted < licenceValue(file.licenceInLicenceOrder(lo)) ? -1 : 1;
    } while (step >= 3);

    lo = std::max(lo - 20, 1);
    double read = licenceValue(file.licenceInLicenceOrder(lo));
    while (wanted > read && lo < count) {
        ++lo;
        read = licenceValue(file.licenceInLicenceOrder(lo));
    }
    return wanted == read ? lo : 0;
}

const NationalFile& nationalFile()
{
    return runFile();
}

void installNationalFile(NationalFile file)
{
    runFile() = std::move(file);
    state::fichierjoueurs.nbfic = runFile().count();
    useFichenationale(&installedStore);
}

platform::Status loadNationalFile(std::string_view name)
{
    platform::Result<NationalFile> read = readNationalFile(name);
    if (!read) {
        installNationalFile(NationalFile());
        return read.error();
    }
    installNationalFile(std::move(read).value());
    return platform::Status::success();
}

} // namespace lesfichiers
