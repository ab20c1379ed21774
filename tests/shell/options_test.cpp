/*
 * Drives the general options screen and the television message editor with scripted keys, then
 * checks the stored bytes, the message boxes and which screen remains. Input and callbacks are
 * queued in script() before the screen is called, so a callback sees the screen as it stands at
 * that point of the script. OptionsScreen starts the program on a newly written options file, and
 * TvMessages adds the eight message lines. The backup tests use the folder "a" as the drive, and
 * one of them works on files alone, without the screen.
 */
#include "shell/options/optionsgenerales.h"
#include "shell/options/floppybackup.h"
#include "shell/options/messagestv.h"

#include "core/players/playerstate.h"
#include "core/prompt/genemenu.h"
#include "shell/acueil.h"

#include "platform/basic/cp1252literal.h"
#include "platform/files/bytes.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"

#include "tests/shell/startuptesting.h"
#include "tests/support/cutrecovery.h"
#include "tests/support/writecuts.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace ui = platform::ui;
namespace key = platform::ui::key;
namespace fs = std::filesystem;

namespace {

bool welcomeShows(const std::string& caption)
{
    for (const auto& control : acueilForm().controls()) {
        if (const auto* label = dynamic_cast<const ui::Label*>(control.get()); label && label->caption() == caption) {
            return true;
        }
    }
    return false;
}

// position is 1-based like the offsets in the tables below, so 220 reads the bytes at indexes 219
// to 222. memcpy copes with a value at no float alignment. The string must reach position + 3.
float singleAt(const std::string& bytes, std::size_t position)
{
    float value = 0;
    std::memcpy(&value, bytes.data() + position - 1, sizeof value);
    return value;
}

// The options screen of club 7 (an "options." file), started from its
// welcome screen; Echap at the end of each script starts the program again.
class OptionsScreen : public StartupTest
{
protected:
    // Each pair in fields is a 1-based position and the text placed there in the options image.
    // Table tests call this again for each row, so no row sees what another stored. A failed
    // assertion here leaves only this helper, not the test.
    void start(std::initializer_list<std::pair<int, std::string>> fields = {})
    {
        restartProgram();
        writeFile("options.007", optionsImage(fields));
        ASSERT_TRUE(runMain());
        entrees::entryPoints().optionsgenerales = [] { divers::optionsgenerales(); };
    }
    // The screen opens on line 4.
    void moveTo(int line)
    {
        for (int from = 4; from < line; ++from) {
            script().key(key::Down);
        }
        for (int from = 4; from > line; --from) {
            script().key(key::Up);
        }
    }
    void noteBox()
    {
        // Queue this before the press that answers the box: the text is read when the script gets
        // here, while the box is still the top form.
        script().call([this] { m_boxes.push_back(ui::topForm()->dialogText()); });
    }
    // Runs the screen to its end; false when it did not start the program
    // again (the welcome screen not showing).
    bool runScreen()
    {
        acueilForm().unload(); // as the main menu does before it opens a screen
        try {
            divers::optionsgenerales();
        } catch (const ProgramEnded&) {
            return false;
        }
        // The welcome screen was unloaded above, so seeing it again means the program has started
        // anew.
        return acueilForm().isVisible();
    }
    static std::string options() { return readFile("options.007"); }

    std::vector<std::string> m_boxes;
};

} // namespace

