/*
 * Drives the welcome screen and the menu behind it with scripted keys and clicks. start() brings a
 * fresh program up to the welcome screen and puts recorders in place of the menu's eight screens.
 * A case then queues its keys, with note steps between them that record the top form, the focused
 * line or a dialog's text at that point. Nothing queued after start() is played until
 * runUntilScriptEnds, so the expectations on the records follow it. That function returns true
 * when the program ended, whereas runMain returns true when it did not.
 */
#include "platform/system/desktop.h"
#include "platform/system/executable.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"
#include "core/session/dates.h"
#include "core/reports/help.h"
#include "core/session/pointsrows.h"
#include "core/reports/spool.h"
#include "shell/acueil.h"
#include "shell/menup.h"
#include "shell/provisional.h"
#include "tests/shell/startuptesting.h"

#include <string>
#include <vector>

namespace ui = platform::ui;
namespace key = platform::ui::key;

namespace {

// Labels that are hidden are listed too, so a caption found here need not be on view.
std::vector<std::string> labelCaptions(const ui::Form& form)
{
    std::vector<std::string> captions;
    for (const auto& control : form.controls()) {
        if (const auto* label = dynamic_cast<const ui::Label*>(control.get())) {
            captions.push_back(label->caption());
        }
    }
    return captions;
}

// Gives the first label whose caption matches exactly, or null. The form keeps ownership, so the
// pointer is good while that form and its controls exist. The cases use the result directly and
// therefore ask for captions the form is known to hold.
const ui::Label* labelWith(const ui::Form& form, const std::string& caption)
{
    for (const auto& control : form.controls()) {
        if (const auto* label = dynamic_cast<const ui::Label*>(control.get()); label && label->caption() == caption) {
            return label;
        }
    }
    return nullptr;
}

bool contains(const std::vector<std::string>& lines, const std::string& text)
{
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// The welcome screen of club 7, started for real; the lines the menu
// starts are recorded.
class WelcomeTest : public StartupTest
{
protected:
    // Can be called once per table row, since it restarts the screen, clock and shared state. The
    // options file is written before runMain so that no club number is asked for. State a case
    // wants to preset has to be set after this call, or the restart wipes it. Of the records just
    // m_started is cleared; loops that compare the others clear them themselves.
    void start(std::initializer_list<std::pair<int, std::string>> fields = {{1, "BRIDGE CLUB"}})
    {
        restartProgram();
        m_started.clear();
        writeFile("options.007", optionsImage(fields));
        ASSERT_TRUE(runMain());
        entrees::EntryPoints& e = entrees::entryPoints();
        std::function<void()>* slots[] = {&e.inscription,   &e.definition,   &e.gestionfichier,   &e.menupoints,
                                          &e.menuchallenge, &e.appelminitel, &e.optionsgenerales, &e.menudonnes};
        for (int line = 1; line <= 8; ++line) {
            *slots[line - 1] = [this, line] { m_started.push_back(line); };
        }
        platform::system::installSystemActions(&m_system);
    }
    void TearDown() override
    {
        // The recorder is a member of the fixture, so it is taken out before the fixture is
        // destroyed.
        platform::system::installSystemActions(nullptr);
        StartupTest::TearDown();
    }
    // What is on top when the script reaches this point.
    void noteTop()
    {
        // The form is looked up when the script gets here, not when the step is queued. With no
        // form on top an empty name is recorded.
        script().call([this] { m_tops.push_back(ui::topForm() ? ui::topForm()->name() : ""); });
    }
    void noteFocus()
    {
        script().call([this] { m_focus.push_back(menupForm().focusedLine()); });
    }
    void noteBox()
    {
        // Needs a dialog on top, so it is queued after the key that opens the box and before the
        // press that closes it.
        script().call([this] { m_boxes.push_back(ui::topForm()->dialogText()); });
    }

    std::vector<int> m_started;
    std::vector<std::string> m_tops;
    std::vector<int> m_focus;
    std::vector<std::string> m_boxes;
    platform::system::RecordingSystemActions m_system;
};

TEST_F(WelcomeTest, ShowsTheClubsHeadingAndName)
{
    struct Row
    {
        const char* name;
        std::string nomclub;
        std::string heading;
        const char* shownName;
        const char* shownHeading;
    };
    // The heading goes through the same cleaning as the club prefix: outer blanks are dropped, and
    // a digit or an accented byte rejects the whole text. A rejected or blank heading gives way to
    // "CLUB DE :". In "\xC9TOILE" the escape ends at the T, which is no hexadecimal digit.
    const Row rows[] = {
        {"Named", "BRIDGE CLUB", "", "BRIDGE CLUB", "CLUB DE :"},
        {"Unnamed", "", "", "ENTRER UN NOM DE CLUB DANS LES OPTIONS", "CLUB DE :"},
        {"HeadingDigit", "BRIDGE CLUB", "1ER CLUB DE", "BRIDGE CLUB", "CLUB DE :"},
        {"HeadingBlanks", "BRIDGE CLUB", "  ASSOCIATION", "BRIDGE CLUB", "ASSOCIATION"},
        {"HeadingAccent", "BRIDGE CLUB", "ASSOCIATION \xC9TOILE", "BRIDGE CLUB", "CLUB DE :"},
        {"HeadingLetter", "BRIDGE CLUB", "ASSOCIATION DU", "BRIDGE CLUB", "ASSOCIATION DU"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        start({{1, row.nomclub}, {801, row.heading}});
        const std::vector<std::string> captions = labelCaptions(acueilForm());
        EXPECT_TRUE(contains(captions, row.shownName));
        EXPECT_TRUE(contains(captions, row.shownHeading));
        EXPECT_FALSE(labelWith(acueilForm(), "VOULEZ-VOUS VRAIMENT QUITTER O/N ")->visible());
    }
}

TEST_F(WelcomeTest, LongNameIsDrawnSmaller)
{
    const std::string name36 = "CERCLE DE BRIDGE DE LA VALLEE DU LOT";
    ASSERT_EQ(name36.size(), 36u);
    start({{1, name36.substr(0, 25)}});
    // The heading label takes the size worked out from the name. 36 x 1.6 x 18 is 1036.8, cut to
    // 1036, and shared among the 25 letters that fit the name field it gives 41.44.
    EXPECT_DOUBLE_EQ(labelWith(acueilForm(), "CLUB DE :")->font().size, 1036.0 / 25) << "Int(36 x 1.6 x 18) / 25";
    // Up to this length the full size holds, 36 x 1.6 = 57.6; the shrinking formula would give
    // 1036 / 18, about 57.56.
    EXPECT_DOUBLE_EQ(principal::welcomeTitleSize(1.6, 18), 57.6);
    // The cut to a whole number gives 1036 / 36, about 28.78 instead of 28.8, hence the tolerance.
    // At scale 1 the product is exactly 648, so the next line can compare exactly.
    EXPECT_NEAR(principal::welcomeTitleSize(1.6, 36), 57.6 / 2, 0.05);
    EXPECT_DOUBLE_EQ(principal::welcomeTitleSize(1, 36), 18);
}

TEST_F(WelcomeTest, VersionKeyShowsTheProgramsDate)
{
    start();
    script().key('V');
    noteBox();
    script().press(ui::answer::Ok);
    noteTop();
    EXPECT_FALSE(runUntilScriptEnds());
    const auto changed = platform::system::executableModificationTime();
    ASSERT_TRUE(changed);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0], "Version du : " + platform::basic::formatDateTime(changed.value(), "dd/mm/yyyy") + "\n");
    EXPECT_EQ(m_tops, std::vector<std::string>{"acueil"});
}

TEST_F(WelcomeTest, EchapThenOEndsAndShutsDownWhenAsked)
{
    struct Row
    {
        const char* name;
        const char* shutdown;
        bool powersOff;
    };
    const Row rows[] = {{"NoShutdown", "N", false}, {"Shutdown", "O", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // start() does not clear these records, so a shutdown from one row would count in the
        // next. Assigning to the member keeps its address, which is the one installed.
        m_system = platform::system::RecordingSystemActions();
        start({{1, "BRIDGE CLUB"}, {278, row.shutdown}});
        script().key(key::Escape);
        // The question blinks: it shows 300 ms after Echap and is hidden 300 ms later. 'O' is then
        // pressed while it is hidden and must still count as the answer.
        script().wait(300);
        script().call([] { EXPECT_TRUE(labelWith(acueilForm(), "VOULEZ-VOUS VRAIMENT QUITTER O/N ")->visible()); });
        script().wait(300);
        script().call([] { EXPECT_FALSE(labelWith(acueilForm(), "VOULEZ-VOUS VRAIMENT QUITTER O/N ")->visible()); });
        script().key('O');
        EXPECT_TRUE(runUntilScriptEnds());
        EXPECT_EQ(m_system.started().size(), row.powersOff ? 1u : 0u);
        if (row.powersOff) {
            EXPECT_EQ(m_system.started()[0].program, "systemctl");
        }
        // The end of the program has to close the options file itself; the fixture's closeAll
        // comes later, in TearDown.
        EXPECT_FALSE(platform::files::fileTable()[options::fileNumber].isOpen());
    }
}

TEST_F(WelcomeTest, UntransferredResultsAreWarnedOfBeforeQuitting)
{
    start();
    state::demarrage.transfertprevu = 1;
    script().key(key::Escape);
    script().key('O');
    noteBox();
    // Cancelling the warning keeps the program running with the question still open, which the
    // quit state 1 shows. A second 'O' therefore needs no new Echap, but it brings the warning
    // again, and Ok then ends the program. m_tops serves here to hold the quit state as text.
    script().press(ui::answer::Cancel);
    script().call([this] { m_tops.push_back(std::to_string(acueilForm().quitState())); });
    script().key('O');
    script().press(ui::answer::Ok);
    EXPECT_TRUE(runUntilScriptEnds());
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0], "IL N'Y A PAS EU DE TRANSFERT SUR QELU\n");
    EXPECT_EQ(m_tops, std::vector<std::string>{"1"});
}

