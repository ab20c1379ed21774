/*
 * Ranks the club's players by expert points over a chosen period and runs the screen that sets
 * this up. Answers go to the options file or to shared state, and recalcul records that the
 * accumulated totals no longer match them. An output key checks the period, opens the spool and
 * runs impriregularite, which accumulates again if needed and turns the totals into printed lines
 * through clubTotals, selectPlayers and rankingLines. The steps talk through the state globals, so
 * period and slot must be set before cumulpoints runs.
 */
#include "points/ranking/regularite.h"

#include "points/accumulation/cumulpoints.h"
#include "points/accumulation/pointsmodule.h"
#include "points/accumulation/reportperiod.h"

#include "core/common/sort.h"
#include "core/options/optionsfile.h"
#include "core/players/clubfile.h"
#include "core/players/playerstate.h"
#include "core/prompt/entrees.h"
#include "core/prompt/genemenu.h"
#include "core/prompt/promptloop.h"
#include "core/prompt/promptstate.h"
#include "core/reports/reportfailure.h"
#include "core/reports/spool.h"
#include "core/session/dates.h"
#include "core/session/sectionstate.h"
#include "core/session/sessionfiles.h"
#include "shell/startup.h"

#include "platform/basic/resets.h"
#include "platform/basic/clock.h"
#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace state {
Regularite regularite;
} // namespace state