TEST_F(OptionsScreen, StoresEachLineAsTyped)
{
    struct Row
    {
        const char* name;
        int line;
        const char* typed;
        bool answerBox;       // a message box comes and is answered OK
        std::size_t position; // 1-based
        std::string stored;
    };
    const std::string blanks(25, ' ');
    const Row rows[] = {
        {"LongClubName", 1, "CERCLE DE BRIDGE DE LA VALLEE", false, 1, "CERCLE DE BRIDGE DE LA VA"},
        {"ShortClubName", 1, "Club", false, 1, "Club" + blanks.substr(0, 21)},
        {"Subtitle", 3, "Tournoi du jeudi", false, 26, "Tournoi du jeudi     "},
        {"PresetLetter", 14, "x", false, 245, "X" + blanks.substr(0, 14)},
        {"TenSectionsNotStored", 14, "10", false, 276, "  "},
        {"ThirtySections", 14, "30", false, 276, std::string("\x1E\x00", 2)},
        {"CentringYes", 10, "o", false, 280, "O"},
        {"CentringOtherLetter", 10, "x", false, 280, " "},
        {"ShutdownNo", 15, "n", false, 278, "N"},
        {"MinitelCodeUpperCased", 6, "ab1", false, 281, "AB1"},
        {"MinitelCodeRefusesOthers", 6, "a-", true, 281, "A  "},
        {"MinitelCodeRefusesBlank", 6, "a b", true, 281, "A  "},
        {"PhonePrefix", 13, "n", false, 226, "N"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        start();
        m_boxes.clear();
        moveTo(row.line);
        script().type(row.typed);
        if (row.answerBox) {
            noteBox();
            script().press(ui::answer::Ok);
        }
        script().key(key::Escape);
        ASSERT_TRUE(runScreen());
        EXPECT_EQ(options().substr(row.position - 1, row.stored.size()), row.stored);
        EXPECT_EQ(m_boxes.size(), row.answerBox ? 1u : 0u);
    }
}

TEST_F(OptionsScreen, NumbersAreStoredAsSingles)
{
    struct Row
    {
        const char* name;
        int line;
        const char* typed;
        std::size_t position;
        float stored;
    };
    // 7.5, 12.5 and 2.25 have exact binary forms, so a difference cannot come from rounding the
    // decimal text.
    const Row rows[] = {
        {"NonMemberPrice", 8, "7.5", 220, 7.5f},
        {"MemberPrice", 9, "12.5", 322, 12.5f},
        {"Rate", 12, "2.25", 266, 2.25f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        start();
        moveTo(row.line);
        script().type(row.typed);
        script().key(key::Escape);
        ASSERT_TRUE(runScreen());
        EXPECT_FLOAT_EQ(singleAt(options(), row.position), row.stored);
    }
}

TEST_F(OptionsScreen, ARateOfZeroKeepsTheStoredOne)
{
    start();
    // Puts 3 in the file directly, so that a kept rate can be told from a stored zero. It must
    // follow start(), which writes the file anew.
    ASSERT_TRUE(options::writeSingle(options::field::reversement, 3).ok());
    moveTo(12);
    script().key(key::Delete);
    script().type("0");
    script().key(key::Escape);
    ASSERT_TRUE(runScreen());
    EXPECT_FLOAT_EQ(singleAt(options(), 266), 3.0f);
}

TEST_F(OptionsScreen, ShowsTheStoredValues)
{
    struct Row
    {
        const char* name;
        float memberPrice;
        float nonMemberPrice;
        const char* memberShown;
        const char* nonMemberShown;
    };
    // 12.3456 has seven characters: the member line shows nothing, while the non-member line shows
    // it whole. 0.04 is blank on both.
    const Row rows[] = {
        {"SevenCharactersShowNothing", 12.3456f, 12.3456f, "", "12.3456"},
        {"ShortPrice", 12.5f, 12.5f, "12.5", "12.5"},
        {"BelowFiveCents", 0.04f, 0.04f, "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        start({{289, "N"}, {245, "Orange         "}, {1, "BRIDGE CLUB"}});
        ASSERT_TRUE(options::writeSingle(options::field::prixabonne, row.memberPrice).ok());
        ASSERT_TRUE(options::writeSingle(options::field::prixnonabonne, row.nonMemberPrice).ok());
        std::vector<std::string> shown;
        // Read while the screen is still open, since the Escape queued after it starts the program
        // again. The last value, 4, is the opening line that moveTo() counts from.
        script().call([&shown] {
            const state::PromptExchange& p = state::echangeprompt;
            shown = {p.valeurs(1),
                     p.valeurs(9),
                     p.valeurs(8),
                     p.valeurs(14),
                     genemenuForm().layout().helpText,
                     genemenuForm().layout().titleText,
                     std::to_string(genemenuForm().currentLine())};
        });
        script().key(key::Escape);
        ASSERT_TRUE(runScreen());
        EXPECT_EQ(shown,
                  (std::vector<std::string>{"BRIDGE CLUB", row.memberShown, row.nonMemberShown, "5",
                                            " CONNEXION INTERNET :Orange  ", " OPTIONS GENERALES  ", "4"}));
    }
}

TEST_F(OptionsScreen, AnOlderOptionsFileKeepsItsClubName)
{
    // start() would write options.007, so the steps are done by hand here with the settings in
    // "$club".
    restartProgram();
    writeFile("$club", optionsImage({{1, "ANCIEN CLUB"}}));
    ASSERT_TRUE(runMain());
    ASSERT_EQ(state::demarrage.optionsnouvelles, 0);
    moveTo(1);
    script().type("X");
    script().key(key::Escape);
    ASSERT_TRUE(runScreen());
    EXPECT_EQ(readFile("$club").substr(0, 11), "ANCIEN CLUB");
}

TEST_F(OptionsScreen, EchapAndF10StartAgainWithTheNewSettings)
{
    for (int leave : {key::Escape, key::F10}) {
        SCOPED_TRACE(leave);
        start({{1, "BRIDGE CLUB"}});
        moveTo(1);
        script().key(key::Backspace); // a long answer loses one character a key
        for (int i = 0; i < 11; ++i) {
            script().key(key::Backspace);
        }
        script().type("CLUB DU LAC");
        script().key(leave);
        ASSERT_TRUE(runScreen());
        EXPECT_TRUE(welcomeShows("CLUB DU LAC"));
        EXPECT_EQ(state::demarrage.nomclub, "CLUB DU LAC");
        EXPECT_TRUE(platform::files::fileTable()[options::fileNumber].isOpen());
    }
}

TEST_F(OptionsScreen, AHundredEchapsLeaveTheStackAsItWas)
{
    start({{1, "BRIDGE CLUB"}});
    // The address of a local shows how deep the stack is at the welcome screen. If a restart ran
    // inside the screen it came from, each round would add frames and the last address would
    // differ from the first.
    std::vector<const void*> frames;
    const double line7 = 17 + 7 * 18.5 + 5; // the caption of menu line 7
    for (int round = 0; round < 100; ++round) {
        script().key(key::Enter); // welcome -> main menu
        script().doubleClick(100, line7);
        script().key(key::Escape); // the options screen: the program starts again
        script().call([&frames] {
            int here = 0;
            frames.push_back(&here);
            EXPECT_EQ(ui::topForm()->name(), "acueil");
        });
    }
    EXPECT_FALSE(runUntilScriptEnds());
    ASSERT_EQ(frames.size(), 100u);
    EXPECT_EQ(frames.front(), frames.back());
}

TEST_F(OptionsScreen, BackupCopiesTheClubFilesToTheDrive)
{
    start();
    writeFile("EXPE13", std::string("\x01\x02 expert", 9));
    writeFile("exp.txt", "points");
    writeFile("xch13", "challenge");
    fs::create_directory("a");
    // File 2 may or may not be open after start(), so its state is noted here and must be the same
    // after the backup; file 3 must be open in any case.
    const bool addressesOpen = platform::files::fileTable()[2].isOpen();
    moveTo(7);
    script().key(key::Enter);
    noteBox();
    script().press(ui::answer::Ok);
    EXPECT_FALSE(runScreen()); // back to the main menu
    ASSERT_EQ(m_boxes, std::vector<std::string>{"ENLEVER LA DISQUETTE ET APPUYER SUR UNE TOUCHE\n"});
    for (const char* name : {"fil.007", "add.007", "EXPE13", "exp.txt"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::exists(fs::path("a") / name));
        EXPECT_EQ(readFile("a/" + std::string(name)), readFile(name));
    }
    EXPECT_FALSE(fs::exists("a/xch13"));
    EXPECT_TRUE(platform::files::fileTable()[3].isOpen());
    EXPECT_EQ(platform::files::fileTable()[2].isOpen(), addressesOpen);
}

TEST_F(OptionsScreen, BackupFailuresAreToldAndTheFilesReopened)
{
    struct Row
    {
        const char* name;
        std::function<void()> prepare;
        std::string told;
        bool screenAgain;
    };
    const Row rows[] = {
        {"NoDrive", [] {}, platform::basic::cp1252("PLACEZ LA DIQUETTE DANS LE LECTEUR ET APPUYEZ SUR Entrée\n"), true},
        {"CopyRefused",
         [] {
             // The folder holds x so that it is not empty: a file cannot be written under this
             // name, and a plain removal of the folder fails too.
             fs::create_directories("a/fil.007/x"); // a folder where the copy goes
         },
         "SAUVEGARDE SUR DISQUETTE IMPOSSIBLE", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        start();
        m_boxes.clear();
        row.prepare();
        std::vector<std::string> after;
        moveTo(7);
        script().key(key::Enter);
        noteBox();
        script().press(ui::answer::Ok);
        // Without the folder "a" the options screen comes back after the box, so an Escape is
        // needed to leave it and restart. When the copy is refused the screen ends by itself, back
        // at the main menu, and no Escape is queued.
        if (row.screenAgain) {
            script().call([&after] { after.push_back(ui::topForm()->name()); });
            script().key(key::Escape);
        }
        const bool restarted = runScreen();
        EXPECT_EQ(restarted, row.screenAgain);
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].substr(0, row.told.size()), row.told);
        EXPECT_EQ(after, row.screenAgain ? std::vector<std::string>{"genemenu"} : std::vector<std::string>{});
        EXPECT_TRUE(platform::files::fileTable()[3].isOpen());
        fs::remove_all("a");
    }
}

// Cut at any of its changes, by a kill, a full disk or a disk made
// read-only, the backup leaves on the key the whole set of the earlier
// backup or the whole new one, never files of two dates.
TEST_F(OptionsScreen, ACutBackupLeavesOneWholeSetOnTheKey)
{
    writecuts::Operation backup;
    backup.prepare = [this] {
        start();
        writeFile("EXPE13", "today's points");
        fs::create_directory("a");
        // Each old copy carries a text that differs from the working file, so that a mix of two
        // dates can be told apart.
        for (const std::string name : {"fil.007", "add.007", "EXPE13"})
            writeFile("a/" + name, "last week's " + name);
    };
    backup.run = [this] {
        // Drops whatever an earlier run, cut before its end, left unplayed in the script.
        script().clear();
        moveTo(7);
        script().key(key::Enter);
        script().press(ui::answer::Ok);
        (void)runScreen();
    };
    backup.restart = [] { return cutrecovery::restart() + divers::settleCutBackup(); };
    backup.journaled = false;
    EXPECT_GT(writecuts::checkEveryCut(backup), 6u);
}

// What the start says of a backup cut on the key, and what it makes of it:
// forgotten while its copies were being written, finished once they were.
TEST_F(OptionsScreen, TheStartSettlesABackupCutOnTheKey)
{
    struct Row
    {
        const char* name;
        const char* stage;
        std::string told;
        std::string fileAfter; // a/fil.007
    };
    const Row rows[] = {
        {"copies being written", "copies en cours",
         "LA SAUVEGARDE SUR DISQUETTE A ETE INTERROMPUE : LA DISQUETTE EST COMME AVANT", "last week's"},
        {"copies written", "copies ecrites", "LA SAUVEGARDE SUR DISQUETTE A ETE INTERROMPUE : ELLE A ETE TERMINEE",
         "today's"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all("a");
        fs::create_directory("a");
        writeFile("a/fil.007", "last week's");
        // The new copy waits under a hidden name beside the old file. The second line of
        // .sauvegarde decides its fate: "copies en cours" deletes it and keeps the old file,
        // "copies ecrites" puts it in place of fil.007.
        writeFile("a/.fil.007.sauvegarde", "today's");
        // add.007's copy was put in place before the cut, when written.
        writeFile("a/.sauvegarde",
                  std::string("bridgeclub sauvegarde\r\n") + row.stage + "\r\nfil.007\r\nadd.007\r\nfin\r\n");
        EXPECT_EQ(divers::settleCutBackup(), row.told);
        EXPECT_EQ(readFile("a/fil.007"), row.fileAfter);
        for (const char* gone : {"a/.sauvegarde", "a/.fil.007.sauvegarde"})
            EXPECT_FALSE(fs::exists(gone)) << gone;
        // With .sauvegarde gone there is nothing left to settle, so a second call returns an empty
        // text.
        EXPECT_EQ(divers::settleCutBackup(), "") << "told once";
    }
}

TEST(OptionsValues, MinitelCodesAreLettersAndDigits)
{
    struct Row
    {
        const char* code;
        bool accepted;
    };
    // Letters of either case and digits pass, and so does an empty code; the byte C9, an accented
    // letter in cp1252, does not.
    const Row rows[] = {{"", true}, {"A1z", true}, {"A-1", false}, {"A 1", false}, {"\xC9T", false}, {"..", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(divers::isMinitelCode(row.code), row.accepted);
    }
}

namespace {

// The television's message lines of club 7, edited from the options screen.
class TvMessages : public OptionsScreen
{
protected:
    static std::string storedLines() { return options().substr(825, 8 * 23); }
    // Records the top form and the captions when the script gets here; queue it after the key that
    // stores the lines and before the one that closes the display.
    void noteTv()
    {
        script().call([this] {
            m_tops.push_back(ui::topForm()->name());
            for (int i = 1; i <= 8; ++i) {
                m_captions.push_back(messagetvForm().line(i)->caption());
            }
        });
    }
    std::vector<std::string> m_tops;
    std::vector<std::string> m_captions;
};

// text must not exceed 23 characters: the unsigned subtraction would wrap and std::string would
// throw.
std::string padded(const std::string& text)
{
    return text + std::string(23 - text.size(), ' ');
}

} // namespace

TEST_F(TvMessages, EchapKeepsTheStoredLines)
{
    start({{826, "Tournoi ce soir"}, {849, "Galette des rois"}});
    const std::string before = storedLines();
    script().type("Annule");
    script().key(key::Escape);
    divers::messagestv();
    EXPECT_EQ(storedLines(), before);
    EXPECT_FALSE(messagetvForm().isVisible());
}

TEST_F(TvMessages, StoringShowsTheEightLines)
{
    struct Row
    {
        const char* name;
        std::function<void(ui::Script&)> validate;
    };
    const Row rows[] = {
        {"F10", [](ui::Script& s) { s.key(key::F10); }},
        {"EnterOnDisplayLine",
         [](ui::Script& s) {
             s.key(key::PageDown);
             s.key(key::Enter);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        start({{826, "Tournoi ce soir"}, {849, "Galette des rois"}});
        m_tops.clear();
        m_captions.clear();
        script().key(key::Delete); // line 1 emptied
        script().key(key::Down);
        script().key(key::Down);
        script().type("Bienvenue au club !"); // line 3
        row.validate(script());
        noteTv();
        script().key(key::Escape);
        divers::messagestv();
        // One emptied line, one untouched, one typed and five blank ones make the eight of 23
        // bytes; the captions below are the same lines without their padding.
        EXPECT_EQ(storedLines(),
                  std::string(23, ' ') + padded("Galette des rois") + padded("Bienvenue au club !")
                      + std::string(5 * 23, ' '));
        EXPECT_EQ(m_tops, std::vector<std::string>{"messagetv"});
        EXPECT_EQ(m_captions,
                  (std::vector<std::string>{"", "Galette des rois", "Bienvenue au club !", "", "", "", "", ""}));
        EXPECT_FALSE(messagetvForm().isVisible());
    }
}

TEST_F(TvMessages, OptionsLineElevenOpensTheEditorAndARightClickCloses)
{
    start();
    for (int line = 4; line < 11; ++line) {
        script().key(key::Down);
    }
    script().key(key::Enter);
    // The literal is split after \xE9 because a hex escape takes in every hex digit that follows;
    // unsplit, the "e" of "e du" would become part of it.
    script().type("Soir\xE9"
                  "e du Nouvel An");
    script().key(key::F10);
    noteTv();
    script().rightClick(100, 30); // on line 2
    // Once the right click has closed the message display, the options screen is on top again, and
    // the Escape that follows is for it.
    script().call([this] { m_tops.push_back(ui::topForm()->name()); });
    script().key(key::Escape);
    ASSERT_TRUE(runScreen());
    EXPECT_EQ(m_tops, (std::vector<std::string>{"messagetv", "genemenu"}));
    EXPECT_EQ(m_captions.front(),
              "Soir\xE9"
              "e du Nouvel An");
    EXPECT_EQ(storedLines().substr(0, 23),
              padded("Soir\xE9"
                     "e du Nouvel An"));
}

TEST_F(TvMessages, AFullLineFitsTheScreen)
{
    start();
    state::echangeprompt.valeurs(1) = std::string(23, 'W');
    messagetvForm().show();
    const ui::Label* line = messagetvForm().line(1);
    // textWidth measures in the form's font, so the label's own font is set on the form first.
    messagetvForm().setFont(line->font());
    EXPECT_LE(messagetvForm().textWidth(line->caption()), line->width());
    // The lower bound keeps the font from being needlessly small, and an empty caption from
    // passing: 23 W must fill over nine tenths of the line.
    EXPECT_GT(messagetvForm().textWidth(line->caption()), 0.9 * line->width());
    messagetvForm().unload();
}
