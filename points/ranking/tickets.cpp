/*
 * Builds the month's gift tickets from accumulated points and sends them to the spool. The prompt
 * loop lets the director move the year and month held in shared state, then opens the spool and
 * starts the print run. That run accumulates first, because the tickets are read from the totals,
 * points and day bits in modulepoints. The table is then laid out as plain text lines, with marker
 * words for page ends that are turned into spool commands on output. The spool must be open before
 * the print run and is closed by the screen loop.
 */
#include "points/ranking/tickets.h"

#include "points/accumulation/cumulpoints.h"
#include "points/accumulation/pointsmodule.h"
#include "registration/sheetrules.h"

#include "core/options/optionsfile.h"
#include "core/players/clubfile.h"
#include "core/players/playerstate.h"
#include "core/prompt/promptloop.h"
#include "core/prompt/promptstate.h"
#include "core/reports/reportfailure.h"
#include "core/reports/spool.h"
#include "core/session/dates.h"
#include "core/session/sectionstate.h"
#include "shell/startup.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"

#include <algorithm>
#include <cstdio>

namespace gestionpoints {

namespace {

namespace b = platform::basic;

// Five places of 16 columns fill the 80 columns given to the box lines and to the spool, so these
// widths change together.
constexpr std::size_t placesPerBlock = 5;
constexpr int blocksPerPage = 5;
constexpr int placeWidth = 16;

// One place of a line: its text on 15 columns after the separator, the
// fifth place closed by the separator.
std::string place(const std::string& sep, const std::string& text, std::size_t index)
{
    // With a one-column separator, places 1 to 4 are 1 + 15 columns and the fifth is 1 + 14 + 1,
    // so all five stay 16 wide.
    const bool lastPlace = index + 1 == placesPerBlock;
    return sep + divers::pageLine(text, placeWidth - 1 - (lastPlace ? 1 : 0)) + (lastPlace ? sep : std::string());
}

// Zero gives six blanks rather than a digit, keeping the column width while a day without points
// looks empty.
std::string valueText(int value)
{
    return value == 0 ? std::string(6, ' ') : divers::rightAlign(std::to_string(value), 6);
}

std::vector<Ticket> monthTickets()
{
    const state::ModulePoints& m = state::modulepoints;
    const state::FichierJoueurs& f = state::fichierjoueurs;
    state::JoueurCourant& j = state::joueurcourant;
    std::vector<Ticket> tickets;
    // Tickets follow the order of indexalpha. Both bounds are tested because the player count and
    // the index size are held separately.
    for (int k = 1; k <= f.nbjoueurs && k <= f.indexalpha.upper(); ++k) {
        const int record = f.indexalpha(k);
        // An index entry outside the totals is passed over, as is a player whose total is zero or
        // less, so no empty ticket is made.
        if (record < 1 || record > m.totaljoueur.upper() || m.totaljoueur(record) <= 0)
            continue;
        // The record number goes in before the read, and the name is taken from the same shared
        // current player after it. The last player read stays current when the loop ends.
        j.numjoueur = record;
        lesfichiers::litjoueur();
        Ticket t;
        t.name = j.nomjoueur;
        const bool inPointx = static_cast<std::size_t>(record) < m.pointx.size();
        for (int day = 1; day <= 7; ++day) {
            // Bit day - 1 tells whether the day counts: a mask of 5 (binary 101) keeps days 1 and
            // 3 and leaves the other five at 0.
            const bool played = (m.colonnesjoueur(record) >> (day - 1)) & 1;
            t.rows[static_cast<std::size_t>(day) - 1]
                = played && inPointx ? m.pointx[static_cast<std::size_t>(record)][static_cast<std::size_t>(day)] : 0;
        }
        // The total is taken as accumulated, not added up from the seven days above.
        t.rows[7] = m.totaljoueur(record);
        tickets.push_back(t);
    }
    return tickets;
}

TicketHeading heading()
{
    TicketHeading h;
    h.clubName = options::readText(options::field::nomclub);
    // The month the tickets are for, not the day they are printed.
    h.monthYear = ticketMonth(state::datesseance.mois, state::modulepoints.anneedebut);
    // Days 1 to 7 take the odd slots 1, 3, 5 up to 13 for their names.
    for (int day = 1; day <= 7; ++day)
        h.dayNames[static_cast<std::size_t>(day) - 1] = divers::slotName(2 * day - 1);
    h.separateur = state::demarrage.separateur;
    return h;
}

std::string title()
{
    return " " + inscriptionm::monthName(state::datesseance.mois) + " " + b::str(state::modulepoints.anneedebut) + " ";
}

void buildScreen()
{
    // The order of these lines is what ticketscadeaux tests as ligneprompt 1 to 4. Passing the
    // current line back in keeps the director's place when the screen is rebuilt.
    divers::fillPromptTable(
        {"ANNEE:+/-:0:", b::cp1252("MOIS à EDITER:+/-:0:"), b::cp1252("TOURNOI à SUPPRIMER:O/N:1:N"), "SORTIE:E/I:1:"},
        title(), "", state::echangeprompt.ligneprompt);
}

} // namespace

bool askLeaveOutOfGifts(const std::string& date)
{
    const std::string& crlf = state::demarrage.crlf;
    const std::string text = date + "   A SUPPRIMER DES POINTS CADEAUX" + crlf + crlf + std::string(40, ' ') + "O/N";
    return platform::ui::msgBox(text, platform::ui::msgbox::YesNo | platform::ui::msgbox::Question)
        == platform::ui::answer::Yes;
}

std::vector<std::string> ticketBlock(const std::vector<Ticket>& tickets, const TicketHeading& h)
{
    const std::string& sep = h.separateur;
    std::vector<std::string> lines(11);
    for (std::size_t i = 0; i < placesPerBlock; ++i) {
        const bool used = i < tickets.size();
        // A space and 13 letters make 14 columns, just what the narrower fifth place holds. The
        // club line comes to the same: 1 + 8 + 1 + 4.
        lines[0] += place(sep, used ? " " + b::left(tickets[i].name, 13) : std::string(), i);
        lines[2] += place(sep, used ? " " + divers::pageLine(h.clubName, 8) + " " + h.monthYear : std::string(), i);
        for (std::size_t k = 0; k < 8; ++k) {
            const std::string label = k == 7 ? "TOT" : b::left(h.dayNames[k], 3);
            lines[3 + k] += place(
                sep, used ? " " + divers::pageLine(label, 3) + valueText(tickets[i].rows[k]) : std::string(), i);
        }
    }
    // The box line spans the whole width, so it is set once, outside the loop over places.
    lines[1] = divers::boxLine(2, divers::BoxLayout{80, 0, 0, 0});
    return lines;
}

std::vector<std::string> ticketTable(const std::vector<Ticket>& tickets, const TicketHeading& h, bool printer)
{
    const divers::BoxLayout box{80, 0, 0, 0};
    std::vector<std::string> lines{divers::boxLine(1, box)};
    // Rounded up: 11 tickets give (11 + 4) / 5 = 3 blocks, the last with one ticket. No tickets
    // give no block, and the table is just its top and bottom lines and the end line.
    const int blocks = static_cast<int>((tickets.size() + placesPerBlock - 1) / placesPerBlock);
    bool pageClosed = false;
    for (int n = 1; n <= blocks; ++n) {
        // A new top line is drawn when another block follows a closed page, so a full last page is
        // not followed by an empty box.
        if (pageClosed)
            lines.push_back(divers::boxLine(1, box));
        const auto first = tickets.begin() + static_cast<std::ptrdiff_t>((n - 1) * placesPerBlock);
        const auto last
            = tickets.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(n * placesPerBlock, tickets.size()));
        for (const std::string& line : ticketBlock(std::vector<Ticket>(first, last), h))
            lines.push_back(line);
        pageClosed = n % blocksPerPage == 0;
        if (pageClosed) {
            lines.push_back(divers::boxLine(3, box));
            // With exactly 25 tickets the fifth block is also the last: it gets "enddoc" here, and
            // the closing step after the loop is skipped.
            lines.push_back(printer ? (n == blocks ? "enddoc" : "newpage") : std::string());
        } else {
            lines.push_back(divers::boxLine(2, box));
        }
    }
    if (!pageClosed) {
        lines.push_back(divers::boxLine(3, box));
        lines.push_back(printer ? "enddoc" : std::string());
    }
    return lines;
}

