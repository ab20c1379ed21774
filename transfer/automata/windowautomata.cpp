/*
 * Builds the automaton for an automatic mode of the Minitel window, gathering its codes, lines or
 * messages beforehand. The transfer builder reads its file, then combines the shared state with
 * the stored options; the login and message builders take the connection settings and pass them
 * through requireSettings first. When a check or the file read fails, the error is returned and no
 * automaton is made. isDirectLoginNumber builds nothing and only compares a typed number with the
 * configured code.
 */
#include "transfer/automata/windowautomata.h"

#include "transfer/automata/qeluautomata.h"
#include "transfer/automata/transferautomaton.h"
#include "transfer/results/creeminif.h"

#include "core/options/optionfields.h"
#include "core/options/optionsfile.h"
#include "core/reports/transferbase.h"
#include "core/session/dates.h"
#include "core/session/sectionstate.h"
#include "scoring/output/rankingexport.h"

#include "platform/basic/strings.h"
#include "platform/files/fileops.h"

namespace minitel::automata {

namespace {

// A setting the road in use cannot go without, by its name in the file.
struct Needed
{
    const char* name;
    // A reference, not a copy: the string must outlive the list, as the members of the caller's
    // settings do.
    const std::string& value;
};

// The first of `needed` left empty, named; success when all are set.
platform::Status requireSettings(std::initializer_list<Needed> needed)
{
    for (const Needed& setting : needed) {
        // A value of blanks alone counts as missing. Only the first missing name is reported, in
        // the order of the list.
        if (platform::basic::trim(setting.value).empty())
            return platform::makeError(platform::Error::Code::BadFormat,
                                       std::string("PARAMETRE ") + setting.name + " ABSENT DE "
                                           + std::string(transfer::connectionSettingsFile));
    }
    return platform::Status::success();
}

} // namespace

platform::Result<std::unique_ptr<Automaton>> transferFromSession()
{
    const platform::Result<std::string> image = platform::files::readWholeFile(fichierminif);
    if (!image)
        return image.error();
    const state::TransfertMinitel& t = state::transfertminitel;
    TransferCodes codes;
    codes.type = t.typetransfertminitel;
    codes.codearbitre = options::readText(options::field::codearbitre);
    codes.motdepasse = options::readText(options::field::motdepassetransfert);
    codes.codeminitel = t.codeminitel;
    codes.lettreseance = t.lettreseance;
    codes.dateseance = state::datesseance.dateseance;
    codes.lettremouvement = state::definitionsection.lettremouvement;
    // The file's blocks decide what is sent: a team event's EOT lines and
    // the kind "A" make the count of its lines differ from the sections'.
    std::vector<std::string> lines = minifBlockLines(image.value());
    // Counted before lines is moved below. If 3 of the file's 5 lines end with the mark, the count
    // is 3 and the automaton's total is also 3.
    const int count = static_cast<int>(lines.size());
    return std::unique_ptr<Automaton>(std::make_unique<TransferAutomaton>(std::move(codes), std::move(lines), count));
}

bool isDirectLoginNumber(const std::string& number, const transfer::ConnectionSettings& settings)
{
    const std::string code = platform::basic::trim(settings.qeluCode);
    // Without the empty test, a blank answer would match a blank setting. Case and outer blanks
    // are ignored, so " ab1" matches "AB1".
    return !code.empty() && platform::basic::ucase(platform::basic::trim(number)) == platform::basic::ucase(code);
}

platform::Result<std::unique_ptr<Automaton>> directLoginFrom(const transfer::ConnectionSettings& settings)
{
    if (platform::Status set
        = requireSettings({{"qelu_adresse", settings.qeluAdresse}, {"qelu_motdepasse", settings.qeluMotdepasse}});
        !set)
        return set.error();
    return std::unique_ptr<Automaton>(std::make_unique<DirectLogin>(settings.qeluAdresse, settings.qeluMotdepasse));
}

platform::Result<std::unique_ptr<Automaton>> smsFromSession(const transfer::ConnectionSettings& settings)
{
    if (platform::Status set = requireSettings({{"sms_compte", settings.smsCompte}}); !set)
        return set.error();
    const state::TableSms& table = state::tablesms;
    std::vector<Sms> messages;
    // The table is numbered from 1, and capacity bounds the loop even if nbsms is larger. With
    // nbsms at 0 the automaton gets an empty list.
    for (int i = 1; i <= table.nbsms && i <= state::TableSms::capacity; ++i)
        messages.push_back({table.telsms(i), table.textessms(i)});
    return std::unique_ptr<Automaton>(std::make_unique<SmsSending>(settings.smsCompte, std::move(messages)));
}

} // namespace minitel::automata
