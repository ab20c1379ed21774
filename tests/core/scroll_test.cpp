/*
 * Checks what becomes of spooled report lines: a page in the viewer, a printed page, a launch of
 * the desktop program or an error message. It also checks the correction panel, drawn on a bare
 * canvas. The viewer tests fill the spool, queue keys, clicks and lambdas in the UI script, and
 * then call sortie or aide, which plays that queue while a form is up. Results are therefore
 * gathered in locals or fixture members and checked after the call returns. The help tests put a
 * lambda in place of the menu screen and answer it through state::echangeprompt.
 */
#include "core/scores/correctionpanel.h"
#include "core/reports/help.h"
#include "core/reports/helpfile.h"
#include "core/reports/reportfailure.h"
#include "core/reports/scroll.h"
#include "core/reports/spool.h"
#include "tests/support/sharedstate.h"
#include "tests/support/tempfolder.h"

#include "platform/print/printer.h"
#include "platform/system/desktop.h"
#include "platform/ui/canvas.h"
#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/screen.h"
#include "platform/ui/script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace ui = platform::ui;
namespace key = platform::ui::key;

namespace {

// Compared with the colour of the last box drawn, which is the viewer's frame.
constexpr ui::Colour jaune = 0x00FFFF;

// A scripted screen of 1024 x 768 in a fresh data folder, with the report
// state reset.
class ViewerScreenTest : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        sharedstate::resetCore();
        ui::UiOptions options;
        options.width = 1024;
        options.height = 768;
        // With scripted input a test can queue its whole dialogue before the form that consumes it
        // exists.
        options.scripted = true;
        ui::startUi(options);
        // Program launches land in this recorder, where the F9 test reads them back.
        platform::system::installSystemActions(&m_system);
        // Printed pages stay in memory, where lastDocument() gives them to the help test.
        platform::print::printer().setOutputMemoryOnly();
    }
    void TearDown() override
    {
        // The menu lambdas hold references to locals of the test body, and m_system ends with the
        // fixture, so both hooks are cleared here before anything can call them again.
        divers::setHelpMenuScreen(nullptr);
        platform::system::installSystemActions(nullptr);
        ui::stopUi();
        TempFolder::TearDown();
    }

    // Spools "ligne 1" to "ligne N", so the numbers in the text agree with the line numbers that
    // shownLines() reports. A failed ASSERT_TRUE leaves only this helper; the calling test goes
    // on.
    static void writeReport(int lines)
    {
        ASSERT_TRUE(divers::ouvreaffich().ok());
        for (int i = 1; i <= lines; ++i) {
            // imprligne has no parameter: it takes the text from this field, which must be set
            // before each call.
            state::spool.ligneimpr = "ligne " + std::to_string(i);
            divers::imprligne();
        }
    }

    // Records the first and last line numbers of the viewer's page.
    void recordPage()
    {
        // Only queues the reading. It happens when sortie reaches this place in the script, so it
        // sees the page left by the keys queued before it.
        ui::script().call([this] {
            const std::vector<int>& shown = scrollForm().shownLines();
            // front() and back() are undefined on an empty vector, so an empty page is recorded as
            // {0, 0}.
            m_pages.push_back(shown.empty() ? std::pair{0, 0} : std::pair{shown.front(), shown.back()});
        });
    }

    std::vector<std::pair<int, int>> m_pages;
    platform::system::RecordingSystemActions m_system;
};

} // namespace