std::string ticketMonth(int month, int year)
{
    char text[8];
    // Adding 100 before the second remainder keeps a negative year at two digits: -1 gives 99.
    std::snprintf(text, sizeof text, "%02d%02d", month % 100, ((year % 100) + 100) % 100);
    return text;
}

int nextMonth(int month, const std::string& key)
{
    if (key == "+")
        return month >= 12 ? 1 : month + 1;
    if (key == "-")
        return month <= 1 ? 12 : month - 1;
    return month;
}

void impritickets()
{
    state::ModulePoints& m = state::modulepoints;
    state::spool.largeurpage = 80;
    m.compteur = 1;
    m.celluledebut = 0;
    m.cellulefin = 0;
    m.modecomptage = 0;
    m.modecolonnes = 0;
    m.tousjours = 1;
    // The accumulation must come before monthTickets, which reads its results. The question is
    // handed over as a callback taking a tournament's date.
    cumulpoints(askLeaveOutOfGifts);
    const bool printer = state::spool.destination == "impri";
    for (const std::string& line : ticketTable(monthTickets(), heading(), printer)) {
        // The marker words are commands for the spool and are not printed as text; other lines go
        // out through ligneimpr.
        if (line == "newpage" || line == "enddoc") {
            divers::spoolPrint(line);
            divers::sautligne();
        } else {
            state::spool.ligneimpr = line;
            divers::imprligne();
        }
    }
    // The modes are put back after the run, so a choice to leave tournaments out covers one
    // printing.
    state::seance.numseance = 0;
    state::spool.modetickets = 0;
    m.suppcadeaux = 0;
}

