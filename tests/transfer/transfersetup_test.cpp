#include "transfer/setup/transfertminitel.h"

#include "transfer/automata/windowautomata.h"
#include "transfer/results/creeminif.h"

#include "core/options/optionfields.h"
#include "core/options/optionsfile.h"
#include "core/prompt/entrees.h"
#include "core/prompt/genemenu.h"
#include "core/prompt/promptstate.h"
#include "core/reports/spool.h"
#include "core/reports/transferbase.h"
#include "core/session/dates.h"
#include "core/session/sectionstate.h"
#include "shell/startup.h"

#include "platform/files/fileops.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/screen.h"
#include "platform/ui/script.h"

#include "tests/support/scriptedscreen.h"
#include "tests/support/tempfolder.h"

#include <sys/stat.h>

#include <filesystem>
#include <functional>

namespace ui = platform::ui;
namespace key = platform::ui::key;
namespace field = options::field;

namespace {

// The transfer screen of club 123 on a fresh options file, run through the
// real prompt screen with scripted keys; the screen opens on line 1.
class TransferSetup : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        startScriptedScreen();
        state::echangeprompt = state::PromptExchange {};
        entrees::entryPoints() = entrees::EntryPoints {};
        state::spool.modetransfert = 1;
        state::spool.calculfait = 1;
        state::demarrage.optionsnouvelles = 0;
        state::transfertminitel = {};
        state::envoiminitel = {};
        state::seance.numseance = 13;
        state::datesseance.dateseance = "07/03/2004";
        state::fusion.nbsections = 1;
        ASSERT_TRUE(options::createOptionsFile(123).ok());
        ASSERT_TRUE(options::openOptionsFile(123).ok());
        ASSERT_TRUE(options::writeText(field::codeminitel, "123").ok());
        ASSERT_TRUE(options::writeText(field::motdepassetransfert, "ABCDEF").ok());
        ASSERT_TRUE(options::writeText(field::typetransfertminitel, "R").ok());
        ASSERT_TRUE(options::writeText(field::lastTransferKind, "Q").ok());
    }
    void TearDown() override
    {
        minitel::setTransferTerminal({});
        ui::stopUi();
        TempFolder::TearDown();
    }

    static ui::Script& script() { return ui::script(); }
    static void check(std::function<void()> test) { script().call(std::move(test)); }
    static std::string stored(const options::Field& f) { return options::readText(f); }
    static void down(int lines)
    {
        for (int i = 0; i < lines; ++i)
            script().key(key::Down);
    }
    static void run(int simultane)
    {
        script().key(key::Escape);
        minitel::transfertminitel(simultane);
    }
};

TEST_F(TransferSetup, ClubTransferShowsItsLinesAndStoresEachAnswerAtItsWidth)
{
    check([] {
        const std::string drawn = genemenuForm().displayList().allText();
        EXPECT_NE(drawn.find(" CODE MINITEL 123 "), std::string::npos);
        EXPECT_NE(drawn.find("RESULTAT SEUL/ TOUT  R/T"), std::string::npos);
        EXPECT_NE(drawn.find("******"), std::string::npos);
        EXPECT_EQ(drawn.find("ABCDEF"), std::string::npos);
    });
    script().key(key::Delete);
    script().type("XYZ");
    check([] {
        const std::string drawn = genemenuForm().displayList().allText();
        EXPECT_NE(drawn.find("***"), std::string::npos);
        EXPECT_EQ(drawn.find("XYZ"), std::string::npos);
    });
    down(1);
    script().type("AB12");
    down(1);
    script().type("Q"); // not a transfer kind: ignored
    check([] { EXPECT_EQ(stored(field::typetransfertminitel), "R"); });
    script().key(key::Backspace);
    script().type("A"); // offered nowhere on the line, but accepted
    run(0);
    EXPECT_EQ(stored(field::motdepassetransfert), "XYZ   ");
    EXPECT_EQ(stored(field::motdepassesimultane), "      ");
    EXPECT_EQ(stored(field::codearbitre), "AB12");
    EXPECT_EQ(stored(field::typetransfertminitel), "A");
    EXPECT_EQ(state::spool.modetransfert, 0);
    EXPECT_EQ(state::spool.calculfait, 0);
    EXPECT_EQ(stored(field::lastTransferKind), "Q");
}

