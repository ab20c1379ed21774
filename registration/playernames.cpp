#include "registration/playernames.h"

#include "platform/basic/strings.h"
#include "core/players/playertext.h"

namespace inscriptionm {

NormalisedName normalisePlayerName(std::string_view typed)
{
    NormalisedName out;
    std::string text = platform::basic::ucase(lesfichiers::fitText(typed, 22));

    // "M", a letter and a blank: a civility prefix ("MLLE X" has a letter in
    // third place and is a name).
    if (static_cast<unsigned char>(text[2]) < 'A' && text[0] == 'M') {
        out.civilite = "M" + platform::basic::lcase(text.substr(1, 1));
        text = text.substr(3);
    }
    const std::string first19 = text.substr(0, 19);
    const auto start = first19.find_first_not_of(' ');
    text = lesfichiers::fitText(start == std::string::npos ? std::string() : first19.substr(start), 19);

    std::size_t particle = 0;
    if (text.starts_with("DE LA ")) {
        particle = 6;
    } else if (text.starts_with("DE ") || text.starts_with("LE ")) {
        particle = 3;
    }

    // The surname runs to the first blank after the particle; after it, a
    // capital follows each blank and each hyphen.
    std::string rest;
    std::size_t surnameLength = std::string::npos;
    bool capital = true;
    for (std::size_t i = particle; i < 19; ++i) {
        std::string c = text.substr(i, 1);
        const bool inGivenNames = surnameLength != std::string::npos;
        if (inGivenNames && !capital) {
            c = platform::basic::lcase(c);
        }
        rest += c;
        capital = false;
        if (c == " ") {
            capital = true;
            if (!inGivenNames) {
                surnameLength = i - particle;
            }
        }
        if (c == "-" && inGivenNames) {
            capital = true;
        }
    }
    out.name = platform::basic::lcase(text.substr(0, particle)) + rest;
    out.surname = text.substr(particle, surnameLength == std::string::npos ? 20 : surnameLength);
    return out;
}

std::string leadingSurname(std::string_view name)
{
    std::size_t n = 0;
    while (n < name.size() && name[n] >= 'A' && name[n] <= 'Z') {
        ++n;
    }
    return std::string(name.substr(0, n));
}

} // namespace inscriptionm
