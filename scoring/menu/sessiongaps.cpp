/*
 * Looks for what a ranking would hide in the merged arrays and asks the director whether to go on.
 * loadedSessionGaps describes the loaded sections from the shared state; sessionGaps walks them in
 * order, adding up their line counts to find where each one lies, and collects seat and board
 * findings as text. sessionGapsAccepted puts the load's own findings in front and asks a single
 * question. Nothing here changes the session's data.
 */
#include "scoring/menu/sessiongaps.h"

#include "core/scores/scorecell.h"

#include "platform/ui/messagebox.h"

#include <algorithm>

namespace principal {

namespace {

// An index outside the array reads as 0, which the callers take as nobody registered or board not
// played, so they need no bounds tests of their own.
int at(const platform::basic::Array1<int>& array, long i)
{
    return i >= 0 && i <= array.upper() ? array(i) : 0;
}

int at(const platform::basic::Array2<int>& array, long i, long j)
{
    return i >= 0 && i <= array.upper1() && j >= 0 && j <= array.upper2() ? array(i, j) : 0;
}

// Where a section's lines lie in the merged arrays.
struct Lines
{
    int offset = 0; // lines of the sections before it
    int count = 0;  // its own lines
};

std::string sectionText(int number)
{
    return "SECTION " + std::to_string(number) + " : ";
}

// A seat of a line: the two slots of one side.
struct Seat
{
    int line = 0;
    bool eastWest = false;
};

int firstSlot(const Lines& lines, const Seat& seat)
{
    return 4 * (lines.offset + seat.line - 1) + (seat.eastWest ? 3 : 1);
}

int playersIn(const platform::basic::Array1<int>& inscrits, const Lines& lines, const Seat& seat)
{
    const int slot = firstSlot(lines, seat);
    return (at(inscrits, slot) > 0 ? 1 : 0) + (at(inscrits, slot + 1) > 0 ? 1 : 0);
}

// Whether the movement seats a pair there: a Howell's pairs are numbered
// down the North-South seats of its lines, a Mitchell's tables and
// East-West pairs each have their own.
bool seated(const MergedSection& section, const Seat& seat)
{
    if (section.size.howell) {
        return !seat.eastWest && seat.line <= section.size.northSouth + section.size.eastWest;
    }
    return seat.line <= (seat.eastWest ? section.size.eastWest : section.size.northSouth);
}

// "NORD-SUD 7", "EST-OUEST 7": a side of a line, as the registration sheet
// shows it.
std::string sideText(const Seat& seat)
{
    return (seat.eastWest ? "EST-OUEST " : "NORD-SUD ") + std::to_string(seat.line);
}

// A pair of the movement: a Howell's by its number.
std::string seatText(const MergedSection& section, const Seat& seat)
{
    return section.size.howell ? "PAIRE " + std::to_string(seat.line) : sideText(seat);
}

void addSeatGaps(const MergedSection& section, const Lines& lines, const platform::basic::Array1<int>& inscrits,
                 std::vector<std::string>& gaps)
{
    // The seats of the section's own lines; the last section of a merge may
    // have registrations past them.
    std::vector<Seat> seats;
    for (int line = 1; line <= lines.count; ++line) {
        // Both sides of a line are added together, so the findings come out line by line,
        // North-South before East-West.
        seats.push_back({line, false});
        seats.push_back({line, true});
    }
    const bool anyRegistered = std::any_of(seats.begin(), seats.end(),
                                           [&](const Seat& seat) { return playersIn(inscrits, lines, seat) > 0; });
    // Without this return, a section played with no registrations would report each of its pairs.
    if (!anyRegistered) {
        return;
    }
    for (const Seat& seat : seats) {
        // One registered player is enough for a pair to count as present; a missing partner is not
        // reported.
        const int players = playersIn(inscrits, lines, seat);
        const bool inMovement = seated(section, seat);
        if (!inMovement && players > 0) {
            // The side is named even in a Howell, because a seat outside the movement has no pair
            // number to show.
            gaps.push_back(sectionText(section.number) + "JOUEURS INSCRITS " + sideText(seat) + " HORS DU MOUVEMENT");
        } else if (inMovement && players == 0) {
            gaps.push_back(sectionText(section.number) + seatText(section, seat) + " SANS JOUEUR INSCRIT");
        }
    }
}

// "3", "3 A 5", ...: the boards in runs.
std::string boardRuns(const std::vector<int>& boards)
{
    std::string text;
    for (std::size_t i = 0; i < boards.size();) {
        std::size_t j = i;
        // Extends the run while the next board follows directly. Boards 3, 5, 6, 7 give "3, 5 A
        // 7". The list must be in ascending order, as addBoardGaps builds it.
        while (j + 1 < boards.size() && boards[j + 1] == boards[j] + 1) {
            ++j;
        }
        text += (text.empty() ? "" : ", ") + std::to_string(boards[i]);
        if (j > i) {
            text += " A " + std::to_string(boards[j]);
        }
        i = j + 1;
    }
    return text;
}

void addBoardGaps(const MergedSection& section, const Lines& lines, const state::TableRencontres& movement,
                  const platform::basic::Array3<int>& scores, const BoardRange& range, std::vector<std::string>& gaps)
{
    std::vector<int> untyped;
    // The last board is the smallest of three limits: the movement array, the range and, when
    // known, the section's own boards. A range of 9 to 12 in a section of 10 boards looks at 9 and
    // 10.
    long last = std::min<long>(movement.pairens.upper1(), range.last);
    if (section.boards > 0) {
        last = std::min<long>(last, section.boards);
    }
    for (long board = std::max(1, range.first); board <= last; ++board) {
        bool played = false;
        bool typed = false;
        for (int line = lines.offset + 1; line <= lines.offset + lines.count; ++line) {
            // Only lines where the movement plays the board count, so a board that no line of this
            // section plays is not reported.
            if (at(movement.pairens, board, line) != 0) {
                played = true;
                typed = typed || divers::scoreTypedAt(scores, board, line);
            }
        }
        if (played && !typed) {
            untyped.push_back(static_cast<int>(board));
        }
    }
    if (!untyped.empty()) {
        gaps.push_back(sectionText(section.number)
                       + (untyped.size() == 1 ? "AUCUN SCORE (OU PASSEE A TOUTES LES TABLES) SUR LA DONNE "
                                              : "AUCUN SCORE (OU PASSEES A TOUTES LES TABLES) SUR LES DONNES ")
                       + boardRuns(untyped));
    }
}

} // namespace

std::vector<std::string> sessionGaps(const std::vector<MergedSection>& sections, const state::TableRencontres& movement,
                                     const platform::basic::Array3<int>& scores,
                                     const platform::basic::Array1<int>& inscrits, const BoardRange& range)
{
    std::vector<std::string> gaps;
    int offset = 0;
    for (const MergedSection& section : sections) {
        const Lines lines{offset, calcul::sectionLines(section.size)};
        // The offset moves on before any section is skipped, since each section's place depends on
        // the lines of those before it.
        offset += lines.count;
        if (lines.count == 0) {
            continue;
        }
        if (section.checkSeats) {
            addSeatGaps(section, lines, inscrits, gaps);
        }
        addBoardGaps(section, lines, movement, scores, range, gaps);
    }
    return gaps;
}

std::string sessionGapsQuestion(const std::vector<std::string>& gaps, std::size_t shown)
{
    std::string text;
    for (std::size_t i = 0; i < gaps.size() && i < shown; ++i) {
        text += gaps[i] + "\n";
    }
    // With 14 findings and 12 shown, the text ends with "... (2 DE PLUS)" before the question.
    if (gaps.size() > shown) {
        text += "... (" + std::to_string(gaps.size() - shown) + " DE PLUS)\n";
    }
    return text + "\nCLASSER ET ENREGISTRER QUAND MEME ?";
}

std::vector<std::string> loadedSessionGaps(const BoardRange& range, bool seats)
{
    const state::MergeState& m = state::fusion;
    const bool individual = state::definitionsection.lettremouvement == "I";
    // Individual and team events, and those with coucou set, have their boards checked but not
    // their seats.
    const bool pairsEvent = !individual && m.equipes == 0 && m.coucou == 0;
    std::vector<MergedSection> sections;
    const std::vector<calcul::SectionSize> sizes = calcul::mergedSections(m);
    // A section computed alone keeps its own number, for example 2; a merge starts at section 1
    // and numbers upwards.
    const int first = m.nbsections == 1 ? m.numsection : 1;
    for (std::size_t k = 0; k < sizes.size(); ++k) {
        const int number = first + static_cast<int>(k);
        // A section number outside the array gives 0, which addBoardGaps takes as no limit of the
        // section's own.
        const int boards = number >= 1 && number <= m.sectionBoards.upper() ? m.sectionBoards(number) : 0;
        sections.push_back({number, sizes[k], seats && pairsEvent, boards});
    }
    return sessionGaps(sections, state::tablerencontres, state::tablescores.scores, state::tableinscrits.inscrits,
                       range);
}

bool gapsAccepted(const std::vector<std::string>& gaps)
{
    // With nothing to report, the director is not asked and the caller goes straight on.
    if (gaps.empty()) {
        return true;
    }
    namespace ui = platform::ui;
    // Any answer other than Yes counts as a refusal.
    return ui::msgBox(sessionGapsQuestion(gaps), ui::msgbox::YesNo | ui::msgbox::Question) == ui::answer::Yes;
}

bool sessionGapsAccepted(const std::vector<std::string>& mergeFindings, const BoardRange& range)
{
    // The load's findings go first, so they are the last to be cut when the question shortens a
    // long list.
    std::vector<std::string> gaps = mergeFindings;
    const std::vector<std::string> loaded = loadedSessionGaps(range);
    gaps.insert(gaps.end(), loaded.begin(), loaded.end());
    return gapsAccepted(gaps);
}

} // namespace principal
