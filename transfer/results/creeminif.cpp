/*
 * Gathers what the Minitel transfer file needs from the session's shared state and files, has
 * buildMinif lay out the bytes, then writes them to disk. creeminif settles the transfer type
 * first and then follows one of two paths: the results types read each section's stored scores and
 * after them its names, while the others read the ranking back from the report spool, unless the
 * transfer is "REG". The readers work through the program's current file, date and player, so the
 * order of their calls matters. The output file is touched only once the whole image is built.
 */
#include "transfer/results/creeminif.h"

#include "transfer/results/minifblocks.h"

#include "scoring/output/rankingline.h"

#include "core/players/clubfile.h"
#include "core/players/playerstate.h"
#include "core/reports/reportfailure.h"
#include "core/reports/spool.h"
#include "core/reports/transferbase.h"
#include "core/session/dates.h"
#include "core/session/registrationfiles.h"
#include "core/session/sectionstate.h"
#include "core/session/sectionstore.h"
#include "core/session/sessioncells.h"
#include "core/session/sessionfiles.h"
#include "shell/startup.h"

#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/files/bytes.h"
#include "platform/files/fileops.h"
#include "platform/files/numberedfile.h"

#include <cstdint>
#include <sstream>

namespace state {

EnvoiMinitel envoiminitel;

} // namespace state

namespace minitel {

namespace {

using lesfichiers::StoredDefinition;

constexpr char unreadableRankingText[] = "CLASSEMENT ILLISIBLE : ";
constexpr char noRankingText[] = "AUCUN CLASSEMENT A TRANSMETTRE : AFFICHER OU IMPRIMER LE CLASSEMENT D'ABORD";

// Loads the record into the current player that the program shares, then takes the licence and
// name out of it. The former current player is not put back, so code that needs it after creeminif
// must load it again.
MinifPlayer player(int record)
{
    state::joueurcourant.numjoueur = record;
    lesfichiers::litjoueur();
    return {state::joueurcourant.numlicence, state::joueurcourant.nomjoueur};
}

// The result codes of every board, lines 1 to nbeo (3 more for a team
// movement); the cells of a board are read at the stride they were saved
// with, the larger of the table and East-West counts.
std::string resultCodes(const StoredDefinition& stored)
{
    const int stride = lesfichiers::scoreLines(stored);
    const int lines = stored.lettremouvement == "A" ? stored.nbeo + 3 : stored.nbeo;
    std::string codes;
    for (int b = 1; b <= stored.nbdonnes; ++b) {
        for (int l = 1; l <= lines; ++l) {
            const int row = lesfichiers::firstScoreRow + (b - 1) * stride + (l - 1);
            const lesfichiers::ResultsRow score = lesfichiers::readResultsRow(row);
            if (const auto code = resultCode(score.first, score.second))
                codes += *code;
        }
    }
    return codes;
}

// The section's results cell of the session's date; not recorded when the
// file is missing, unreadable or of another date.
void readSectionResults(int k, MinifSection& section)
{
    state::FichierSeance& f = state::fichierseance;
    state::DatesSeance& dates = state::datesseance;
    const std::string kept = dates.dateseance;
    const int keptPairs = state::definitionsection.nbpaires;
    // Emptied so that a date found after the header is read can only come from this file; the
    // session's own date, left here, would match itself below.
    dates.dateseance.clear();
    f.basefichier = lesfichiers::sectionBase(lesfichiers::scoresKind, state::tableinscrits.tour, std::to_string(k));
    lesfichiers::ouvreins();
    if (f.etatfichier != 1)
        lesfichiers::lientete();
    // Both tests are needed: a file that reads well may still hold the scores of another date,
    // which would be sent as this session's.
    if (f.etatfichier == 0 && dates.dateseance == kept) {
        const StoredDefinition stored = lesfichiers::readStoredDefinition();
        section.recorded = true;
        section.nbpaires = state::definitionsection.nbpaires;
        section.nbeo = stored.nbeo;
        section.lettremouvement = stored.lettremouvement;
        section.descriptor = sectionDescriptor(movementCode(stored.gueridon, stored.modeeo, stored.lettremouvement),
                                               section.nbpaires, stored.donnesparposition, stored.nbpositions);
        section.codes = resultCodes(stored);
        // The count is kept in the merge state too, where the branch below finds it when a
        // section's file cannot be used.
        if (k <= state::fusion.nbeosection.upper())
            state::fusion.nbeosection(k) = stored.nbeo;
    } else if (k <= state::fusion.nbeosection.upper()) {
        section.nbeo = state::fusion.nbeosection(k);
    }
    // A section without usable scores has no stored movement to go by, so it counts as ordinary
    // and its names are read as 2 x nbeo entries.
    section.howell = section.recorded && lesfichiers::storedAsOneField(section.lettremouvement);
    platform::files::fileTable()[lesfichiers::sessionFileNumber].close();
    // The next section's file is compared with this date, so it must be back before the caller's
    // loop goes on; the pair count is restored for the rest of the program.
    dates.dateseance = kept;
    state::definitionsection.nbpaires = keptPairs;
}

// The players of the section's names entries, from its registrations: slot
// i of an ordinary section, every other slot (2i - 1) of a Howell.
void readSectionNames(int k, MinifSection& section)
{
    // Relies on howell, nbpaires and nbeo as readSectionResults left them, so it must run after it
    // for the same section.
    const int slot = state::seance.numseance;
    std::string suffix;
    if (slot >= 0 && slot <= state::datesseance.suffixesseance.upper())
        suffix = state::datesseance.suffixesseance(slot);
    const platform::Result<std::string> image = platform::files::readWholeFile(
        lesfichiers::sectionBase(lesfichiers::registrationsKind, "", std::to_string(k)) + suffix);
    const std::string bytes = image ? image.value() : std::string();
    const int entries = section.howell ? section.nbpaires : 2 * section.nbeo;
    for (int i = 1; i <= entries; ++i) {
        // Entry s owns the player numbers 2s - 1 and 2s. The second pair thus takes numbers 3 and
        // 4 in an ordinary section, but s = 3, so numbers 5 and 6, in a Howell.
        const int s = section.howell ? 2 * i - 1 : i;
        const int p = state::datesseance.posseance;
        const MinifPlayer first
            = player(platform::files::int16At(bytes, lesfichiers::registrationSlotPosition(p, 2 * s - 1)));
        const MinifPlayer second
            = player(platform::files::int16At(bytes, lesfichiers::registrationSlotPosition(p, 2 * s)));
        section.pairs.emplace_back(first, second);
    }
}

// The "cl1" entries of the ranking shown or printed last, read back from
// the report spool. A spool that cannot be read, or that holds no ranking,
// fails in the director's words: a ranking is never sent empty.
platform::Result<std::vector<std::string>> rankingEntries(bool teams)
{
    const platform::Result<std::string> spool = platform::files::readWholeFile(divers::spoolFileName);
    if (!spool)
        return platform::makeError(spool.error().code, unreadableRankingText + divers::reasonLine(spool.error()));
    std::vector<std::string> entries;
    std::istringstream in(spool.value());
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!principal::hasRankMark(line))
            continue;
        // Checked before the entry is made, because the entry functions cut their text to fixed
        // columns. One line that does not fit refuses the whole ranking, with the entries already
        // made.
        if (const std::string refusal = rankingFieldTooWide(line, teams); !refusal.empty())
            return platform::makeError(platform::Error::Code::Refused, refusal);
        if (teams) {
            // The line's first block gives a record number; the title and name sent for the team
            // are read from that player record.
            const int record = principal::blockRecord(principal::readRankingLine(line, false).firstBlock);
            state::joueurcourant.numjoueur = record;
            lesfichiers::litjoueur();
            entries.push_back(teamRankingEntry(line, state::joueurcourant.civilite, state::joueurcourant.nomjoueur));
        } else {
            entries.push_back(pairRankingEntry(line));
        }
    }
    if (entries.empty())
        return platform::makeError(platform::Error::Code::NotFound, noRankingText);
    return entries;
}

