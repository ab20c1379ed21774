#include "scoring/menu/computationdriver.h"

#include "scoring/menu/calculposition.h"
#include "scoring/compute/imps.h"
#include "scoring/compute/matchpoints.h"
#include "scoring/compute/multiduplicate.h"
#include "scoring/compute/ranking.h"
#include "scoring/compute/resultsstate.h"
#include "scoring/compute/sectionoffsets.h"
#include "scoring/menu/sessiongaps.h"
#include "scoring/output/frequency.h"

#include "core/session/pointsrows.h"
#include "core/session/registrationfiles.h"
#include "core/session/registrations.h"
#include "core/session/sectionstate.h"
#include "core/session/sectionstore.h"
#include "core/session/sessionfiles.h"
#include "core/session/dates.h"
#include "shell/sectionloader.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace principal {

namespace {

using platform::Status;

constexpr char mixedMergeText[] = "UNE SECTION EN HOWELL NE SE CALCULE PAS AVEC D'AUTRES MOUVEMENTS\n"
                                  "CALCULER CES SECTIONS UNE PAR UNE (1S, 2S, ...)";

// The average files of the rounds (or extra sessions) so far, as the
// printout of the current one names them.
void nameAverageFiles()
{
    state::PointsRows& rows = state::lignespoints;
    if (state::tableinscrits.tourmarathon > 0) {
        rows.nommoyennes = "MOYMA" + state::tableinscrits.tour;
        rows.nbfichiersmoyennes = state::tableinscrits.tourmarathon;
    } else if (state::fichierseance.codeseance > 0) {
        rows.nommoyennes = "MOYSE" + std::to_string(state::fichierseance.codeseance);
        rows.nbfichiersmoyennes = state::fichierseance.codeseance;
    }
}

// Keeps the sizes of a loaded section for the merge (a section that is not
// recorded counts as empty).
void recordSectionSize(int s, const state::DefinitionSection& d)
{
    state::MergeState& m = state::fusion;
    if (s < 1 || s > m.nbtablessection.upper() || s > m.nbeosection.upper() || s > m.mouvementsection.upper()
        || s > m.positionssection.upper() || s > m.sectionBoards.upper()) {
        return;
    }
    m.sectionBoards(s) = d.nbdonnes;
    m.nbtablessection(s) = d.nbtables;
    m.nbeosection(s) = d.nbeo;
    m.mouvementsection(s) = d.lettremouvement;
    m.positionssection(s) = d.nbpositions;
}

// The sections of a merge as loaded: each section's size, the first
// movement that could not be built (a custom movement file missing or
// refused), success when every one was, and what the director must hear
// of before anything is ranked: sections chosen but not recorded for the
// date, recorded without boards, or whose movement plays sets past their
// boards.
struct MergedSections
{
    std::vector<calcul::SectionSize> sizes;
    movements::LoadedMovement movement;
    int recorded = 0; // sections recorded for the date
    int ranked = 0;   // sections recorded with boards
    std::vector<std::string> findings;
};

std::string notRecordedText(int s)
{
    return "SECTION " + std::to_string(s) + " NON ENREGISTREE LE " + state::datesseance.dateseance;
}

// The first set the section's movement (as just built into the arrays, at
// the section's line offset) plays past the section's boards, 0 for none.
// Such a set has no scores of its own: the section is ranked without it.
int firstSetPastTheBoards(const state::DefinitionSection& d, int offset, int lines)
{
    const state::TableRencontres& movement = state::tablerencontres;
    const long lastLine = std::min<long>(movement.pairens.upper2(), offset + lines);
    for (long board = std::max(d.nbdonnes, 0) + 1; board <= movement.pairens.upper1(); ++board) {
        for (long line = offset + 1; line <= lastLine; ++line) {
            if (movement.pairens(board, line) != 0) {
                return static_cast<int>((board - 1) / std::max(d.donnesparposition, 1) + 1);
            }
        }
    }
    return 0;
}

// The findings on one section just loaded at the line offset `offset`.
void noteSectionFindings(int s, const state::DefinitionSection& d, const calcul::SectionSize& size, int offset,
                         MergedSections& merged)
{
    if (d.nbtables == 0 && d.nbeo == 0) {
        merged.findings.push_back(notRecordedText(s));
        return;
    }
    ++merged.recorded;
    if (d.nbdonnes <= 0) {
        merged.findings.push_back("SECTION " + std::to_string(s) + " : AUCUNE DONNE");
        return;
    }
    ++merged.ranked;
    if (const int set = firstSetPastTheBoards(d, offset, calcul::sectionLines(size)); set > 0) {
        merged.findings.push_back("SECTION " + std::to_string(s) + " : ETUI " + std::to_string(set) + " AU-DELA DES "
                                  + std::to_string(d.nbdonnes) + " DONNES");
    }
}

// Loads the sections of the merge one after the other: each section's
// definition, movement, scores and registrations go to the lines after
// those of the sections before it. Leaves the merge's sizes in
// state::fusion and returns each section's.
MergedSections loadMergedSections()
{
    state::MergeState& m = state::fusion;
    state::DefinitionSection& d = state::definitionsection;
    m.zeroOffsets();
    m.maxdonnes = 0;
    m.redimresultats = 1;
    const int first = m.nbsections == 1 ? m.numsection : 1;
    const int last = m.nbsections == 1 ? m.numsection : m.nbsections;
    MergedSections merged;
    std::vector<calcul::SectionSize>& loaded = merged.sizes;
    for (int s = first; s <= last; ++s) {
        d.section = std::to_string(s);
        d.nbtables = 0;
        d.nbeo = 0;
        d.nbdonnes = 0;
        movements::loadSection();
        if (merged.movement.status && !movements::loadedMovement().status) {
            merged.movement = movements::loadedMovement();
        }
        lesfichiers::chargeinscrits(lesfichiers::PlayersBeyondFile::AsEmpty);
        recordSectionSize(s, d);
        loaded.push_back({d.nbtables, d.nbeo, calcul::isHowellLetter(d.lettremouvement)});
        noteSectionFindings(s, d, loaded.back(), m.decalageligne, merged);
        m.decalagens += d.nbtables;
        m.decalageeo += d.nbeo;
        m.decalageligne = calcul::sectionOffset(loaded, static_cast<int>(loaded.size()) + 1);
        m.maxdonnes = std::max(m.maxdonnes, d.nbdonnes);
    }
    m.numsection = last;
    return merged;
}

// The cumulation of the rounds (or extra sessions) so far: the current
// round's sections give the registrations and the sizes of its ranking,
// the average files the totals and points. Nothing computed earlier in the
// run is relied on.
Status readCumulation()
{
    (void)loadMergedSections(); // only its sizes are read here; a section that fails is told by the ranking
    nameAverageFiles();
    return lesfichiers::litmoyennes();
}

} // namespace