namespace gestionpoints {

namespace {

namespace b = platform::basic;

// Stored in the start field in place of a date. rankingPeriod recognises it by exact comparison,
// so another spelling here would make options already saved with it read as a date.
constexpr char currentYear[] = "Anneecoura";
constexpr int mostPlayersToRank = 200;

std::string sep()
{
    return state::demarrage.separateur.empty() ? std::string(1, static_cast<char>(179)) : state::demarrage.separateur;
}

// Five columns in all, two blanks before the digit for 7; the row widths count on it.
std::string rankText(int i)
{
    return divers::rightAlign(std::to_string(i), 3) + b::cp1252("° ");
}

// The average column appears only with modesortie 0, where the key is the points total: 7 points
// in 2 tournaments give 3.5, aligned right in 6 columns.
std::string averageText(const RankedPlayer& p)
{
    const double average = p.tournaments > 0 ? static_cast<double>(p.key) / p.tournaments : 0;
    return divers::rightAlign(b::formatNumber(average, "####.0"), 6);
}

// The rank order of the selected players by a key, largest first; equal
// keys keep the order of the records.
template<typename Key>
std::vector<int> orderBy(const std::vector<RankedPlayer>& selected, Key key)
{
    const int n = static_cast<int>(selected.size());
    b::Array1<int> index(n);
    b::Array1<double> keys(n);
    for (int i = 1; i <= n; ++i) {
        index(i) = i;
        keys(i) = key(selected[static_cast<std::size_t>(i) - 1]);
    }
    // tri moves index along with the keys, so index ends up holding the starting positions in rank
    // order. Keys 10, 30, 20 give index 2, 3, 1, returned as the 0-based positions 1, 2, 0.
    divers::tri(n, keys, index);
    std::vector<int> order;
    for (int i = 1; i <= n; ++i)
        order.push_back(index(i) - 1);
    return order;
}

std::string totalRow(const RankedPlayer& p, int i, int modesortie)
{
    const bool alone = modesortie != 0;
    std::string row = sep() + (alone ? std::string(20, ' ') : std::string()) + rankText(i) + p.civilite + " "
        + divers::pageLine(p.name, alone ? 21 : 17);
    // With modesortie 2 the key is the tournament count, which the next column shows already, so
    // the points column stays blank.
    row += modesortie == 2 ? std::string(6, ' ') : divers::rightAlign(std::to_string(p.key), 6);
    row += divers::rightAlign(std::to_string(p.tournaments), 5) + divers::rightAlign(std::to_string(p.strength), 3);
    return row + (alone ? std::string(17, ' ') : std::string()) + sep();
}

// There is no closing border because totalRow, appended on the same line, opens with one. This
// half takes 39 columns (1+5+2+1+17+6+4+3) and the total half 41, which fills the width of 80.
std::string averageRow(const RankedPlayer& p, int i)
{
    return sep() + rankText(i) + p.civilite + " " + divers::pageLine(p.name, 17) + averageText(p)
        + divers::rightAlign(std::to_string(p.tournaments), 4) + divers::rightAlign(std::to_string(p.strength), 3);
}

void printLines(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        state::spool.ligneimpr = line;
        divers::imprligne();
    }
}

// The players of the club file with what the accumulation gave them.
std::vector<PlayerTotals> clubTotals()
{
    const state::ModulePoints& m = state::modulepoints;
    state::JoueurCourant& j = state::joueurcourant;
    std::vector<PlayerTotals> players;
    // The club file and the two accumulation arrays may differ in length; the smallest bounds the
    // loop so that neither array is read past its end.
    const int last = std::min<int>(state::fichierjoueurs.nbjoueurs,
                                   static_cast<int>(std::min(m.totaljoueur.upper(), m.colonnesjoueur.upper())));
    for (int record = 1; record <= last; ++record) {
        if (m.colonnesjoueur(record) <= 0)
            continue;
        j.numjoueur = record;
        lesfichiers::litjoueur();
        PlayerTotals p;
        p.record = record;
        p.total = m.totaljoueur(record);
        p.tournaments = m.colonnesjoueur(record);
        p.civilite = b::left(j.civilite + "  ", 2);
        p.name = j.nomjoueur;
        // The strength is the code of the first character. The unsigned cast keeps codes above 127
        // positive where char is signed; otherwise they would fall below the range tested in
        // selectPlayers. An empty field counts as 0.
        p.strength = j.ivjoueur.empty() ? 0 : static_cast<unsigned char>(j.ivjoueur[0]);
        players.push_back(p);
    }
    return players;
}

// The cell and year of a date, as the session files place it.
void placeDate(const std::string& date, int& cell, int* year)
{
    // calculdate works on the shared session dates, so the date given here replaces the current
    // one and is not put back afterwards.
    state::DatesSeance& dates = state::datesseance;
    dates.dateseance = date;
    dates.doublepas = 1;
    divers::calculdate();
    cell = dates.posseance;
    if (year != nullptr)
        *year = dates.annee;
}

std::string slotHelp()
{
    if (state::modulepoints.tousjours == 1)
        return " TOUS LES JOURS ";
    return " " + divers::slotName(state::regularite.seanceregularite) + " ";
}

// A count as the screen shows it: blank while never written.
std::string countText(const options::Field& field)
{
    const std::optional<int> count = options::readCount(field);
    return count ? std::to_string(*count) : std::string();
}

// The ranking's two counts; never written, they hide nobody: every player
// is ranked and one tournament is enough.
int playersToRank()
{
    // The largest int never ends the loop in rankingLines, which then stops at the last player or
    // the first zero key.
    return options::readCount(options::field::nbaclasser).value_or(std::numeric_limits<int>::max());
}

int minimumParticipation()
{
    return std::max(options::readCount(options::field::participationmin).value_or(1), 1);
}

void buildScreen()
{
    const RankingPeriod period = rankingPeriod(options::readText(options::field::rankingStart),
                                               options::readText(options::field::rankingEnd), b::dateText());
    divers::fillPromptTable(
        {"ANNEE COURANTE/DEBUT/FIN:A/D/F:0:",
         std::string("CHOIX JOUR (T POUR TOUS):+/-/T:1:") + (state::modulepoints.tousjours == 1 ? "T" : ""),
         b::cp1252("NB DE JOUEURS à CLASSER:1-200:4:") + countText(options::field::nbaclasser),
         "PARTICIPATION MINIMUM::4:" + countText(options::field::participationmin),
         "PLAGE DES SERIES A TRAITER::3:" + state::modulepoints.plageseries,
         b::cp1252("RECAP.INDIVIDUEL:N° de Club + I/E:4:"), "SORTIE(TOTAL SEUL,PARTI.):T/P + I/E:1:"},
        " " + period.start + " AU " + period.end + " ", slotHelp(), state::echangeprompt.ligneprompt);
}

// Every entry into the screen starts from the options file.
void enterScreen()
{
    state::ModulePoints& m = state::modulepoints;
    state::spool.largeurpage = 80;
    m.modecomptage = 1;
    m.joueurdetail = 0;
    m.plageseries = b::cp1252("1à4");
    perioderegularite();
    state::seance.numseance = state::regularite.seanceregularite;
    buildScreen();
}

// The spool opened for the answer, written by `write`, then shown or printed.
void output(const std::function<void()>& write)
{
    state::spool.largeurpage = 80;
    // When the spool cannot be opened, write never runs: nothing is accumulated and recalcul keeps
    // its value for the next attempt.
    if (platform::Status s = divers::ouvreaffich(); !s) {
        divers::reportFailure("IMPRESSION IMPOSSIBLE", s.error());
        return;
    }
    write();
    divers::sortie();
}

bool outputKey(const state::PromptExchange& x)
{
    return x.lettre == "E" || x.lettre == "I" || x.touche == 13;
}

// A ranking or a recap runs over a whole period only: otherwise the
// director is told which dates to type, and nothing is printed.
bool periodReady()
{
    perioderegularite();
    if (periodIsWhole()) {
        return true;
    }
    platform::ui::msgBox(b::cp1252("Entrez les dates de DEBUT et de FIN du classement, la fin après le début, "
                                   "à la ligne ANNEE COURANTE/DEBUT/FIN")
                             .str(),
                         platform::ui::msgbox::Exclamation);
    return false;
}

std::string monthsNotHeldText(const std::vector<std::string>& months)
{
    std::string text = "MOIS QUI NE SONT PLUS DANS LES FICHIERS DE POINTS :";
    for (const std::string& month : months) {
        text += " " + month;
    }
    return text + state::demarrage.crlf + "LEURS POINTS NE SONT PAS COMPTES";
}

// The date picked is stored even when it is the date the chooser opened on;
// only a chooser left by Echap leaves the field as it was.
void chooseDate(const options::Field& field)
{
    genemenuForm().show();
    state::datesseance.dateabandonnee = 0;
    entrees::choixdate();
    if (state::datesseance.dateabandonnee != 1)
        options::tellUnsaved(options::writeText(field, state::datesseance.dateseance));
}

// The count stored when the director came onto line 3.
divers::ValueOnArrival<std::optional<int>> countOnArrival;
[[maybe_unused]] const bool countOnArrivalEnrolled
    = platform::basic::enrolGlobal(countOnArrival, "points/ranking/regularite.cpp countOnArrival");

// Line 3, stored key after key: cleared, the count is never written again
// (every player is ranked); a count outside 1 to 200 is refused, the count
// stored when the director came onto the line is stored back, and false
// asks for the screen to be shown again with it.
bool countAnswer(const state::PromptExchange& x)
{
    const options::Field& field = options::field::nbaclasser;
    // This must come before any write. With 50 stored, typing 250 stores 2, then 25; the third
    // digit is refused and brings back 50, not 25.
    countOnArrival.note(options::readCount(field));
    if (x.reponse.empty()) {
        options::tellUnsaved(options::writeCount(field, std::nullopt));
        return true;
    }
    const int count = static_cast<int>(x.valeurnum);
    // The last test refuses a number with decimals, which the cast would cut: 12.5 gives 12, and
    // the two differ.
    if (x.valeurnum >= 1 && x.valeurnum <= mostPlayersToRank && count == x.valeurnum) {
        options::tellUnsaved(options::writeCount(field, count));
        return true;
    }
    options::tellUnsaved(options::writeCount(field, countOnArrival.value()));
    divers::refuseAnswer(b::cp1252("NB DE JOUEURS à CLASSER : DE 1 A 200").str(), platform::ui::msgbox::Exclamation);
    return false;
}

} // namespace