// Copies the shared state, so that buildMinif works from plain values. A later change of the type
// or base is not seen, hence the call comes after both are settled.
MinifInput gatherInput()
{
    const state::EnvoiMinitel& e = state::envoiminitel;
    const int slot = state::seance.numseance;
    MinifInput in;
    in.type = state::transfertminitel.typetransfertminitel;
    in.typetransfert = e.typetransfert;
    in.base = state::transfertminitel.basetransfert;
    in.teams = state::fusion.equipes == 1;
    in.password = e.motdepassetransfert;
    in.nomclub = state::demarrage.nomclub;
    if (slot >= 0 && slot <= state::datesseance.nomsseance.upper())
        in.nomseance = platform::basic::ucase(state::datesseance.nomsseance(slot));
    in.nomresponsable = state::demarrage.nomresponsable;
    in.nbsections = state::fusion.nbsections;
    in.nbpaires = state::definitionsection.nbpaires;
    in.nbclassements = e.nbclassements;
    // The builder adds this offset to its own 1-based section number: "3" gives 2, so the
    // session's first section goes out as 1 + 2 = 3.
    if (in.type == "S")
        in.decalagesection = platform::basic::cint(platform::basic::val(e.sectionsimultane)) - 1;
    return in;
}

} // namespace

platform::Status creeminif()
{
    state::TransfertMinitel& t = state::transfertminitel;
    if (state::demarrage.optionsnouvelles == 1 || state::envoiminitel.simultane == 1)
        t.typetransfertminitel = "S";
    if (platform::Status named = enteteminif(); !named)
        return named;
    MinifInput in = gatherInput();
    // Asks the builder only for its refusal, before any section file is read. This test must stay
    // the same as the one in buildMinif, since error() is taken without looking at the result.
    if (in.nbsections > mostSections)
        return buildMinif(in).error();
    const bool results = in.type == "C" || in.type == "S" || in.type == "T" || in.type == "A";
    // A type outside these four with "REG" takes neither branch: sections and entries stay empty
    // and the file is blanks only, 2 x 3480 + 220 = 7180 of them for two sections.
    if (results) {
        for (int k = 1; k <= in.nbsections; ++k) {
            MinifSection section;
            readSectionResults(k, section);
            readSectionNames(k, section);
            in.sections.push_back(std::move(section));
        }
    } else if (in.typetransfert != "REG") {
        platform::Result<std::vector<std::string>> entries = rankingEntries(in.teams);
        if (!entries)
            return entries.error();
        in.rankingEntries = std::move(entries.value());
    }
    const platform::Result<std::string> bytes = buildMinif(in);
    if (!bytes)
        return bytes.error();
    platform::Status written
        = platform::files::writeWholeFile(fichierminif, bytes.value(), platform::files::Privacy::OwnerOnly);
    // A failed write may leave part of the file behind, password included, so it is deleted; the
    // caller still gets the error of the write.
    if (!written)
        supprimeminif();
    return written;
}

void supprimeminif()
{
    (void)platform::files::removeFile(fichierminif); // the next transfer writes it afresh
}

} // namespace minitel