TEST_F(ViewerScreenTest, KeysWheelAndButtonsMoveThroughTheSpool)
{
    writeReport(100);
    ui::Script& script = ui::script();
    recordPage();
    script.key(key::PageDown);
    recordPage();
    script.key(key::PageUp);
    recordPage();
    script.key(key::PageDown);
    script.key(key::Enter);
    recordPage();
    script.wheel(1);
    recordPage();
    script.key(key::Escape);
    divers::sortie();
    EXPECT_FALSE(scrollForm().isLoaded());
    // A page holds 35 lines, but PageDown and Enter advance by 30, so five lines stay in view:
    // 1-35, then 31-65. PageUp goes back to 1-35, PageDown with Enter gives 61-95, and one wheel
    // step moves a single line to 62-96.
    const std::vector<std::pair<int, int>> expected = {{1, 35}, {31, 65}, {1, 35}, {61, 95}, {62, 96}};
    EXPECT_EQ(m_pages, expected);

    // A left click keeps the report on screen; a right click leaves it.
    bool shownAfterLeftClick = false;
    // Nothing new is spooled here: the second sortie shows the report already written. The right
    // click must come last, as it ends the viewer and lets sortie return.
    script.click(100, 100);
    script.call([&] { shownAfterLeftClick = scrollForm().isLoaded(); });
    script.rightClick(100, 100);
    divers::sortie();
    EXPECT_TRUE(shownAfterLeftClick);
    EXPECT_FALSE(scrollForm().isLoaded());
}

TEST_F(ViewerScreenTest, BarsShowAsBoxesAndLettersInTheWindowsSet)
{
    ASSERT_TRUE(divers::ouvreaffich().ok());
    // \xB3 is the vertical bar of the OEM character set, while \xE9 is an accented e in the
    // Windows set. No single charset draws both, so the viewer splits the line into two texts.
    state::spool.ligneimpr = "\xB3R\xE9sultat\xB3";
    divers::imprligne();
    std::vector<ui::TextItem> texts;
    std::vector<ui::BoxItem> boxes;
    // The display list is copied while the viewer is up, because the queued Escape closes it
    // before the checks run.
    ui::script().call([&] {
        texts = scrollForm().displayList().texts();
        boxes = scrollForm().displayList().boxes();
    });
    ui::script().key(key::Escape);
    divers::sortie();

    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, divers::pageLine(" R\xE9sultat ", 80));
    EXPECT_EQ(texts[0].font.charset, ui::charset::Windows);
    EXPECT_EQ(texts[0].font.name, "courier new");
    // The bar text keeps eight blanks where the eight letters stood, and the letter text has a
    // blank for each bar. Drawn at the same x and y, the two overlay exactly.
    EXPECT_EQ(texts[1].text, divers::pageLine("\xB3        \xB3", 80));
    EXPECT_EQ(texts[1].font.charset, ui::charset::Oem);
    EXPECT_EQ(texts[1].x, texts[0].x);
    EXPECT_EQ(texts[1].y, texts[0].y);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().colour, jaune);
    EXPECT_EQ(boxes.back().x1, 1);
    EXPECT_EQ(boxes.back().y2, 215);
}

TEST_F(ViewerScreenTest, EveryColumnShowsInsideTheFrameAtEveryScreenSize)
{
    struct Row
    {
        const char* name;
        int width;
        int height;
    };
    const Row rows[] = {{"800 x 600", 800, 600}, {"1024 x 768", 1024, 768}, {"1280 x 1024", 1280, 1024}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // SetUp has already started a 1024 x 768 screen, so it is stopped before each size is
        // tried. TearDown stops the last one.
        ui::stopUi();
        ui::UiOptions options;
        options.width = row.width;
        options.height = row.height;
        options.scripted = true;
        ui::startUi(options);
        ASSERT_TRUE(divers::ouvreaffich().ok());
        // A bar, 78 letters and a bar fill all 80 columns. The bar text thus spans the full line,
        // and its two ends are the first points to touch the frame if the font is too wide.
        state::spool.ligneimpr = "\xB3" + std::string(78, 'x') + "\xB3";
        divers::imprligne();
        std::vector<ui::TextItem> texts;
        std::vector<ui::BoxItem> boxes;
        double unitsPerPixel = 0;
        ui::script().call([&] {
            texts = scrollForm().displayList().texts();
            boxes = scrollForm().displayList().boxes();
            // Line widths are in pixels and positions in form units, so this ratio is needed to
            // compare them.
            unitsPerPixel = scrollForm().scaleWidth() / scrollForm().pixelWidth();
        });
        ui::script().key(key::Escape);
        divers::sortie();

        ASSERT_EQ(texts.size(), 2u);
        ASSERT_FALSE(boxes.empty());
        // The frame's lines are centred on units 1 and 285.
        const double halfLine = boxes.back().lineWidth * unitsPerPixel / 2;
        const ui::TextItem& bars = texts[1];
        // Half of the line's thickness lies inside the frame. For instance, a 2-pixel line at 0.25
        // units a pixel reaches 0.25 inward, so the bars may start at 1.25 at the earliest.
        EXPECT_GE(bars.x, boxes.back().x1 + halfLine);
        EXPECT_LE(bars.x + bars.width, boxes.back().x2 - halfLine);
    }
}