TEST_F(WelcomeTest, RightClickWhileAskingEndsWithoutTheWarning)
{
    start({{1, "BRIDGE CLUB"}, {278, "O"}});
    // Both the warning and the shutdown are due here, so their absence comes from the right click
    // alone. No answer is queued for a warning box.
    state::demarrage.transfertprevu = 1;
    script().key(key::Escape);
    script().rightClick(100, 200);
    EXPECT_TRUE(runUntilScriptEnds());
    EXPECT_TRUE(m_system.started().empty());
}

TEST_F(WelcomeTest, OtherKeysOpenTheMenu)
{
    struct Row
    {
        const char* name;
        std::vector<int> keys;
    };
    // 'O' ends the program just after Echap; pressed alone it opens the menu like any letter. Once
    // the question is asked, a second Echap or 'N' also leads to the menu.
    const Row rows[] = {
        {"Enter", {key::Enter}},        {"OWithoutEchap", {'O'}}, {"EchapEchap", {key::Escape, key::Escape}},
        {"EchapN", {key::Escape, 'N'}}, {"Letter", {'X'}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        start();
        m_tops.clear();
        for (int code : row.keys) {
            script().key(code);
        }
        noteTop();
        script().key(key::Escape); // back to the welcome screen
        noteTop();
        EXPECT_FALSE(runUntilScriptEnds());
        EXPECT_EQ(m_tops, (std::vector<std::string>{"menup", "acueil"}));
    }
}

TEST_F(WelcomeTest, MenuFocusFollowsTheLineLeftByTheLastScreen)
{
    struct Row
    {
        const char* name;
        int ligneprompt;
        int focused;
    };
    const Row rows[] = {{"FirstDisplay", 0, 5}, {"TooLarge", 12, 1}, {"Three", 3, 3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        start();
        m_focus.clear();
        // Set after start(), which resets it, and before Enter, as the menu reads it when it is
        // shown.
        state::echangeprompt.ligneprompt = row.ligneprompt;
        script().key(key::Enter);
        noteFocus();
        script().key(key::PageDown);
        noteFocus();
        script().key(key::PageUp);
        noteFocus();
        script().call([this] { m_tops.push_back(ui::topForm()->name()); });
        EXPECT_FALSE(runUntilScriptEnds());
        EXPECT_EQ(m_focus, (std::vector<int>{row.focused, 8, 1}));
        EXPECT_EQ(m_tops.back(), "menup");
        // Moving the focus must not start a line.
        EXPECT_TRUE(m_started.empty());
    }
}

TEST_F(WelcomeTest, MenuMarkerFollowsTheFocusAndEnterStartsTheMarkedLine)
{
    struct Row
    {
        const char* name;
        std::vector<std::pair<int, int>> keys; // code, shift
        int marked;
    };
    const int shiftKey = ui::shift::Shift;
    const Row rows[] = {
        {"Tab", {{key::Tab, 0}}, 6},
        {"ShiftTab", {{key::Tab, shiftKey}}, 4},
        {"TabPastTheLastLine", {{key::PageDown, 0}, {key::Tab, 0}}, 1},
        {"ShiftTabBeforeTheFirstLine", {{key::PageUp, 0}, {key::Tab, shiftKey}}, 8},
        {"PageDown", {{key::PageDown, 0}}, 8},
        {"PageUpThenTabs", {{key::PageUp, 0}, {key::Tab, 0}, {key::Tab, 0}}, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        start();
        m_focus.clear();
        std::vector<double> markerOffsets;
        script().key(key::Enter); // the menu, on line 5
        for (const auto& [code, shift] : row.keys) {
            script().key(code, shift);
        }
        noteFocus();
        // Read while the menu is still up, before the Enter that starts the line. The marker's top
        // has to stay 5 below that of the focused control.
        script().call([&markerOffsets] {
            const menup& menu = menupForm();
            markerOffsets.push_back(menu.markerTop() - menu.focusedControl()->top());
        });
        script().key(key::Enter);
        EXPECT_FALSE(runUntilScriptEnds());
        EXPECT_EQ(m_focus, std::vector<int>{row.marked});
        EXPECT_EQ(markerOffsets, std::vector<double>{5});
        EXPECT_EQ(m_started, std::vector<int>{row.marked});
    }
}

TEST_F(WelcomeTest, MenuStartsTheChosenLineAndComesBack)
{
    start();
    script().key(key::Enter);                     // welcome -> menu, line 5 focused
    script().key(key::Enter);                     // starts line 5
    noteFocus();                                  // back on the menu, focus on the line the screen left
    script().key(key::Tab);                       // line 3 focused (the challenge left ligneprompt 2)
    script().key('A');                            // a letter starts the focused line
    // y is 17 + 148 + 5 = 170. The double click starts the line under it, whichever line has the
    // focus.
    script().doubleClick(100, 17 + 8 * 18.5 + 5); // the caption of line 8
    script().rightClick(5, 5);                    // back to the welcome screen
    noteTop();
    EXPECT_FALSE(runUntilScriptEnds());
    EXPECT_EQ(m_started, (std::vector<int>{5, 3, 8}));
    EXPECT_EQ(m_focus, std::vector<int>{2});
    EXPECT_EQ(m_tops, std::vector<std::string>{"acueil"});
}

TEST_F(WelcomeTest, MenuResetsTheTournamentStateBeforeEachScreen)
{
    start();
    state::datesseance.doublepas = 1;
    state::spool.calculfait = 1;
    state::fusion.decalagens = 12;
    state::reglagescalcul.modeclassement = "unique";
    state::lignespoints.modepoints = 1;
    // -1 tells a screen that was never started from one that found the value reset to 0.
    int doublepas = -1;
    entrees::entryPoints().menuchallenge = ([&] {
        doublepas = state::datesseance.doublepas;
        EXPECT_EQ(state::spool.calculfait, 0);
        EXPECT_EQ(state::fusion.decalagens, 0);
        EXPECT_EQ(state::reglagescalcul.modeclassement, "");
        EXPECT_EQ(state::lignespoints.modepoints, 0);
        EXPECT_EQ(state::echangeprompt.ligneprompt, 2);
    });
    script().key(key::Enter);
    script().key(key::Enter);
    EXPECT_FALSE(runUntilScriptEnds());
    EXPECT_EQ(doublepas, 0);
}

TEST_F(WelcomeTest, HelpAndMissingScreensComeBackToTheMenu)
{
    start();
    entrees::entryPoints().menudonnes = nullptr;
    script().key(key::Enter);
    script().key(key::F1);
    noteBox(); // no help list yet: it says so
    script().press(ui::answer::Ok);
    noteTop();
    script().key(key::PageDown);
    script().key(key::Enter); // line 8, not built yet
    noteBox();
    script().press(ui::answer::Ok);
    noteTop();
    // The refused choice leaves the focus on its own line, 8.
    noteFocus();
    EXPECT_FALSE(runUntilScriptEnds());
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_NE(m_boxes[0].find("FONCTION NON DISPONIBLE"), std::string::npos);
    EXPECT_EQ(m_boxes[1], "FONCTION NON DISPONIBLE\n");
    EXPECT_EQ(m_tops, (std::vector<std::string>{"menup", "menup"}));
    EXPECT_EQ(m_focus, std::vector<int>{8});
}

// A printout asks the screen on the prompt screen to build its table again;
// the registration sheet, a form of its own, leaves that request behind.
// The menu's next choice still starts its line, whether it comes at once or
// after Echap and back from the welcome screen.
TEST_F(WelcomeTest, AScreenThatPrintedDoesNotSwallowTheNextChoice)
{
    struct Row
    {
        const char* name;
        std::vector<int> keysBack; // from the menu the sheet left
    };
    const Row rows[] = {
        {"AtOnce", {}},
        {"AfterEchapAndBack", {key::Escape, key::Enter}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        start();
        entrees::entryPoints().inscription = [this] {
            m_started.push_back(1);
            state::echangeprompt.reaffiche = 1;
        };
        state::echangeprompt.ligneprompt = 1;
        script().key(key::Enter); // the menu, on line 1
        script().key(key::Enter); // the registration sheet, which printed
        for (int code : row.keysBack) {
            script().key(code);
        }
        script().key(key::Tab); // line 2
        script().key(key::Enter);
        EXPECT_FALSE(runUntilScriptEnds());
        EXPECT_EQ(m_started, (std::vector<int>{1, 2}));
    }
}

// The help is no choice: the menu shows again from a clean tournament
// state, and the next key starts its line.
TEST_F(WelcomeTest, HelpShowsTheMenuAgainFromACleanState)
{
    start();
    std::vector<int> calculfait;
    script().key(key::Enter);
    // The values are set with the menu already open, so a reset on its first display cannot
    // explain the zeros seen after the help.
    script().call([] {
        state::spool.calculfait = 1;
        state::lignespoints.modepoints = 1;
    });
    script().key(key::F1);
    script().press(ui::answer::Ok); // no help list yet: it says so
    noteTop();
    // Read before the next Enter, because starting a line resets the same values and would hide
    // what the help did.
    script().call([&calculfait] {
        calculfait.push_back(state::spool.calculfait);
        calculfait.push_back(state::lignespoints.modepoints);
    });
    script().key(key::Enter);
    EXPECT_FALSE(runUntilScriptEnds());
    EXPECT_EQ(m_tops, std::vector<std::string>{"menup"});
    EXPECT_EQ(calculfait, (std::vector<int>{0, 0}));
    EXPECT_EQ(m_started, std::vector<int>{5});
}

TEST_F(WelcomeTest, RegistrationLineTakesTheStoredSession)
{
    start({{1, "BRIDGE CLUB"}});
    // Written after start(), which has opened the options file. Slot 13 and 07/01/2024 differ from
    // what the fixture's clock would give, 12/03/2024 in the morning, so finding them proves they
    // came from the file.
    ASSERT_TRUE(options::writeInt(options::field::numseance, 13).ok());
    ASSERT_TRUE(options::writeText(options::field::dateseance, "07/01/2024").ok());
    std::string date;
    int slot = 0;
    // The empty date and slot 0 set above would fail the final checks if the registration line
    // were not started.
    entrees::entryPoints().inscription = ([&] {
        date = state::datesseance.dateseance;
        slot = state::seance.numseance;
        EXPECT_EQ(state::tournoi.verifdejainscrit, 1);
        EXPECT_EQ(state::recherchenom.fichierchoisi, "fil");
        EXPECT_EQ(state::fusion.nbsections, 1);
    });
    state::echangeprompt.ligneprompt = 1;
    script().key(key::Enter);
    script().key(key::Enter);
    EXPECT_FALSE(runUntilScriptEnds());
    EXPECT_EQ(date, "07/01/2024");
    EXPECT_EQ(slot, 13);
}

} // namespace
