#pragma once

#include <array>
#include <string>
#include <vector>

// The gift tickets of a month: one small ticket per player who scored expert
// points in it, with his points on each weekday and his total, five tickets
// across a line and five rows of tickets a page.
namespace gestionpoints {

// One player's ticket.
struct Ticket
{
    std::string name;
    std::array<int, 8> rows{}; // rows[k - 1]: weekday k (1 Monday .. 7 Sunday), rows[7] the total
};

// What every ticket of the table shows besides the player.
struct TicketHeading
{
    std::string clubName;                // the first 8 characters are shown
    std::string monthYear;               // "mmyy"
    std::array<std::string, 7> dayNames; // three letters shown
    std::string separateur;
};

// The lines of one block of up to five tickets: names, a middle box line,
// the club line and the eight rows (empty places blank).
std::vector<std::string> ticketBlock(const std::vector<Ticket>& tickets, const TicketHeading& heading);

// The whole table: the blocks between box lines, "newpage" (printer) or a
// blank line (screen) after every fifth block, "enddoc" once at the end on
// the printer.
std::vector<std::string> ticketTable(const std::vector<Ticket>& tickets, const TicketHeading& heading, bool printer);

// The month of a ticket's club line: the month and the last two digits of
// the year, "0324" for March 2024.
std::string ticketMonth(int month, int year);

// The month after a "+" or "-": 12 follows 1 backwards and 1 follows 12;
// the year is not changed.
int nextMonth(int month, const std::string& key);

// The question of a table without the chosen tournaments ("O" on its third
// line), asked for each tournament of the month: Oui leaves it out.
bool askLeaveOutOfGifts(const std::string& date);

// Accumulates the month, asking about each tournament when the director
// chose to leave some out, and writes the table to the spool opened by the
// caller.
void impritickets();

// The gift tickets screen; returns to the points menu on Echap.
void ticketscadeaux();

} // namespace gestionpoints
