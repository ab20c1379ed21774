#include "registration/registrationlist.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "core/players/clubfile.h"
#include "core/players/playerstate.h"
#include "core/reports/spool.h"
#include "core/session/dates.h"
#include "core/session/sectionstate.h"
#include "registration/registrationtables.h"

#include <algorithm>

using namespace platform::basic::literals;

namespace inscriptionm {

namespace {

// Slots of the first seat of the last table listed.
constexpr int lastFirstSlot = 160;

std::string fitted(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

// "NS  " or "  EO  " side of a line: name, [value], licence.
std::string seatText(int record, ListedValue value, const std::function<ListedPlayer(int)>& player)
{
    ListedPlayer shown{std::string(19, ' '), std::string(7, ' '), 0};
    int number = 0;
    if (record >= 1) {
        shown = player(record);
        number = value == ListedValue::ClubNumber ? record : shown.strengthCode;
    }
    return fitted(shown.name, 19) + "[" + platform::basic::formatNumber(number, "0000") + "] "
        + fitted(shown.licence, 7);
}

int slotValue(const platform::basic::Array1<int>& inscrits, int slot)
{
    return slot <= inscrits.upper() ? inscrits(slot) : 0;
}

} // namespace

std::vector<std::string> registrationListLines(const RegistrationListHeading& heading,
                                               const platform::basic::Array1<int>& inscrits, ListedValue value,
                                               const std::function<ListedPlayer(int record)>& player)
{
    const std::string round = heading.round > 0 ? "      Tour N° "_cp1252 + std::to_string(heading.round) : "";
    std::vector<std::string> lines{
        heading.date + "  " + heading.slotName + "  " + "SECTION : " + heading.section + round, ""};
    for (int t = 1; t <= lastFirstSlot; t += 4) {
        if (slotValue(inscrits, t) == 0 && slotValue(inscrits, t + 2) == 0) {
            break;
        }
        const std::string table = platform::basic::formatNumber((t + 3) / 4, "00 ");
        for (int pair = 0; pair <= 1; ++pair) {
            lines.push_back(table + "NS  " + seatText(slotValue(inscrits, t + pair), value, player) + "  EO  "
                            + seatText(slotValue(inscrits, t + 2 + pair), value, player));
        }
        lines.emplace_back();
    }
    return lines;
}

std::string sessionSlotName()
{
    const state::DatesSeance& dates = state::datesseance;
    const int slot = state::seance.numseance;
    if (slot < 0 || slot > dates.nomsseance.upper()) {
        return {};
    }
    return dates.nomsseance(slot);
}

void imprinscrits(int& flag)
{
    const RegistrationListHeading heading{state::datesseance.dateseance, sessionSlotName(),
                                          state::definitionsection.section, state::tableinscrits.tourmarathon};
    const auto player = [](int record) {
        state::JoueurCourant& j = state::joueurcourant;
        j.numjoueur = record;
        lesfichiers::litjoueur();
        return ListedPlayer{j.nomjoueur, j.numlicence,
                            j.ivjoueur.empty() ? 0 : static_cast<unsigned char>(j.ivjoueur[0])};
    };
    const ListedValue value = flag == 1 ? ListedValue::StrengthIndex : ListedValue::ClubNumber;
    state::Spool& spool = state::spool;
    for (const std::string& line : registrationListLines(heading, state::tableinscrits.inscrits, value, player)) {
        if (line.empty()) {
            divers::lignevide();
        } else {
            spool.ligneimpr = line;
            divers::imprligne();
        }
    }
    spool.ligneimpr = "enddoc";
    divers::imprligne();
}

} // namespace inscriptionm