RankingPeriod rankingPeriod(const std::string& startField, const std::string& endField, const std::string& today)
{
    // The end field is ignored in this case, so an end date chosen after A has no effect until a
    // start date is stored too. Today as 15/03/2024 gives the start 15/03/2023; 29/02/2024 gives
    // 29/02/2023, which perioderegularite passes through dateWithinMonth before use.
    if (b::rtrim(startField) == currentYear) {
        const int year = static_cast<int>(b::val(b::mid(today, 7, 4)));
        return {b::left(today, 6) + std::to_string(year - 1), today};
    }
    return {startField, endField};
}

std::vector<RankedPlayer> selectPlayers(const std::vector<PlayerTotals>& players, int low, int high, int minimum,
                                        int modesortie)
{
    std::vector<RankedPlayer> selected;
    const int least = std::max(minimum, 1);
    for (const PlayerTotals& p : players) {
        if (p.strength < low || p.strength > high || p.tournaments < least)
            continue;
        RankedPlayer r;
        r.record = p.record;
        // 120 points in 4 tournaments give the key 120, or 4 with modesortie 2.
        r.key = modesortie == 2 ? p.tournaments : p.total;
        r.tournaments = p.tournaments;
        r.civilite = p.civilite;
        r.name = p.name;
        r.strength = p.strength;
        selected.push_back(r);
    }
    return selected;
}

