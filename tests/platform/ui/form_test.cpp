#include "platform/basic/arrays.h"
#include "platform/basic/clock.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/screen.h"
#include "platform/ui/timer.h"
#include "tests/platform/ui/uitest.h"

#include <string>
#include <vector>

namespace ui = platform::ui;
namespace key = platform::ui::key;

namespace {

// A screen that records what reaches it: Enter hides it (a modal show
// returns), Esc unloads it, F2 opens its inner screen modally, F3 asks a
// Yes/No question.
class RecordingForm : public ui::Form
{
public:
    explicit RecordingForm(std::string name, RecordingForm* inner = nullptr)
        : Form(std::move(name))
        , m_inner(inner)
    {
    }

    // Per-load state, set afresh by Form_Load.
    struct State
    {
        std::string typed;
        std::vector<std::string> keys;
        int ticks = 0;
        int lastAnswer = 0;
    };
    State state;
    int loads = 0;
    int timerInterval = 0;
    bool enterHides = true;

protected:
    void Form_Load() override
    {
        ++loads;
        state = State{};
        setFontName("courier new");
        printAt(10, 10, name());
        if (timerInterval > 0) {
            ui::Timer& timer = addTimer(timerInterval);
            timer.onTimer = [this] { ++state.ticks; };
        }
    }
    void Form_KeyDown(int& KeyCode, int Shift) override
    {
        state.keys.push_back("down " + std::to_string(KeyCode) + "/" + std::to_string(Shift));
        if (KeyCode == key::Enter && enterHides) {
            hide();
        } else if (KeyCode == key::Escape) {
            unload();
        } else if (KeyCode == key::F1 + 1 && m_inner) {
            m_inner->showModal();
        } else if (KeyCode == key::F1 + 2) {
            state.lastAnswer = ui::msgBox("QUITTER ?", ui::msgbox::YesNo | ui::msgbox::Question);
        }
    }
    void Form_KeyPress(int& KeyAscii) override
    {
        state.keys.push_back("press " + std::to_string(KeyAscii));
        if (KeyAscii >= 32) {
            state.typed += static_cast<char>(KeyAscii);
        }
    }

private:
    RecordingForm* m_inner;
};

using FormTest = UiTest;

TEST_F(FormTest, ModalShowReturnsAfterHideKeepingState)
{
    RecordingForm form("essai");
    script().type("ab");
    script().key(key::Enter);
    form.showModal();
    EXPECT_EQ(form.state.typed, "ab");
    // Enter hid the screen: its character has no screen left to reach.
    EXPECT_EQ(form.state.keys.back(), "down 13/0");
    EXPECT_TRUE(form.isLoaded());
    EXPECT_FALSE(form.isVisible());

    script().type("c");
    script().key(key::Enter);
    form.showModal();
    EXPECT_EQ(form.loads, 1);
    EXPECT_EQ(form.state.typed, "abc");
    EXPECT_EQ(form.displayList().allText(), "essai");
}

TEST_F(FormTest, UnloadResetsTheForm)
{
    RecordingForm form("essai");
    form.timerInterval = 100;
    script().type("ab");
    script().key(key::Escape);
    form.showModal();
    EXPECT_FALSE(form.isLoaded());
    EXPECT_TRUE(form.displayList().empty());
    EXPECT_TRUE(form.controls().empty());

    script().wait(1000); // the unloaded form's timer is gone
    script().key(key::Enter);
    form.showModal();
    EXPECT_EQ(form.loads, 2);
    EXPECT_EQ(form.state.typed, "");
    EXPECT_EQ(form.state.ticks, 10);
    EXPECT_EQ(form.displayList().allText(), "essai");
}

TEST_F(FormTest, ModalScreenOpensAnotherAndKeysFollowTheTop)
{
    RecordingForm inner("interieur");
    RecordingForm outer("exterieur", &inner);
    script().key(key::F1 + 1);
    script().type("x");
    script().key(key::Enter);
    script().type("y");
    script().key(key::Enter);
    outer.showModal();
    EXPECT_EQ(inner.state.typed, "x");
    EXPECT_EQ(outer.state.typed, "y");
    EXPECT_FALSE(inner.isVisible());
}

TEST_F(FormTest, TypeAheadWaitsForTheScreenBeingOpened)
{
    RecordingForm inner("interieur");
    RecordingForm outer("exterieur", &inner);
    // All of it is queued before the inner screen exists.
    script().call([] {
        for (int code : {key::F1 + 1, int('X'), int('Y'), int('Z'), key::Enter, int('W'), key::Enter}) {
            ui::postKey(code);
        }
    });
    outer.showModal();
    EXPECT_EQ(inner.state.typed, "xyz");
    EXPECT_EQ(outer.state.typed, "w");
    // The F2 key's own events stay with the screen it was pressed on.
    EXPECT_EQ(inner.state.keys.front(), "down 88/0");
}

TEST_F(FormTest, TimerTicksInVirtualTimeDuringNestedModal)
{
    RecordingForm inner("interieur");
    RecordingForm outer("exterieur", &inner);
    outer.timerInterval = 300;
    const std::int64_t start = platform::basic::monotonicMs();
    script().key(key::F1 + 1);
    script().wait(1000);
    script().key(key::Enter);
    script().key(key::Enter);
    outer.showModal();
    EXPECT_EQ(outer.state.ticks, 3);
    EXPECT_EQ(platform::basic::monotonicMs() - start, 1000);
}

TEST_F(FormTest, EmptyScriptFailsAtOnceNamingTheWaitingScreen)
{
    RecordingForm inner("interieur");
    RecordingForm outer("exterieur", &inner);
    script().key(key::F1 + 1);
    try {
        outer.showModal();
        FAIL() << "the modal wait returned";
    } catch (const ui::ScriptExhausted& end) {
        EXPECT_EQ(end.screen(), "interieur");
        EXPECT_NE(std::string(end.what()).find("interieur"), std::string::npos);
    }
}

// A fault escaping a screen's key, click or timer handler is told in a box
// naming the screen, then the program ends with its own code; an index
// outside one of the shared arrays is such a fault.
TEST_F(FormTest, FaultInAHandlerIsToldAndEndsTheProgram)
{
    class FailingForm : public ui::Form
    {
    public:
        FailingForm()
            : Form("ecranfautif")
        {
        }

    protected:
        void Form_Load() override
        {
            ui::Timer& timer = addTimer(100);
            timer.onTimer = [] { throw std::out_of_range("minuterie"); };
            timer.setEnabled(false);
            m_timer = &timer;
        }
        void Form_KeyDown(int& KeyCode, int) override
        {
            if (KeyCode == key::F1 + 1) {
                m_timer->setEnabled(true);
                return;
            }
            if (KeyCode == key::Right) {
                m_lines(m_lines.upper() + 1) = 1;
                return;
            }
            std::string().replace(std::string::npos, 1, "x");
        }
        void Form_MouseDown(int, int, double, double) override { throw std::length_error("clic"); }

    private:
        ui::Timer* m_timer = nullptr;
        platform::basic::Array1<int> m_lines{39};
    };
    struct Ended
    {
        int code;
    };
    struct Row
    {
        const char* name;
        std::function<void()> steps;
        const char* fault;
    };
    const Row rows[] = {
        {"key", [this] { script().key(key::Left); }, "basic_string::replace"},
        {"array index", [this] { script().key(key::Right); }, "array index 40 outside 0..39"},
        {"click", [this] { script().click(20, 20); }, "clic"},
        {"timer",
         [this] {
             script().key(key::F1 + 1);
             script().wait(150);
         },
         "minuterie"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FailingForm form;
        ui::setEndHandler([](int code) { throw Ended{code}; });
        row.steps();
        std::string told;
        script().call([&told] {
            ui::Form* box = ui::topForm();
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(box->isDialog());
            told = box->dialogText();
        });
        script().press(ui::answer::Ok);
        try {
            form.showModal();
            ADD_FAILURE() << "the screen went on";
        } catch (const Ended& end) {
            EXPECT_EQ(end.code, ui::internalErrorExitCode);
        }
        EXPECT_EQ(told.rfind("ERREUR INTERNE SUR L'ECRAN ecranfautif : ", 0), 0u) << told;
        EXPECT_NE(told.find(row.fault), std::string::npos) << told;
        ui::setEndHandler(nullptr);
        form.unload();
    }
}

TEST_F(FormTest, OnlyTheTopFormReceivesKeys)
{
    RecordingForm below("dessous");
    RecordingForm above("dessus");
    below.show();
    above.show();
    EXPECT_EQ(ui::topForm(), &above);
    script().type("a");
    script().key(key::Enter); // hides the top form
    script().type("b");
    script().call([] { ui::quit(); });
    ui::runEventLoop();
    EXPECT_EQ(above.state.typed, "a");
    EXPECT_EQ(below.state.typed, "b");
    EXPECT_EQ(ui::topForm(), &below);
}

struct KeyCase
{
    const char* name;
    std::string command;
    std::vector<std::string> events;
};

TEST_F(FormTest, ScriptKeysGiveTheKeyboardsCodes)
{
    const KeyCase cases[] = {
        {"Enter", "key Enter", {"down 13/0", "press 13"}},
        {"Letter", "key h", {"down 72/0", "press 104"}},
        {"ShiftLetter", "key Shift+H", {"down 72/1", "press 72"}},
        {"CtrlI", "key Ctrl+I", {"down 73/2", "press 9"}},
        {"AltH", "key Alt+H", {"down 72/4"}},
        {"AltF4", "key Alt+F4", {"down 115/4"}},
        {"F12", "key F12", {"down 123/0"}},
        {"PgDn", "key PgDn", {"down 34/0"}},
        {"Del", "key Del", {"down 46/0"}},
        {"PrintScreen", "key PrintScreen", {"down 44/0"}},
        {"Backspace", "key Backspace", {"down 8/0", "press 8"}},
        {"Digit", "key 7", {"down 55/0", "press 55"}},
        {"TypedAccent", "type \xE9", {"down 0/0", "press 233"}},
        {"TypedCapital", "type Z", {"down 90/1", "press 90"}},
    };
    for (const KeyCase& row : cases) {
        SCOPED_TRACE(row.name);
        RecordingForm form("essai");
        form.enterHides = false;
        form.show();
        ASSERT_TRUE(script().addCommand(row.command).ok());
        script().call([&form] { form.hide(); });
        form.showModal();
        EXPECT_EQ(form.state.keys, row.events);
        form.unload();
    }
}

struct AnswerCase
{
    const char* name;
    int style;
    std::vector<std::string> commands;
    int expected;
};

TEST_F(FormTest, MessageBoxIsAnsweredByScript)
{
    const AnswerCase cases[] = {
        {"Yes", ui::msgbox::YesNo, {"yes"}, ui::answer::Yes},
        {"No", ui::msgbox::YesNo | ui::msgbox::Critical, {"no"}, ui::answer::No},
        {"EnterTakesFirstButton", ui::msgbox::YesNo, {"key Enter"}, ui::answer::Yes},
        {"RightThenEnter", ui::msgbox::YesNo, {"key Right", "key Enter"}, ui::answer::No},
        {"LetterN", ui::msgbox::YesNo, {"key N"}, ui::answer::No},
        {"EscCancels", ui::msgbox::OkCancel, {"key Esc"}, ui::answer::Cancel},
        {"EscClosesOk", ui::msgbox::OkOnly, {"key Esc"}, ui::answer::Ok},
        {"EscIgnoredOnYesNo", ui::msgbox::YesNo, {"key Esc", "no"}, ui::answer::No},
    };
    for (const AnswerCase& row : cases) {
        SCOPED_TRACE(row.name);
        for (const std::string& command : row.commands) {
            ASSERT_TRUE(script().addCommand(command).ok());
        }
        EXPECT_EQ(ui::msgBox("ETES-VOUS SUR ?", row.style), row.expected);
        EXPECT_TRUE(script().empty());
        EXPECT_EQ(ui::topForm(), nullptr);
    }
}

TEST_F(FormTest, MessageBoxOpenedByAKeyTakesTheNextAnswer)
{
    RecordingForm form("essai");
    script().key(key::F1 + 2);
    script().press(ui::answer::No);
    script().key(key::Enter);
    form.showModal();
    EXPECT_EQ(form.state.lastAnswer, ui::answer::No);
}

TEST_F(FormTest, QueuedKeyClosesTheNextMessageBox)
{
    ui::postKey(key::Enter);
    EXPECT_EQ(ui::msgBox("", ui::msgbox::Critical), ui::answer::Ok);
    EXPECT_EQ(ui::beepCount(), 1);
}

TEST_F(FormTest, MessageBoxShowsItsTextForTheRunner)
{
    script().call([] {
        ui::Form* box = ui::topForm();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isDialog());
        EXPECT_EQ(box->dialogText(), "LIGNE 1\n\nLIGNE 3\n");
        const std::string drawn = box->displayList().allText();
        EXPECT_NE(drawn.find("LIGNE 3"), std::string::npos);
        EXPECT_NE(drawn.find("bridgeclub"), std::string::npos); // the default title
    });
    script().press(ui::answer::Ok);
    ui::msgBox("LIGNE 1\r\r\nLIGNE 3");
}

// A line that counts make wider than the screen breaks at its blanks: the
// box and its border stay inside the smallest screen and a larger one, and
// every word is drawn; a line that fits is drawn as given.
TEST_F(FormTest, AMessageBoxBreaksALineWiderThanTheScreen)
{
    const std::string wide = "273 SCORES SERONT SUPPRIMES, 280 RESTERONT SUR DES PAIRES NON VERIFIABLES";
    const std::string text = "SECTION 12 : LES 553 SCORES SAISIS L'ONT ETE SUR UN MOUVEMENT ILLISIBLE :\n"
                             "FICHIER DE MOUVEMENT P 060302.004 : ETUI 3 LIGNE 3, NUMERO 0 HORS DE LA SECTION\n"
        + wide + "\nCONFIRMER O/N";
    for (const auto& [width, height] : {std::pair{800, 600}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        ui::stopUi();
        ui::UiOptions options;
        options.width = width;
        options.height = height;
        options.scripted = true;
        ui::startUi(options);
        script().call([&] {
            const ui::Form* box = ui::topForm();
            ASSERT_NE(box, nullptr);
            EXPECT_GE(box->left(), 0);
            EXPECT_LE(box->left() + box->width(), ui::screenWidthTwips());
            std::string words;
            for (const ui::TextItem& item : box->displayList().texts())
                words += item.text + " ";
            for (const char* word : {"273", "PAIRES", "VERIFIABLES", "HORS DE LA SECTION", "CONFIRMER O/N"})
                EXPECT_NE(words.find(word), std::string::npos) << word << " not in " << words;
            EXPECT_EQ(box->dialogText(), text + "\n");
        });
        script().press(ui::answer::No);
        EXPECT_EQ(ui::msgBox(text, ui::msgbox::YesNo | ui::msgbox::Question), ui::answer::No);
    }
}

TEST_F(FormTest, InputBoxIsAnsweredByScriptOrTyping)
{
    script().answer("Club 7");
    EXPECT_EQ(ui::inputBox("NUMERO ?"), "Club 7");

    script().type("123");
    script().key(key::Backspace);
    script().key(key::Enter);
    EXPECT_EQ(ui::inputBox("NUMERO ?", "", "9"), "912");

    script().type("abc");
    script().press(ui::answer::Cancel);
    EXPECT_EQ(ui::inputBox("NUMERO ?"), "");
}

} // namespace
