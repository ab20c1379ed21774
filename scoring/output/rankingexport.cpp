/*
 * Turns the ranking printed in the report spool into transfer files, SMS messages and a ranking
 * list in shared state. fichclassement gathers the spool lines, licences and merge figures into an
 * ExportInput, exportRanking reads them line by line without touching shared state itself, and the
 * results are then stored and written. Entry numbers tie the outputs together: the number closing
 * a ".cla" record is the one under which the ranking list holds the same pair. The spool must
 * therefore already hold the ranking, and the licences must be in its printing order.
 */
#include "scoring/output/rankingexport.h"

#include "scoring/output/rankingline.h"
#include "scoring/output/transferfiles.h"

#include "core/players/mobilefile.h"
#include "core/prompt/promptstate.h"
#include "core/reports/printerdriver.h"
#include "core/reports/spool.h"
#include "core/reports/transferbase.h"
#include "core/session/sectionstate.h"
#include "shell/startup.h"

#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/files/fileops.h"
#include "platform/ui/messagebox.h"

#include <algorithm>

namespace state {
// Both are replaced at each run that gets as far as storing, so they describe the last ranking
// read.
ClassementTransfert classementtransfert;
TableSms tablesms;
} // namespace state

namespace frequence {

namespace {

using platform::Status;
using platform::basic::ltrim;
using platform::basic::right;
using platform::basic::val;

// The ranking list numbers pairs up to this within a section and direction,
// or up to the lines of the merge when there are more.
constexpr int leastPairsIndexed = 30;

// The first 10 characters of a block's name; a ":" would split the ".cla"
// record.
std::string nameCut(const std::string& block)
{
    std::string name = platform::basic::left(principal::blockName(block), 10);
    std::replace(name.begin(), name.end(), ':', ' ');
    return name;
}

std::string licenceAt(const std::vector<std::string>& licences, std::size_t i)
{
    // A list shorter than the ranking gives empty licences instead of a read past its end.
    return i < licences.size() ? licences[i] : std::string();
}

// The messages of the two players of a line that have a mobile number
// starting "06".
void addMessages(RankingExport& out, const ExportInput& in, const RankingFields& fields, int competitors)
{
    // An individual's line leaves club2 at 0, so its second entry is skipped below.
    const std::pair<int, std::string> players[] = {{fields.club1, fields.name1}, {fields.club2, fields.name2}};
    for (const auto& [club, name] : players) {
        if (club <= 0 || !in.mobile)
            continue;
        const std::string phone = in.mobile(club);
        // An empty or one-character number fails the comparison too. Once 200 messages are held,
        // further ones are dropped, because storeMessages has room for no more.
        if (phone.compare(0, 2, "06") != 0 || out.messages.size() >= state::TableSms::capacity)
            continue;
        out.messages.push_back({resultMessage(fields, name, competitors), phone});
    }
}

void storeRankingList(const RankingExport& out)
{
    state::ClassementTransfert& list = state::classementtransfert;
    const int sections = std::max(state::fusion.nbsections, 1);
    // The index must reach every pair and section stored below, so its bounds start from the
    // merge's figures and grow with the entries read: a pair 34 raises the minimum of 30 to 34.
    int highestPair = std::max(leastPairsIndexed, state::fusion.decalageligne);
    int highestSection = sections;
    for (const ClassedPair& c : out.classed) {
        highestPair = std::max(highestPair, std::abs(c.pair));
        highestSection = std::max(highestSection, c.section);
    }
    list.nbclasses = static_cast<int>(out.classed.size());
    list.pairesclassees.redim(list.nbclasses);
    list.sectionsclassees.redim(list.nbclasses);
    list.indexclasses.redim(highestSection, 2, highestPair);
    for (int k = 1; k <= list.nbclasses; ++k) {
        const ClassedPair& c = out.classed[static_cast<std::size_t>(k) - 1];
        list.pairesclassees(k) = c.pair;
        list.sectionsclassees(k) = c.section;
        // Pair -7 of section 2, read as entry 5, puts 5 at (2, 2, 7). A pair of 0, as for
        // individuals, has no place in the index, and if a pair comes twice the later entry wins.
        if (c.pair != 0 && c.section >= 0)
            list.indexclasses(c.section, c.pair > 0 ? 1 : 2, std::abs(c.pair)) = k;
    }
}

void storeMessages(const RankingExport& out)
{
    state::TableSms& sms = state::tablesms;
    // The arrays keep their full capacity whatever the count; nbsms tells how many entries belong
    // to this run.
    sms.textessms.redim(state::TableSms::capacity);
    sms.telsms.redim(state::TableSms::capacity);
    sms.nbsms = static_cast<int>(out.messages.size());
    for (int i = 1; i <= sms.nbsms; ++i) {
        sms.textessms(i) = out.messages[static_cast<std::size_t>(i) - 1].text;
        sms.telsms(i) = out.messages[static_cast<std::size_t>(i) - 1].phone;
    }
}

} // namespace

RankingFields rankingFields(const std::string& line, bool individual)
{
    const principal::RankingLineFields read = principal::readRankingLine(line, individual);
    RankingFields f;
    // A rank "2" becomes " 2", while "100" is kept whole.
    f.rank = principal::alignedWhole(read.rank, 2);
    f.result = read.result;
    f.club1 = principal::blockRecord(read.firstBlock);
    f.name1 = nameCut(read.firstBlock);
    if (individual) {
        f.name2 = std::string(10, ' ');
    } else {
        f.club2 = principal::blockRecord(read.secondBlock);
        f.name2 = nameCut(read.secondBlock);
    }
    f.points = read.points;
    f.pair = right("00" + ltrim(read.pair), 2);
    // "NS" gives "N" and "EO" gives "E". A seat mark such as " N" begins with a blank, and
    // exportRanking then leaves the pair at 0.
    f.direction = read.direction.substr(0, 1);
    f.eastWest = read.direction.size() > 1 && read.direction[1] == 'O';
    f.section = read.section;
    return f;
}

std::string resultMessage(const RankingFields& fields, const std::string& name, int competitors)
{
    // The rank is compared as a number because its text is padded: " 1" must still read "ier".
    const std::string ordinal = fields.rank + (val(fields.rank) == 1 ? "ier" : "iem");
    return ordinal + " SUR" + platform::basic::str(competitors) + " * " + name + " * " + fields.result + " * "
        + fields.points + "PE";
}

RankingExport exportRanking(const ExportInput& in)
{
    RankingExport out;
    out.licenceLines.push_back(in.base + "::");
    out.rankingLines.push_back(in.base + "::");
    // In a Howell the count of competitors is doubled: a decalagens of 7 gives "SUR 14".
    const int m = in.howell ? 2 : 1;
    std::size_t licence = 0;
    for (const std::string& line : in.spoolLines) {
        // Tested first, so that nothing printed after the ranking is read, even a line that
        // happens to carry the section mark.
        if (principal::endsRanking(line))
            break;
        // Heading lines lack the section mark and are skipped. A team's full second line carries
        // it and becomes an entry of its own.
        if (!principal::isRankingLine(line))
            continue;
        const RankingFields f = rankingFields(line, in.individual);
        const int competitors = (f.eastWest ? in.decalageeo : in.decalagens) * m;
        addMessages(out, in, f, competitors);
        // The licences follow the printed players: two a line, one for an
        // individual.
        const std::string partner = in.individual ? std::string() : licenceAt(in.licences, licence + 1);
        out.licenceLines.push_back(licenceAt(in.licences, licence) + ":" + partner);
        // The cursor moves on even when a licence was missing, which keeps lines and licences in
        // step: the third line reads indexes 4 and 5 for a pair, index 2 for an individual.
        licence += in.individual ? 1 : 2;
        // Taken before the entry is pushed, so the first line gets 1, matching the numbering in
        // storeRankingList.
        const int k = static_cast<int>(out.classed.size()) + 1;
        // The sixth field joins section, direction and pair: section 1, "N" and "07" on the fourth
        // line end the record with ":1N07:4".
        out.rankingLines.push_back(f.name1 + ":" + f.name2 + ":3:" + f.result + ":" + f.points + ":" + f.section
                                   + f.direction + f.pair + ":" + std::to_string(k));
        ClassedPair classed;
        classed.section = static_cast<int>(val(f.section));
        const int pair = static_cast<int>(val(f.pair));
        if (f.direction == "N")
            classed.pair = pair;
        else if (f.direction == "E")
            classed.pair = -pair;
        out.classed.push_back(classed);
    }
    return out;
}

Status fichclassement()
{
    // An unreadable spool returns here, with the previous list and messages still in place.
    const platform::Result<std::string> spool = platform::files::readWholeFile(divers::spoolFileName);
    if (!spool)
        return spool.error();
    ExportInput in;
    in.spoolLines = divers::splitLines(spool.value());
    const auto& licences = state::demarrage.licencesclassement;
    // The source array counts from 1 while in.licences counts from 0; only the order matters to
    // exportRanking.
    for (long i = 1; i <= licences.upper(); ++i)
        in.licences.push_back(licences(i));
    in.mobile = lesfichiers::readMobilePhone;
    in.decalagens = state::fusion.decalagens;
    in.decalageeo = state::fusion.decalageeo;
    in.howell = state::fusion.typehowell == 1;
    in.individual = state::definitionsection.lettremouvement == "I";
    in.sections = state::fusion.nbsections;
    state::TableSms& sms = state::tablesms;
    // The files are named by the transfer base; the messages need none, so a
    // club whose Minitel code cannot name a file still gets its messages.
    const Status named = minitel::enteteminif();
    if (!named && sms.modesms != 1)
        return named;
    in.base = state::transfertminitel.basetransfert;
    const RankingExport out = exportRanking(in);
    // The list and messages are stored before the files are written, so a failed write still
    // leaves the new ones in shared state.
    storeRankingList(out);
    storeMessages(out);
    if (named) {
        // The files are written one after the other: if ".cla" fails, ".FFb" has already been
        // written.
        if (Status s = writeTransferFile(in.base + ".FFb", out.licenceLines); !s)
            return s;
        if (Status s = writeTransferFile(in.base + ".cla", out.rankingLines); !s)
            return s;
    }
    // Relies on the count just set by storeMessages. When there are messages modesms stays 1, and
    // a failed write above returns before this notice.
    if (sms.modesms == 1 && sms.nbsms == 0) {
        platform::ui::msgBox("PAS DE MESSAGE A TRANSMETTRE", platform::ui::msgbox::OkOnly);
        state::echangeprompt.ligneprompt = 0;
        sms.modesms = 0;
    }
    return {};
}

} // namespace frequence