std::vector<std::string> cumulationGaps()
{
    state::Registrations& r = state::tableinscrits;
    // The loads' movement status may be dropped: a section whose movement
    // could not be built lays no line, so it has no finding.
    if (r.tourmarathon <= 0) {
        (void)loadMergedSections();
        return loadedSessionGaps({}, false);
    }
    const int current = r.tourmarathon;
    const std::string currentText = r.tour;
    std::vector<std::string> gaps;
    for (int round = 1; round <= current; ++round) {
        r.tourmarathon = round;
        r.tour = lesfichiers::roundText(round);
        (void)loadMergedSections();
        for (const std::string& gap : loadedSessionGaps({}, false)) {
            gaps.push_back("TOUR " + r.tour + ", " + gap);
        }
    }
    r.tourmarathon = current;
    r.tour = currentText;
    return gaps;
}

std::string tooManySectionsText(int maxsections)
{
    return "AU PLUS " + std::to_string(maxsections) + " SECTIONS : CHANGER LA LIGNE 14 DES OPTIONS GENERALES\n"
        + "(Nombre maximun de sections)";
}

platform::Result<Computed> calculresultats()
{
    state::MergeState& m = state::fusion;
    state::DefinitionSection& d = state::definitionsection;
    if (std::max(m.numsection, m.nbsections) > m.maxsections) {
        return platform::makeError(platform::Error::Code::Refused, tooManySectionsText(m.maxsections));
    }
    const MergedSections merged = loadMergedSections();
    // A section whose movement could not be built has none of its scores
    // loaded: its results would be wrong, or missing from the ranking.
    if (!merged.movement.status) {
        if (merged.movement.told()) {
            return Computed{Computation::Told, merged.findings};
        }
        return merged.movement.status.error();
    }
    const std::vector<calcul::SectionSize>& loaded = merged.sizes;
    if (calcul::mixesHowellWithOtherMovements(loaded)) {
        return platform::makeError(platform::Error::Code::Refused, mixedMergeText);
    }
    if (merged.ranked == 0 || m.decalageligne == 0 || m.maxdonnes == 0) {
        // Nothing to rank: each section chosen says why, one line each.
        // Of several sections, none recorded: said once.
        std::string why;
        if (merged.recorded == 0 && merged.findings.size() != 1) {
            why = "AUCUNE SECTION ENREGISTREE LE " + state::datesseance.dateseance;
        } else {
            for (const std::string& finding : merged.findings) {
                why += (why.empty() ? "" : "\n") + finding;
            }
        }
        return platform::makeError(platform::Error::Code::NotFound, why);
    }
    m.joueursparplace = d.lettremouvement == "I" ? 2 : 1;
    if (state::reglagescalcul.modeclassement == "multidup") {
        if (Status s = calcul::calculmultidup(); !s) {
            return s.error();
        }
        return Computed{Computation::Ready, merged.findings};
    }
    if (d.lettremouvement == "S" && m.equipes == 0) {
        calcul::calculposition(merged.findings);
        return Computed{Computation::TakenOver, merged.findings};
    }
    if (m.equipes == 0) {
        if (Status s = calcul::calculmatch(); !s) {
            return s.error();
        }
        if (state::menuresultats.frequencesdemandees == 1) {
            frequence::menufreq();
            return Computed{Computation::TakenOver, merged.findings};
        }
        return Computed{Computation::Ready, merged.findings};
    }
    if (Status s = calcul::calculimp(); !s) {
        return s.error();
    }
    return Computed{Computation::Ready, merged.findings};
}

platform::Result<Computed> computeAndRank()
{
    Computed computed;
    if (state::reglagescalcul.modeclassement == "maratmulti") {
        if (Status s = readCumulation(); !s) {
            return s.error();
        }
    } else {
        platform::Result<Computed> done = calculresultats();
        if (!done || done.value().step != Computation::Ready) {
            return done;
        }
        computed = std::move(done).value();
    }
    if (Status s = calcul::classement(); !s) {
        return s.error();
    }
    return computed;
}

} // namespace principal
