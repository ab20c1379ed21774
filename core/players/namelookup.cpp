#include "core/players/namelookup.h"

#include "platform/basic/strings.h"
#include "core/players/clubfile.h"
#include "core/players/nationalfile.h"
#include "core/players/playerstate.h"

#include <algorithm>

namespace state {

RechercheNom::RechercheNom()
    : candidats(10)
{
}

RechercheNom recherchenom;

} // namespace state

namespace lesfichiers {

namespace {

std::string fitted(std::string_view text, std::size_t width)
{
    std::string out(text.substr(0, std::min(text.size(), width)));
    out.resize(width, ' ');
    return out;
}

bool sortsAfter(const NameList& names, int p, std::string_view key)
{
    return platform::basic::compareBytes(names.upperName(p), key) > 0;
}

PlayerRecord clubRecord(int record)
{
    if (record < 1 || record > state::fichierjoueurs.nbjoueurs) {
        return {};
    }
    const long position = static_cast<long>(record - 1) * playerRecordBytes + 1;
    return decodePlayerRecord(fichejoueur().read(position, playerRecordBytes));
}

} // namespace

NationalNameList::NationalNameList(const NationalFile& file)
    : m_file(file)
{
}

int NationalNameList::size() const
{
    return m_file.count();
}

std::string NationalNameList::upperName(int p) const
{
    return platform::basic::ucase(m_file.nameInNameOrder(p));
}

int ClubNameList::size() const
{
    return state::fichierjoueurs.nbjoueurs;
}

std::string ClubNameList::upperName(int p) const
{
    return platform::basic::ucase(clubRecord(clubRecordAtPosition(p)).name);
}

std::string searchKey(std::string_view typed)
{
    return platform::basic::ucase(platform::basic::ltrim(typed));
}

int namePosition(const NameList& names, std::string_view key)
{
    const int count = names.size();
    int p = 1;
    int direction = 1;
    int step = count;
    do {
        step /= 2;
        p += step * direction;
        if (p >= 1 && p <= count) {
            direction = platform::basic::compareBytes(key, names.upperName(p)) < 0 ? -1 : 1;
        }
    } while (step >= 4);

    p = std::max(p - 20, 1);
    while (p <= count && !sortsAfter(names, p, key)) {
        ++p;
    }
    return p;
}

std::string candidateLine(int k, std::string_view civilite, std::string_view name, std::string_view licence)
{
    std::string line = "  ";
    line += static_cast<char>('0' + k);
    line += ' ';
    line += fitted(civilite, 2);
    line += ' ';
    line += fitted(name, 19);
    line += ' ';
    line += fitted(licence, 7);
    return line;
}

} // namespace lesfichiers

namespace lesfichiers {

int pickedDigit(std::string_view typed)
{
    const std::string trimmed = platform::basic::rtrim(typed);
    if (trimmed.empty() || trimmed.back() < '0' || trimmed.back() > '9') {
        return -1;
    }
    return trimmed.back() - '0';
}

int clubRecordAtPosition(int p)
{
    const state::FichierJoueurs& f = state::fichierjoueurs;
    if (p < 1 || p > f.nbjoueurs || p > f.indexalpha.upper()) {
        return 0;
    }
    return f.indexalpha(p);
}

void dicho()
{
    state::RechercheNom& r = state::recherchenom;
    const std::string key = searchKey(state::echangejoueur.saisie);
    int position = 0;
    if (r.fichierchoisi == "fic") {
        position = namePosition(NationalNameList(nationalFile()), key);
    } else {
        position = namePosition(ClubNameList(), key);
    }
    r.premiereligne = std::max(position + r.decalageliste, 1);
}

void cherchenomfil()
{
    state::RechercheNom& r = state::recherchenom;
    r.fichechoisie = 0;
    const int digit = pickedDigit(state::echangejoueur.saisie);
    if (digit >= 0) {
        r.fichechoisie = clubRecordAtPosition(r.premiereligne + digit);
        state::joueurcourant.numjoueur = 0;
    } else {
        dicho();
    }
    for (int k = 0; k <= 9; ++k) {
        const int record = clubRecordAtPosition(r.premiereligne + k);
        const PlayerRecord player = clubRecord(record);
        r.candidats(k) = candidateLine(k, std::string("M") + player.civilityLetter, player.name, player.licence);
    }
}

void fillNationalCandidates()
{
    state::RechercheNom& r = state::recherchenom;
    const NationalFile& file = nationalFile();
    for (int k = 0; k <= 9; ++k) {
        const std::string_view person = file.record(r.premiereligne + k);
        if (person.empty()) {
            r.candidats(k) = candidateLine(k, "M ", "", "");
            continue;
        }
        const NationalPersonFields& fields = nationalfield::nameOrder;
        const std::string civilite = "M" + std::string(nationalfield::in(person, fields.civilityLetter));
        r.candidats(k) = candidateLine(k, civilite, nationalfield::in(person, fields.name),
                                       nationalfield::in(person, fields.licence));
    }
}

} // namespace lesfichiers