std::vector<std::string> rankingLines(const std::vector<RankedPlayer>& selected, int modesortie, int count,
                                      const std::string& first, const std::string& last)
{
    const divers::BoxLayout box{80, 0, 0, 0};
    std::vector<std::string> lines;
    lines.push_back(divers::boxLine(1, box));
    lines.push_back(sep() + divers::pageLine("                   CLASSEMENT    du  " + first + "  au  " + last, 78)
                    + sep());
    lines.push_back(divers::boxLine(2, box));
    if (modesortie == 0)
        lines.push_back(sep() + "  MOYENNE DES POINTS D'EXPERT   NbS IV" + sep() + "  TOTAL DES POINTS D'EXPERT      "
                        + "NbS IV" + sep());
    else
        lines.push_back(sep() + std::string(30, ' ') + "NOMS                PE   NbS IV" + std::string(17, ' ')
                        + sep());
    lines.push_back(divers::boxLine(2, box));
    // The two orders are independent, so one printed line can show two different players. With A
    // at 100 points in 10 tournaments and B at 60 in 3, the first line has B on the left (average
    // 20) and A on the right.
    const std::vector<int> byKey = orderBy(selected, [](const RankedPlayer& p) { return p.key; });
    const std::vector<int> byAverage = orderBy(selected, [](const RankedPlayer& p) {
        return p.tournaments > 0 ? static_cast<double>(p.key) / p.tournaments : 0.0;
    });
    for (int i = 1; i <= count && i <= static_cast<int>(selected.size()); ++i) {
        const RankedPlayer& ranked = selected[static_cast<std::size_t>(byKey[static_cast<std::size_t>(i) - 1])];
        // Keys come in descending order, so nobody after a zero has a positive one. A zero total
        // also means a zero average, which lets both columns end on the same row.
        if (ranked.key == 0)
            break;
        std::string row;
        if (modesortie == 0)
            row = averageRow(selected[static_cast<std::size_t>(byAverage[static_cast<std::size_t>(i) - 1])], i);
        lines.push_back(row + totalRow(ranked, i, modesortie));
    }
    lines.push_back(divers::boxLine(3, box));
    return lines;
}

void perioderegularite()
{
    state::ModulePoints& m = state::modulepoints;
    const RankingPeriod period = rankingPeriod(options::readText(options::field::rankingStart),
                                               options::readText(options::field::rankingEnd), b::dateText());
    const std::string start = dateWithinMonth(period.start);
    const std::string end = dateWithinMonth(period.end);
    placeDate(start, m.celluledebut, &m.anneedebut);
    placeDate(end, m.cellulefin, nullptr);
    const divers::DateCell last = divers::cellOfDate(end, 1);
    // An empty key marks a date that cannot be used, and periodIsWhole then refuses the period
    // whatever cells were set above.
    m.periodFrom = divers::cellOfDate(start, 1).usable ? dateKey(start) : std::string();
    m.periodTo = last.usable ? dateKey(end) : std::string();
    if (!m.periodFrom.empty() && last.usable) {
        m.cellulefin = lastWalkPosition(m.anneedebut, last.year, m.cellulefin);
    }
}

int lastWalkPosition(int firstYear, int lastYear, int lastCell)
{
    // The walk counts one year every half row from the half of the first
    // year's parity; the last cell lies in the half of its own year.
    constexpr int halfRow = lesfichiers::sessionRowBytes;
    const int evenStart = firstYear % 2 == 0 ? 1 : 0;
    // The years and evenStart give the last year's half, counted from the start of the first row;
    // subtracting the half lastCell already lies in leaves the halves to add. From 2022 to 2023
    // that is 1 + 1 - 0 = 2, one row further; from 2021 to 2022 it is 1 + 0 - 1 = 0, no move.
    const int halves = lastYear - firstYear + evenStart - (lastCell - 1) / halfRow;
    return halves >= 2 ? lastCell + halves / 2 * 2 * halfRow : lastCell;
}

bool periodIsWhole()
{
    const state::ModulePoints& m = state::modulepoints;
    // The keys are compared as text, so dateKey must return keys that sort in date order. Equal
    // keys, a period of one day, are accepted.
    return !m.periodFrom.empty() && !m.periodTo.empty() && m.periodFrom <= m.periodTo;
}