void ticketscadeaux()
{
    state::PromptExchange& x = state::echangeprompt;
    state::ModulePoints& m = state::modulepoints;
    bool rebuild = true;
    for (;;) {
        if (!divers::askPrompt(rebuild, buildScreen)) {
            rebuild = true;
            continue;
        }
        rebuild = false;
        if (x.touche == platform::ui::key::Escape) {
            x.ligneprompt = 5;
            return;
        }
        const bool step = x.lettre == "+" || x.lettre == "-";
        if (x.ligneprompt == 1 && step) {
            // Only the shared year or month moves here; the rebuild then shows it in the title,
            // which is made from both.
            m.anneedebut += x.lettre == "+" ? 1 : -1;
            rebuild = true;
        } else if (x.ligneprompt == 2 && step) {
            state::datesseance.mois = nextMonth(state::datesseance.mois, x.lettre);
            rebuild = true;
        } else if (x.ligneprompt == 3 && x.lettre == "O") {
            m.suppcadeaux = 1;
        } else if (x.ligneprompt == 4 && x.touche >= 1) {
            state::spool.largeurpage = 80;
            // If the spool cannot be opened, the failure is told and the loop goes on with no
            // accumulation and modetickets untouched.
            if (platform::Status s = divers::ouvreaffich(); !s) {
                divers::reportFailure("IMPRESSION IMPOSSIBLE", s.error());
                continue;
            }
            m.colonnesjoueur.redim(m.colonnesjoueur.upper());
            // Set for the length of the run; impritickets clears it before the spool is closed by
            // sortie.
            state::spool.modetickets = 1;
            impritickets();
            divers::sortie();
            x.ligneprompt = 4;
            rebuild = true;
        }
    }
}

} // namespace gestionpoints
