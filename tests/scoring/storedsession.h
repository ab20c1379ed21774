#pragma once

#include "core/session/dates.h"
#include "core/prompt/entrees.h"
#include "core/options/optionsfile.h"
#include "core/session/pointsrows.h"
#include "core/prompt/promptstate.h"
#include "core/session/registrationfiles.h"
#include "core/prompt/screenstate.h"
#include "core/session/sectionstate.h"
#include "core/session/sectionstore.h"
#include "core/session/sessionfiles.h"
#include "core/reports/spool.h"
#include "scoring/output/impriresultats.h"
#include "scoring/compute/resultsstate.h"
#include "shell/movements/mouvement.h"
#include "shell/movements/movementtables.h"
#include "shell/sectionloader.h"
#include "shell/startup.h"

#include "platform/ui/screen.h"
#include "platform/ui/script.h"

#include "tests/support/sharedstate.h"
#include "tests/support/tempfolder.h"
#include "tests/support/scriptedscreen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// One played line of a stored section: the board, the two pairs (numbers
// within the section), the North-South score in tens of points (or an
// arbiter's code x 1000 plus the score) and the correction cell of a coded
// line (N/S value x 200 + E/O value).
struct PlayedLine
{
    int board = 0;
    int ns = 0;
    int ew = 0;
    int score = 0;
    int correction = 0;
};

// What a section is defined with.
struct SectionDefinition
{
    std::string section = "1";
    std::string letter = " ";
    int pairs = 0;
    int rounds = 0;
    int boardsPerRound = 0;
    int relayTable = 0; // the table left without its East-West pair
};

// A club's data folder on 07/03/2004 (a Sunday: afternoon slot 13), with
// sections stored as the definition screen and the score sheet store them,
// and a scripted 1024 x 768 screen.
class StoredSession : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        startScriptedScreen();
        resetSession();
    }

    // The shared state as a fresh program holds it, and the club's options
    // file in the current folder, on 07/03/2004.
    static void resetSession()
    {
        sharedstate::resetScoring();
        state::setScreenSize(platform::ui::screenWidthTwips(), platform::ui::screenHeightTwips());
        state::tableinscrits.inscrits.redim(1000);
        movements::setupMovementLists();
        entrees::entryPoints().mouvement = movements::buildLoadedSection;
        divers::initdivers();
        ASSERT_TRUE(options::createOptionsFile(123).ok());
        ASSERT_TRUE(options::openOptionsFile(123).ok());
        state::datesseance.dateseance = "07/03/2004";
        divers::calculdate();
    }

    void TearDown() override
    {
        principal::installRecordingSteps({});
        principal::installPlayerLookup({});
        platform::ui::stopUi();
        TempFolder::TearDown();
    }

    // Builds the section's movement and stores it with its scores, as the
    // score sheet leaves it; a line the movement does not play fails the test.
    static void storeSection(const SectionDefinition& definition, const std::vector<PlayedLine>& lines)
    {
        state::DefinitionSection& d = state::definitionsection;
        d = state::DefinitionSection{};
        d.section = definition.section;
        d.lettremouvement = definition.letter;
        d.nbpaires = definition.pairs;
        d.nbtables = definition.pairs / 2;
        d.nbeo = definition.pairs - d.nbtables;
        d.nbpositions = definition.rounds;
        d.donnesparposition = definition.boardsPerRound;
        d.tablerelais = definition.relayTable;
        state::fusion.decalageligne = 0;
        state::fusion.decalagens = 0;
        state::fusion.decalageeo = 0;
        state::fusion.redimresultats = 1;
        ASSERT_TRUE(divers::mouvement().ok());
        for (const PlayedLine& line : lines) {
            SCOPED_TRACE("board " + std::to_string(line.board) + " pairs " + std::to_string(line.ns) + "-"
                         + std::to_string(line.ew));
            ASSERT_TRUE(placeScore(line));
        }
        state::spool.calculfait = 0;
        ASSERT_TRUE(lesfichiers::sauvetournoi().ok());
    }

    // Registers club records to the slots of a section (four a line:
    // North, South, East, West).
    static void registerPlayers(const std::string& section, const std::vector<int>& records)
    {
        state::definitionsection.section = section;
        state::tableinscrits.inscrits.redim(1000);
        for (std::size_t i = 0; i < records.size(); ++i) {
            state::tableinscrits.inscrits(static_cast<long>(i) + 1) = records[i];
        }
        ASSERT_TRUE(lesfichiers::sauveinscrits().ok());
    }

    // The lines of a scores file of tests/fixtures: board, line, pairs, score
    // and, for a coded line, its correction cell.
    static std::vector<PlayedLine> fixtureScores(const std::string& relative)
    {
        std::ifstream in(std::string(BRIDGECLUB_FIXTURES) + "/" + relative);
        std::vector<PlayedLine> lines;
        for (std::string text; std::getline(in, text);) {
            if (text.empty() || text[0] == '#') {
                continue;
            }
            std::istringstream fields(text);
            int line = 0;
            PlayedLine played;
            fields >> played.board >> line >> played.ns >> played.ew >> played.score >> played.correction;
            lines.push_back(played);
        }
        return lines;
    }

private:
    static bool placeScore(const PlayedLine& line)
    {
        const state::TableRencontres& t = state::tablerencontres;
        for (long l = 1; l <= t.pairens.upper2(); ++l) {
            if (t.pairens(line.board, l) == line.ns && t.paireeo(line.board, l) == line.ew) {
                state::tablescores.scores(line.board, l, 1) = line.score;
                state::tablescores.scores(line.board, l, 0) = line.correction;
                return true;
            }
        }
        return false;
    }
};
