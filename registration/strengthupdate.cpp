#include "registration/strengthupdate.h"

#include "core/reports/reportfailure.h"
#include "core/players/playerdialogs.h"
#include "core/players/playerstate.h"

namespace maintfi {

namespace {

constexpr char minimumStrength = 20;

// The licence of entry j of the list in licence order; blanks past the end of
// the file.
std::string_view nationalLicence(std::string_view national, int j)
{
    const lesfichiers::PlayerField field = lesfichiers::nationalfield::licenceOrder.licence;
    const std::size_t start = static_cast<std::size_t>(j - 1) * lesfichiers::nationalRecordBytes;
    const std::string_view licence =
        start < national.size() ? lesfichiers::nationalfield::in(national.substr(start), field) : std::string_view();
    return licence.size() == static_cast<std::size_t>(field.width) ? licence : std::string_view("       ");
}

} // namespace

std::vector<int> updateStrengthIndexes(std::vector<lesfichiers::PlayerRecord>& records,
                                       const std::vector<int>& order, std::string_view national, int nbfic)
{
    std::vector<int> changed;
    int scan = 1;
    for (std::size_t k = 1; k < order.size(); ++k) {
        const int number = order[k];
        if (number < 1 || static_cast<std::size_t>(number) >= records.size()) {
            continue;
        }
        lesfichiers::PlayerRecord& player = records[static_cast<std::size_t>(number)];
        const lesfichiers::PlayerRecord before = player;
        if (static_cast<unsigned char>(player.strength) < minimumStrength) {
            player.strength = minimumStrength;
        }
        player.flag = 'O';
        const double licence = lesfichiers::licenceValue(player.licence);
        if (licence != 0) {
            for (int j = scan; j <= nbfic; ++j) {
                const std::string_view other = nationalLicence(national, j);
                if (licence < lesfichiers::licenceValue(other)) {
                    break;
                }
                if (other == player.licence) {
                    const std::size_t start = static_cast<std::size_t>(j - 1) * lesfichiers::nationalRecordBytes;
                    const lesfichiers::NationalPerson person =
                        lesfichiers::decodeNationalRecord(national.substr(start)).first;
                    player.name = person.name;
                    player.strength = person.strength;
                    player.flag = 'N';
                    scan = j;
                    break;
                }
            }
        }
        // A record that cannot be encoded counts as changed: its write tells why.
        const platform::Result<std::string> now = lesfichiers::encodePlayerRecord(player);
        const platform::Result<std::string> was = lesfichiers::encodePlayerRecord(before);
        if (!now || !was || now.value() != was.value()) {
            changed.push_back(number);
        }
    }
    return changed;
}

void majidv()
{
    const state::FichierJoueurs& f = state::fichierjoueurs;
    lesfichiers::RecordStore& file = lesfichiers::fichejoueur();
    const std::string image = file.read(1, static_cast<long>(f.nbjoueurs) * lesfichiers::playerRecordBytes);
    std::vector<lesfichiers::PlayerRecord> records(static_cast<std::size_t>(f.nbjoueurs) + 1);
    std::vector<int> order(static_cast<std::size_t>(f.nbjoueurs) + 1, 0);
    for (int n = 1; n <= f.nbjoueurs; ++n) {
        const std::size_t start = static_cast<std::size_t>(n - 1) * lesfichiers::playerRecordBytes;
        records[n] = lesfichiers::decodePlayerRecord(start < image.size() ? std::string_view(image).substr(start)
                                                                          : std::string_view());
        order[n] = f.indexalpha(n);
    }
    const std::string national =
        lesfichiers::fichenationale().read(1, static_cast<long>(f.nbfic) * lesfichiers::nationalRecordBytes);
    for (int number : updateStrengthIndexes(records, order, national, f.nbfic)) {
        const long position = static_cast<long>(number - 1) * lesfichiers::playerRecordBytes + 1;
        const platform::Result<std::string> bytes = lesfichiers::encodePlayerRecord(records[number]);
        const platform::Status written = bytes ? file.write(position, bytes.value()) : platform::Status(bytes.error());
        if (!written) {
            lesfichiers::playerDialogs().tell("ERREUR D'ECRITURE DU FICHIER DES JOUEURS : " + divers::reasonLine(written.error()));
            return;
        }
    }
}

} // namespace maintfi