TEST_F(ViewerScreenTest, F9OpensTheReportWithTheDesktopProgram)
{
    writeReport(3);
    // Function key codes follow one another, so F1 + 8 is F9.
    ui::script().key(key::F1 + 8);
    ui::script().key(key::Escape);
    divers::sortie();
    ASSERT_EQ(m_system.started().size(), 1u);
    EXPECT_EQ(m_system.started()[0].program, "xdg-open");
    // The path is absolute, so it does not depend on the folder the started program runs in.
    EXPECT_EQ(m_system.started()[0].arguments,
              std::vector<std::string>{(std::filesystem::current_path() / "AFFICH").string()});
}

TEST_F(ViewerScreenTest, HelpListOpensTheRubricAndComesBackToTheList)
{
    copyFixture("core/aide-cinq-rubriques", "aide");
    std::vector<divers::HelpMenu> menus;
    std::vector<std::string> firstLines;
    divers::setHelpMenuScreen([&](const divers::HelpMenu& menu) {
        menus.push_back(menu);
        // The menu is stored first, so size() is 1 on the first showing: Enter opens rubric 5. On
        // the second showing Escape ends the help.
        state::echangeprompt.touche = menus.size() == 1 ? key::Enter : key::Escape;
        state::echangeprompt.ligneprompt = 5;
    });
    ui::script().call([&] {
        const std::vector<int>& shown = scrollForm().shownLines();
        firstLines.push_back(scrollForm().displayList().texts().at(0).text);
        (void)shown;
    });
    // Closes the viewer only; the list then comes back, which is the second menu counted below.
    ui::script().key(key::Escape);
    divers::aide();

    ASSERT_EQ(menus.size(), 2u);
    ASSERT_EQ(menus[0].prompts.size(), 5u);
    EXPECT_EQ(menus[0].prompts[0], "01 Premiere rubrique:::");
    EXPECT_EQ(menus[0].titre, " E pour Lire, I pour imprimer la rubrique ");
    EXPECT_EQ(menus[0].lignebas, " Ctrl+I pour tout imprimer ");
    ASSERT_EQ(firstLines.size(), 1u);
    EXPECT_EQ(firstLines[0], "5  CINQUIEME");
    EXPECT_EQ(state::spool.fichiervisu, "affich");
    EXPECT_EQ(state::echangeprompt.reaffiche, 1);
}

TEST_F(ViewerScreenTest, HelpRubricPrintsAndEndsTheHelp)
{
    copyFixture("core/aide-cinq-rubriques", "aide");
    int shown = 0;
    divers::setHelpMenuScreen([&](const divers::HelpMenu&) {
        ++shown;
        // Both the key code and the letter are set, as the real screen's answer is read from these
        // shared fields.
        state::echangeprompt.touche = 'I';
        state::echangeprompt.lettre.assign(1, 'I');
        state::echangeprompt.ligneprompt = 3;
    });
    divers::aide();
    // One showing only: printing ends the help, whereas reading a rubric returns to the list.
    EXPECT_EQ(shown, 1);
    const auto& pages = platform::print::printer().lastDocument();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].texts.at(0).utf8, "03 ");
}

