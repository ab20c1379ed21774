/*
 * Merges the national player file into the club records in memory, then writes back the records
 * that differ. majidv loads both files, passes them to updateStrengthIndexes and writes the record
 * numbers it returns. The merge walks two lists side by side by ascending licence, so indexalpha
 * must already be in licence order when majidv is called.
 */
#include "registration/strengthupdate.h"

#include "core/reports/reportfailure.h"
#include "core/players/playerdialogs.h"
#include "core/players/playerstate.h"

namespace maintfi {

namespace {

constexpr char minimumStrength = 20;

} // namespace

std::vector<int> updateStrengthIndexes(std::vector<lesfichiers::PlayerRecord>& records, const std::vector<int>& order,
                                       const lesfichiers::NationalFile& national)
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
        // Set for each player handled and replaced by 'N' on a national match, so a record may
        // count as changed for its flag alone.
        player.flag = 'O';
        const double licence = lesfichiers::licenceValue(player.licence);
        if (licence != 0) {
            for (int j = scan; j <= national.count(); ++j) {
                const std::string_view other = national.licenceInLicenceOrder(j);
                if (licence < lesfichiers::licenceValue(other)) {
                    break;
                }
                // The stop test compares values but the match compares text: equal values written
                // differently do not match, and the scan goes on.
                if (other == player.licence) {
                    const lesfichiers::NationalPerson person
                        = lesfichiers::decodeNationalRecord(national.record(j)).first;
                    player.name = person.name;
                    player.strength = person.strength;
                    player.flag = 'N';
                    // Kept at j, not j + 1, so that a second club player with the same licence
                    // still finds it.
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
        // When the image is shorter than nbjoueurs records, the missing ones are decoded from an
        // empty view, because substr past the end would throw.
        records[n] = lesfichiers::decodePlayerRecord(start < image.size() ? std::string_view(image).substr(start)
                                                                          : std::string_view());
        order[n] = f.indexalpha(n);
    }
    const lesfichiers::NationalFile national(
        lesfichiers::fichenationale().read(1, static_cast<long>(f.nbfic) * lesfichiers::NationalFile::recordBytes));
    for (int number : updateStrengthIndexes(records, order, national)) {
        // File positions count from 1, unlike the offsets in image: record 3 starts at 2 x
        // playerRecordBytes + 1.
        const long position = static_cast<long>(number - 1) * lesfichiers::playerRecordBytes + 1;
        const platform::Result<std::string> bytes = lesfichiers::encodePlayerRecord(records[number]);
        const platform::Status written = bytes ? file.write(position, bytes.value()) : platform::Status(bytes.error());
        if (!written) {
            lesfichiers::playerDialogs().tell("ERREUR D'ECRITURE DU FICHIER DES JOUEURS : "
                                              + divers::reasonLine(written.error()));
            // The first failure ends the update; records written before it stay written.
            return;
        }
    }
}

} // namespace maintfi
