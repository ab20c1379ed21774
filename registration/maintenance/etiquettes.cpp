/*
 * Runs the labels menu and writes the sheets of address labels. etiquettes stores each answer in
 * the shared maintenance state; its output line makes the selection, bounds the sheet numbers,
 * opens the spool and calls impretiquettes. That method reads the shifts from the options file and
 * writes each sheet line by line, joining three labels side by side for each of eight rows.
 * reglageetiquettes edits those same shifts, so a change takes effect at the next print. Player
 * and address are read into shared records, which is why the letters asked for have to be put back
 * after a print.
 */
#include "registration/maintenance/etiquettes.h"

#include "registration/maintenance/maintenancestate.h"
#include "registration/maintenance/selection.h"

#include "core/options/optionsfile.h"
#include "core/players/addressfile.h"
#include "core/players/clubfile.h"
#include "core/players/playerstate.h"
#include "core/prompt/promptloop.h"
#include "core/prompt/promptstate.h"
#include "core/reports/reportfailure.h"
#include "core/reports/spool.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"

#include <array>

namespace maintfi {

namespace {

namespace basic = platform::basic;
using platform::basic::cp1252;

// Columns times rows must equal labelsPerSheet: impretiquettes finds a sheet's first entry with 24
// but moves on by 3 entries for each of 8 rows.
constexpr int labelColumns = 3;
constexpr int labelRows = 8;
constexpr int pageWidth = 91;

// The values are the positions, from 1, of the lines in buildTable, as they come back in
// ligneprompt; both lists must keep the same order.
enum Line
{
    Letters = 1,
    SelectionMode,
    FirstSheet,
    LastSheet,
    Output,
    Settings,
};

state::PromptExchange& prompt()
{
    return state::echangeprompt;
}

void buildTable(int line)
{
    const state::MaintenanceFichier& m = state::maintenancefichier;
    // The present value follows the last colon. While no sheets are chosen the table shows 1 and
    // max, and clampSheets turns these into real numbers at printing.
    const std::vector<std::string> lines = {
        "FFB,Club,Asso.,Revue,Divers:F,C,A,R,D:5: " + state::adressecourante.lettresattributs,
        "TRI INCLUSIF OU EXCLUSIF:I/E:1:" + m.triinclusif,
        cp1252("N° de la premiere page a éditer::3:") + basic::trim(basic::str(m.pagedebut > 0 ? m.pagedebut : 1)),
        cp1252("N° de la derniere page à éditer::3:")
            + (m.pagefin > 0 ? basic::trim(basic::str(m.pagefin)) : std::string("max")),
        "IMPRESSION/ECRAN:E/I:1:",
        "Reglage de la Position des etiquettes ",
    };
    divers::fillPromptTable(lines, "EDITION D'ETIQUETTES", "", line);
}

// The first and last sheets within the S sheets of the selection.
void clampSheets()
{
    state::MaintenanceFichier& m = state::maintenancefichier;
    const int sheets = labelSheets(m.nbselection);
    // With 50 players there are 3 sheets: a last sheet of 0 or 9 becomes 3, and a first sheet of 9
    // becomes 1. The results are written back, so the menu shows them afterwards.
    if (m.pagefin <= 0 || m.pagefin > sheets) {
        m.pagefin = sheets;
    }
    if (m.pagedebut <= 0 || m.pagedebut > sheets) {
        m.pagedebut = 1;
    }
}

void printLabels()
{
    state::MaintenanceFichier& m = state::maintenancefichier;
    m.avecadresses = 1;
    // The selection comes before clampSheets, which works from nbselection.
    selectattrib();
    clampSheets();
    state::spool.largeurpage = pageWidth;
    if (const platform::Status opened = divers::ouvreaffich(); !opened) {
        divers::reportFailure("IMPRESSION IMPOSSIBLE", opened.error());
    } else {
        impretiquettes();
        // Reached once impretiquettes has closed the spool, and skipped when the spool could not
        // be opened.
        divers::sortie();
    }
    // Reading the labels' addresses replaced the letters asked for.
    state::adressecourante.lettresattributs = m.lettresdemandees;
}

void writeLine(const std::string& text)
{
    state::spool.ligneimpr = text;
    divers::imprligne();
}

// The three lines of one label, each shift blanks from its column's edge;
// an entry past the selection's end is blank.
std::array<std::string, 3> labelLines(int entry, int shift)
{
    const state::MaintenanceFichier& m = state::maintenancefichier;
    const std::string indent(static_cast<std::size_t>(shift), ' ');
    if (entry < 1 || entry > m.nbselection) {
        // 27 is the longest address the editor's box takes, and also a postcode, a blank and a
        // town (5 + 1 + 21). A blank label therefore keeps the column after it in place.
        const std::string blank = indent + std::string(27, ' ');
        return {blank, blank, blank};
    }
    state::JoueurCourant& j = state::joueurcourant;
    // The two reads take no argument and fill shared records, so the number is set first. After a
    // print those records hold the last player read.
    j.numjoueur = m.selection(entry);
    lesfichiers::litjoueur();
    lectadd();
    const state::AdresseCourante& a = state::adressecourante;
    return {indent + j.civilite + " " + j.nomjoueur + std::string(5, ' '), indent + a.adresse,
            indent + a.codepostal + " " + a.ville};
}

// The label shifts as stored in the options file.
void readShifts(std::array<int, labelColumns>& columns, std::array<int, labelRows>& rows)
{
    for (int c = 1; c <= labelColumns; ++c) {
        // Only the first character counts. On an empty text [0] gives the null character, which
        // labelShift turns into 3.
        columns[static_cast<std::size_t>(c - 1)] = labelShift(options::readText(options::labelColumnOffset(c))[0]);
    }
    for (int r = 1; r <= labelRows; ++r) {
        rows[static_cast<std::size_t>(r - 1)] = labelShift(options::readText(options::labelRowOffset(r))[0]);
    }
}

// The options field of settings line i: the three columns, then the rows.
options::Field shiftField(int i)
{
    return i <= labelColumns ? options::labelColumnOffset(i) : options::labelRowOffset(i - labelColumns);
}

void buildSettingsTable(int line)
{
    using namespace platform::basic::literals;
    static const std::string_view labels[] = {
        "1°colonne décalage vers la droite(3)::1:"_cp1252, "2°colonne décalage vers la droite(3)::1:"_cp1252,
        "3°colonne décalage vers la droite(3)::1:"_cp1252, "1°rangée décalage vers le bas(3)::1:"_cp1252,
        "2°rangée décalage vers le bas(3)::1:"_cp1252,     "3°rangée décalage vers le bas(3)::1:"_cp1252,
        "4°rangée décalage vers le bas(3)::1:"_cp1252,     "5°rangée décalage vers le bas(3)::1:"_cp1252,
        "6°rangée décalage vers le bas(4)::1:"_cp1252,     "7°rangée décalage vers le bas(4)::1:"_cp1252,
        "8°rangée décalage vers le bas(3)::1:"_cp1252,
    };
    std::vector<std::string> lines;
    for (int i = 1; i <= 11; ++i) {
        // The texts in labels follow the numbering of shiftField; changing the order of one means
        // changing the other.
        lines.push_back(std::string(labels[i - 1]) + options::readText(shiftField(i)));
    }
    divers::fillPromptTable(lines, "REGLAGE DES ETIQUETTES", "", line);
}

// Every answer is stored; anything but a digit the labels can use becomes 3.
void storeShifts()
{
    const state::PromptExchange& p = prompt();
    for (int i = 1; i <= 11; ++i) {
        const options::Field field = shiftField(i);
        const std::string answer = basic::trim(p.valeurs(i));
        // One digit from 0 to 5 is kept; an empty answer, "6" and "12" are all stored as "3".
        const std::string stored = answer.size() == 1 && answer[0] >= '0' && answer[0] <= '5' ? answer : "3";
        if (const platform::Status s = options::writeText(field, stored); !s) {
            // The first failed write ends the loop; the fields before it already hold their new
            // values.
            divers::reportFailure("REGLAGE NON ENREGISTRE", s.error());
            return;
        }
    }
}

} // namespace

int labelSheets(int n)
{
    // Rounds up: 24 labels give (24 + 23) / 24 = 1 sheet and 25 give 2. An empty selection still
    // counts as one sheet, printed with blank labels.
    return n <= 0 ? 1 : (n + labelsPerSheet - 1) / labelsPerSheet;
}

int labelShift(char stored)
{
    return stored >= '0' && stored <= '5' ? stored - '0' : 3;
}

void impretiquettes()
{
    state::MaintenanceFichier& m = state::maintenancefichier;
    std::array<int, labelColumns> columns{};
    std::array<int, labelRows> rows{};
    readShifts(columns, rows);
    // Done again here for callers that do not come through printLabels; on numbers already bounded
    // it changes nothing.
    clampSheets();
    // Entries count from 1 through the whole selection: sheet 3 starts at 2 * 24 + 1 = 49.
    int entry = (m.pagedebut - 1) * labelsPerSheet + 1;
    // Every sheet has its rows on the same lines: the printer lays each row
    // on its labels from its first line.
    std::vector<int> rowLines;
    for (int sheet = m.pagedebut; sheet <= m.pagefin; ++sheet) {
        const std::string number = basic::trim(basic::str(sheet));
        // Puts the sheet number against the right edge: for sheet 12, 89 blanks and two digits
        // make the 91 columns.
        writeLine(std::string(static_cast<std::size_t>(pageWidth) - number.size(), ' ') + number);
        divers::sautligne();
        // Lines already on the sheet, here the number and a blank one. With every shift at 3 a row
        // takes 9 lines, so the rows start at 2, 11, 20 and so on.
        int written = 2;
        for (int r = 0; r < labelRows; ++r) {
            if (sheet == m.pagedebut) {
                rowLines.push_back(written);
            }
            // The row's shift + 1 blank lines, its three lines, two blank lines.
            written += rows[static_cast<std::size_t>(r)] + 6;
            // The test is <=, so a row with shift 0 still gets one blank line above it.
            for (int blank = 0; blank <= rows[static_cast<std::size_t>(r)]; ++blank) {
                divers::sautligne();
            }
            std::array<std::string, 3> lines;
            for (int c = 0; c < labelColumns; ++c) {
                // Text is written one line at a time, so the three labels of a row are joined
                // across before any of them is written.
                const std::array<std::string, 3> label = labelLines(entry + c, columns[static_cast<std::size_t>(c)]);
                for (std::size_t k = 0; k < lines.size(); ++k) {
                    lines[k] += label[k];
                }
            }
            for (const std::string& text : lines) {
                writeLine(text);
            }
            divers::sautligne();
            divers::sautligne();
            // May run past the end of the selection: labelLines then gives blanks, and the last
            // sheet keeps its eight rows.
            entry += labelColumns;
        }
        writeLine("newpage");
    }
    if (state::spool.destination == "impri") {
        writeLine("enddoc");
    }
    // Handed to the spool before it is closed.
    state::spool.labelRowLines = rowLines;
    divers::fermeaffich();
}

void reglageetiquettes()
{
    state::PromptExchange& p = prompt();
    bool rebuild = true;
    int line = 1;
    for (;;) {
        if (!divers::askPrompt(rebuild, [line] { buildSettingsTable(line); })) {
            rebuild = true;
            continue;
        }
        rebuild = false;
        line = p.ligneprompt > 0 ? p.ligneprompt : line;
        // Escape or a validation leaves the screen. The exchange is shared with the calling menu,
        // so validation is cleared first. Any other return stores all eleven answers at once.
        if (p.touche == 27 || p.validation == 1) {
            p.validation = 0;
            return;
        }
        storeShifts();
    }
}

void etiquettes()
{
    state::PromptExchange& p = prompt();
    state::MaintenanceFichier& m = state::maintenancefichier;
    // Stays at 1 while this menu is open, the settings screen included, until Escape sets it back
    // to 0.
    state::spool.modeetiquettes = 1;
    m.triinclusif = options::readText(options::field::triinclusif);
    bool rebuild = true;
    // Opens on the line the caller left in ligneprompt; gestionfichier passes 5, which is Output.
    // A number outside the table also gives Output.
    int line = p.ligneprompt >= Letters && p.ligneprompt <= Settings ? p.ligneprompt : Output;
    for (;;) {
        if (!divers::askPrompt(rebuild, [line] { buildTable(line); })) {
            rebuild = true;
            continue;
        }
        rebuild = false;
        line = p.ligneprompt >= Letters && p.ligneprompt <= Settings ? p.ligneprompt : line;
        if (p.touche == 27) {
            state::spool.modeetiquettes = 0;
            // 4 is the labels line in the calling menu.
            p.ligneprompt = 4;
            return;
        }
        if (p.validation == 1) {
            p.validation = 0;
            continue;
        }
        const std::string typed = basic::ucase(p.reponse);
        switch (line) {
        case Letters:
            state::adressecourante.lettresattributs = typed;
            break;
        case SelectionMode:
            storeSelectionMode(typed);
            break;
        case FirstSheet:
        case LastSheet:
            // An answer of zero or less keeps the sheet number chosen before.
            if (p.valeurnum > 0) {
                (line == FirstSheet ? m.pagedebut : m.pagefin) = basic::cint(p.valeurnum);
            }
            break;
        case Output:
            printLabels();
            rebuild = true;
            break;
        case Settings:
            reglageetiquettes();
            line = Settings;
            rebuild = true;
            break;
        default:
            break;
        }
    }
}

} // namespace maintfi