TEST_F(ViewerScreenTest, PrinterFailureShowsAMessageBox)
{
    writeReport(2);
    state::spool.destination = "impri";
    // The folder "absent" is never created, so the PDF cannot be written and the print job fails.
    platform::print::printer().setOutputPdf((m_folder / "absent" / "x.pdf").string());
    std::string shownText;
    ui::script().call([&] {
        // With no form up the text stays empty, and the test fails on the comparison instead of
        // crashing.
        if (ui::topForm() != nullptr)
            shownText = ui::topForm()->dialogText();
    });
    ui::script().press(ui::answer::Ok);
    divers::sortie();
    // rfind with position 0 can match only at the start, so this is a prefix test; whatever
    // follows in the message is free.
    EXPECT_EQ(shownText.rfind("IMPRESSION IMPOSSIBLE", 0), 0u) << shownText;
    platform::print::printer().setOutputMemoryOnly();
}

namespace {

// A bare drawing surface the size of the test screen.
class Sheet : public ui::Canvas
{
public:
    double pixelWidth() const override { return 1024; }
    double pixelHeight() const override { return 768; }
};

} // namespace

TEST(CorrectionPanel, ShowsTheRulesAndTheTypedCorrection)
{
    Sheet sheet;
    // Texts 0 to 6 are the rules, 7 the title, 8 the label of the side being corrected and 9 what
    // has been typed so far.
    const divers::PanelCursor cursor = divers::drawCorrectionPanel(sheet, divers::CorrectionStep::EastWest, "+3", 1.6);
    const std::vector<ui::TextItem> texts = sheet.displayList().texts();
    ASSERT_EQ(texts.size(), 10u);
    EXPECT_EQ(texts[0].text, "Entrez lescorrections N/S puis E/O");
    // The plain e is written \x65 because a hex escape takes in every hex digit after it: "\xE9e"
    // would be read as one escape.
    EXPECT_EQ(texts[1].text, "La valeur entr\xE9\x65 remplace la valeur");
    EXPECT_EQ(texts[6].text, "M = moyenne tournoi");
    EXPECT_TRUE(texts[0].font.bold);
    EXPECT_EQ(texts[0].font.name, "arial");
    EXPECT_EQ(texts[7].text, "Correction");
    EXPECT_EQ(texts[7].colour, 0x0000FFu);
    EXPECT_EQ(texts[8].text, " E/O: ");
    EXPECT_EQ(texts[9].text, "+3");
    EXPECT_EQ(texts[9].colour, 0u);
    // The cursor stands right after the typed text, ready for the next character.
    EXPECT_DOUBLE_EQ(cursor.x, texts[9].x + texts[9].width);
    const std::vector<ui::BoxItem> boxes = sheet.displayList().boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0].filled);
    EXPECT_EQ(boxes[0].colour, 0xC0FFC0u);
    EXPECT_EQ(boxes[0].x1, 3.5);
    EXPECT_EQ(boxes[0].y2, 212.5);
    EXPECT_EQ(boxes[1].colour, 0x008000u);
}

TEST_F(ViewerScreenTest, SpoolThatLostLinesIsReportedNotShown)
{
    // A directory holding the spool's name makes opening the file fail.
    std::filesystem::create_directory("AFFICH");
    EXPECT_FALSE(divers::ouvreaffich().ok());
    // This line has no file to go to. The loss is kept quiet until sortie, which reports it once.
    divers::imprligne();
    std::vector<std::string> reported;
    divers::setFailureHandler([&](const std::string& text) { reported.push_back(text); });
    divers::sortie(); // an empty script: showing the viewer would fail the test
    // Removed before the assertions, since a failing ASSERT leaves the test at once and the
    // handler refers to the local vector.
    divers::setFailureHandler(nullptr);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].rfind("ERREUR D'ECRITURE DU FICHIER AFFICH", 0), 0u);
}

TEST_F(ViewerScreenTest, HelpListInstallsTheShippedHelpFile)
{
    std::vector<divers::HelpMenu> menus;
    divers::setHelpMenuScreen([&](const divers::HelpMenu& menu) {
        menus.push_back(menu);
        state::echangeprompt.touche = key::Escape;
    });
    // No fixture was copied, so the folder holds no "aide" file when the help starts and the
    // built-in one has to be written.
    divers::aide();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].prompts.at(0), "01 Utiliser l'aide:::");
    EXPECT_EQ(readRaw("aide"), divers::shippedHelpFile());
}
