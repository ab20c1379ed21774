#pragma once

#include "core/players/playerstate.h"

#include <string>
#include <vector>

// Player files built by hand from the record layouts, for the tests of the
// club file, the national file and the registrations.
namespace testing_players {

// One 32-byte club record: name 19, licence 7, index position, strength
// character, civility letter, spare blank, flag.
inline std::string rec(const std::string& name, const std::string& licence = "   NC  ", int rank = 8224,
                       char strength = ' ', char letter = ' ', char flag = ' ')
{
    std::string out = name;
    out.resize(19, ' ');
    std::string lic = licence;
    lic.resize(7, ' ');
    out += lic;
    out += static_cast<char>(rank & 0xFF);
    out += static_cast<char>((rank >> 8) & 0xFF);
    out += strength;
    out += letter;
    out += ' ';
    out += flag;
    return out;
}

// The trimmed name of a 1-based club record.
inline std::string nameOf(const std::string& image, int record)
{
    std::string name = image.substr(static_cast<std::size_t>(record - 1) * 32, 19);
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

// The trimmed names of the index positions 1..nbjoueurs.
inline std::vector<std::string> indexNames(const std::string& image)
{
    std::vector<std::string> names;
    for (int k = 1; k <= state::fichierjoueurs.nbjoueurs; ++k) {
        names.push_back(nameOf(image, state::fichierjoueurs.indexalpha(k)));
    }
    return names;
}

// One 28-byte person of a national record: name 19, licence 7, civility
// letter, strength index character; a record is two of them.
inline std::string nationalPerson(std::string name, std::string licence, char letter = 'r', char strength = '(')
{
    name.resize(19, ' ');
    licence.resize(7, ' ');
    return name + licence + letter + strength;
}

} // namespace testing_players
