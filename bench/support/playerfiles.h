#pragma once

#include "core/players/clubfile.h"
#include "core/players/nationalfile.h"
#include "core/players/playerdialogs.h"
#include "core/players/playerstate.h"
#include "core/session/sectionstate.h"

#include "platform/files/fileops.h"

#include "bench/support/clubfolder.h"

#include <cstdio>
#include <string>
#include <vector>

// A full club file and a 200,000-person national file, built in a data
// folder and loaded as the start-up loads them, and the names a director
// types into a name box.
namespace bench_support {

constexpr int nationalCount = 200000;
constexpr int clubCount = 3000;

// Person i (0-based) of the national list: four letters spread over AAAA to
// ZZZZ in ascending order, so the list is both in name order and in
// licence order; six digits 100000 + 4i and their check digit.
inline std::string nationalName(int i)
{
    long long code = static_cast<long long>(i) * (26LL * 26 * 26 * 26 - 1) / (nationalCount - 1);
    std::string letters(4, 'A');
    for (int k = 3; k >= 0; --k) {
        letters[static_cast<std::size_t>(k)] = static_cast<char>('A' + code % 26);
        code /= 26;
    }
    std::string name = letters + "NOM Jean-Pierre";
    name.resize(19, ' ');
    return name;
}

inline std::string nationalLicence(int i)
{
    char digits[8];
    std::snprintf(digits, sizeof digits, "%06d", 100000 + 4 * i);
    const int d[6]
        = {digits[0] - '0', digits[1] - '0', digits[2] - '0', digits[3] - '0', digits[4] - '0', digits[5] - '0'};
    const int sum = d[0] + 2 * d[1] + d[2] + 2 * d[3] + d[4] + 2 * d[5];
    digits[6] = static_cast<char>('0' + (10 - sum % 10) % 10);
    digits[7] = 0;
    return digits;
}

inline std::string nationalImage()
{
    std::string image;
    image.reserve(static_cast<std::size_t>(nationalCount) * 56);
    for (int i = 0; i < nationalCount; ++i) {
        const std::string person = nationalName(i) + nationalLicence(i) + "r(";
        image += person;
        image += person;
    }
    return image;
}

// Club record r (1-based) is national person 66r with his licence, so the
// club file is in name order and its stored index positions are sound.
inline std::string clubImage()
{
    std::string image;
    for (int r = 1; r <= clubCount; ++r) {
        image += nationalName(66 * r) + nationalLicence(66 * r);
        image += static_cast<char>(r & 0xFF);
        image += static_cast<char>(r >> 8);
        image += "(r N";
    }
    return image;
}

// A data folder holding the national file "fic" and a full club file
// "fil.123", both opened as the start-up opens them.
class LoadedClubFolder : public ClubFolder
{
public:
    LoadedClubFolder()
    {
        bench_support::required(platform::files::writeWholeFile("fil.123", clubImage()));
        bench_support::required(platform::files::writeWholeFile("fic", nationalImage()));
        lesfichiers::initfichiers();
        bench_support::required(lesfichiers::loadNationalFile("fic"));
        lesfichiers::usePlayerDialogs(&m_dialogs);
        state::tableinscrits.inscrits.redim(1000);
        state::tablesinscription.placeinscrit = 7;
    }
    ~LoadedClubFolder()
    {
        lesfichiers::usePlayerDialogs(nullptr);
        lesfichiers::installNationalFile(lesfichiers::NationalFile());
        lesfichiers::useFichenationale(nullptr);
    }

private:
    NoQuestions m_dialogs;
};

// What a director types letter by letter: the first one to four letters of
// names spread over the whole list.
inline std::vector<std::string> typedKeys(int listSize, int spread)
{
    std::vector<std::string> keys;
    for (int i = 0; i < listSize; i += listSize / 50) {
        const std::string name = nationalName(i * spread);
        for (std::size_t n = 1; n <= 4; ++n) {
            keys.push_back(name.substr(0, n));
        }
    }
    return keys;
}

} // namespace bench_support