void impriregularite()
{
    state::ModulePoints& m = state::modulepoints;
    state::Regularite& r = state::regularite;
    bornesseries();
    // Earlier totals are reused when only the player count, the minimum participation or the
    // series range has changed, since those are applied below to finished totals.
    if (r.recalcul == 1) {
        r.recalcul = 0;
        perioderegularite();
        state::seance.numseance = r.seanceregularite;
        m.modecomptage = 1;
        cumulpoints();
    }
    formatperiode();
    if (!m.monthsNotHeld.empty()) {
        platform::ui::msgBox(monthsNotHeldText(m.monthsNotHeld), platform::ui::msgbox::Exclamation);
    }
    // The minimum participation counts only when both rankings are printed; the other two modes
    // take everyone with at least one tournament.
    const int wanted = r.modesortie != 0 ? 1 : minimumParticipation();
    const std::vector<RankedPlayer> selected
        = selectPlayers(clubTotals(), m.seriebasse, m.seriehaute, wanted, r.modesortie);
    printLines(rankingLines(selected, r.modesortie, playersToRank(), m.datepremiere, m.datedernier));
    // Back to both rankings, so that T or P holds for one print.
    r.modesortie = 0;
}

void regularite()
{
    state::PromptExchange& x = state::echangeprompt;
    state::ModulePoints& m = state::modulepoints;
    state::Regularite& r = state::regularite;
    r.recalcul = 1;
    x.ligneprompt = 7;
    bool rebuild = true;
    for (;;) {
        if (!divers::askPrompt(rebuild, enterScreen)) {
            rebuild = true;
            continue;
        }
        rebuild = false;
        if (x.touche == platform::ui::key::Escape) {
            // A recap number typed without printing belongs to this screen:
            // the next federation sheet must not print it.
            m.joueurdetail = 0;
            r.recalcul = 0;
            x.ligneprompt = 6;
            return;
        }
        switch (x.ligneprompt) {
        case 1:
            if (x.lettre == "A" || x.lettre == "D" || x.lettre == "F") {
                r.recalcul = 1;
                if (x.lettre == "A")
                    options::tellUnsaved(options::writeText(options::field::rankingStart, currentYear));
                else
                    chooseDate(x.lettre == "D" ? options::field::rankingStart : options::field::rankingEnd);
                rebuild = true;
            }
            break;
        case 2:
            if (x.lettre == "T") {
                m.tousjours = 1;
            } else {
                // An answer other than T returns to a single slot. The slots wrap around: + on 14
                // gives 1, and - on 1 gives 14.
                m.tousjours = 0;
                if (x.lettre == "+")
                    r.seanceregularite = r.seanceregularite >= 14 ? 1 : r.seanceregularite + 1;
                else if (x.lettre == "-")
                    r.seanceregularite = r.seanceregularite <= 1 ? 14 : r.seanceregularite - 1;
            }
            r.recalcul = 1;
            x.ligneprompt = 2;
            rebuild = true;
            break;
        case 3:
            if (!countAnswer(x)) {
                rebuild = true;
            }
            break;
        case 4:
            // recalcul is left alone because selectPlayers applies the minimum after the
            // accumulation.
            options::tellUnsaved(options::writeCount(
                options::field::participationmin,
                x.reponse.empty() ? std::nullopt : std::optional<int>(static_cast<int>(x.valeurnum))));
            break;
        case 5:
            if (!b::trim(x.reponse).empty())
                m.plageseries = x.reponse;
            break;
        case 6:
            m.joueurdetail = static_cast<int>(x.valeurnum);
            // The recap calls cumulpoints with joueurdetail set, so the next ranking accumulates
            // again rather than reuse the totals it leaves.
            r.recalcul = 1;
            if (outputKey(x) && m.joueurdetail >= 1 && periodReady()) {
                output([] { cumulpoints(); });
                x.ligneprompt = 6;
                rebuild = true;
            }
            break;
        case 7:
            m.joueurdetail = 0;
            if (x.lettre == "T" || x.lettre == "P")
                r.modesortie = x.lettre == "T" ? 1 : 2;
            if (outputKey(x) && periodReady()) {
                output(impriregularite);
                x.ligneprompt = 7;
                rebuild = true;
            }
            break;
        default:
            break;
        }
    }
}

} // namespace gestionpoints