TEST_F(TransferSetup, SimultaneousEventAsksForItsCodeAndSection)
{
    check([] {
        const std::string drawn = genemenuForm().displayList().allText();
        EXPECT_NE(drawn.find("CODE POUR SIMULT   Ex RDFA26"), std::string::npos);
        EXPECT_NE(drawn.find("NUMERO DE SECTION"), std::string::npos);
        EXPECT_EQ(drawn.find("RESULTAT SEUL"), std::string::npos);
    });
    script().key(key::Delete);
    script().type("SIMPAS");
    down(2);
    script().type("RDFA26");
    down(1);
    script().type("2");
    run(1);
    EXPECT_EQ(stored(field::motdepassesimultane), "SIMPAS");
    EXPECT_EQ(stored(field::motdepassetransfert), "ABCDEF");
    EXPECT_EQ(stored(field::codesimultane), "RDFA26");
    EXPECT_EQ(stored(field::transferSection), "  2");
}

TEST_F(TransferSetup, F10BuildsTheFileNotesTheTransferAndRunsTheTerminal)
{
    bool ran = false;
    minitel::setTransferTerminal([&ran] {
        ran = true;
        struct stat st {};
        ASSERT_EQ(::stat("MINIF", &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(state::envoiminitel.motdepassetransfert, "ABCDEF");
        EXPECT_EQ(state::envoiminitel.typetransfert, "FFB");
    });
    script().key(key::F10);
    minitel::transfertminitel(0);
    EXPECT_TRUE(ran);
    EXPECT_EQ(stored(field::lastTransferKind), "B");
    EXPECT_EQ(stored(field::basetransfert), "123A07");
    EXPECT_EQ(state::spool.modetransfert, 0);
}

// A ranking-only transfer from the screen to the end of the dialogue: the
// terminal's automaton reads the file the screen built and sends its line.
TEST_F(TransferSetup, RankingTransferRunsToItsEndOnRecordedPrompts)
{
    namespace automata = minitel::automata;
    std::vector<std::string> sent;
    std::string ending;
    automata::FunctionLine line({
        [&sent](const std::string& text, double) { sent.push_back(text); },
        {},
        {},
        [&ending](const std::string& message) { ending = message; },
    });
    minitel::setTransferTerminal([&] {
        auto automaton = automata::transferFromSession();
        ASSERT_TRUE(automaton);
        automata::DialogueRunner runner(*automaton.value(), line, 0);
        for (const char* prompt : {"x/Fin", "ENVOI", "SUITE", "S ...", "S ..."})
            runner.received(prompt, 1);
    });
    script().key(key::F10);
    minitel::transfertminitel(0);
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[1], std::string("    ") + minitel::envoi); // no arbiter code typed
    EXPECT_EQ(sent[3].substr(0, 10), "\x01" "123A07cl1");
    EXPECT_EQ(ending, "TRANSFERT TERMINE");
}

TEST_F(TransferSetup, RefusedTransfersWriteNothing)
{
    struct Row
    {
        const char* name;
        int optionsnouvelles;
        const char* codeminitel;
        const char* codesimultane;
    };
    const Row rows[] = {
        {"newer options with a short simultaneous code", 1, "123", "RDF"},
        {"a simultaneous code that names no file", 0, "123", "R/.A26"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        state::demarrage.optionsnouvelles = row.optionsnouvelles;
        ASSERT_TRUE(options::writeText(field::codeminitel, row.codeminitel).ok());
        ASSERT_TRUE(options::writeText(field::codesimultane, row.codesimultane).ok());
        bool ran = false;
        minitel::setTransferTerminal([&ran] { ran = true; });
        script().key(key::F10);
        if (row.optionsnouvelles == 0)
            script().press(ui::answer::Ok); // the file could not be made
        minitel::transfertminitel(1);
        EXPECT_FALSE(ran);
        EXPECT_FALSE(std::filesystem::exists("MINIF"));
        EXPECT_EQ(stored(field::lastTransferKind), "Q");
    }
}

TEST_F(TransferSetup, WithoutTerminalTheBuiltFileIsRemoved)
{
    script().key(key::F10);
    script().press(ui::answer::Ok);
    minitel::transfertminitel(0);
    EXPECT_FALSE(std::filesystem::exists("MINIF"));
}

TEST(TransferSetupFields, SectionNumberIsRightAligned)
{
    EXPECT_EQ(minitel::sectionField("2"), "  2");
    EXPECT_EQ(minitel::sectionField(" 12 "), " 12");
    EXPECT_EQ(minitel::sectionField(""), "   ");
    EXPECT_EQ(minitel::sectionField("1234"), "123");
}

TEST(TransferSetupFields, ResultsMenuReachesTheScreenThroughItsSlot)
{
    int seen = -1;
    entrees::entryPoints() = entrees::EntryPoints {};
    entrees::entryPoints().transfertminitel = [&seen](int simultane) { seen = simultane; };
    entrees::transfertminitel(1);
    EXPECT_EQ(seen, 1);
    entrees::entryPoints() = entrees::EntryPoints {};
}

} // namespace
