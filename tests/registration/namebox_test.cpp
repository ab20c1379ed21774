#include "registration/namebox.h"

#include "core/players/namelookup.h"
#include "registration/identification.h"

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ui = platform::ui;

namespace {

// One player-name box on a scripted screen, with a change handler written
// as the three screens write theirs: a "$" at the end switches the file
// searched, the handler returns while the screen's flag is up, and
// otherwise searches the text (here: records it).
class NameBox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui::UiOptions options;
        options.width = 1024;
        options.height = 768;
        options.scripted = true;
        ui::startUi(options);
        form = std::make_unique<ui::Form>("boitenom");
        box = &form->addTextBox();
        box->onChange = [this] { changed(); };
    }
    void TearDown() override
    {
        form.reset();
        ui::stopUi();
    }

    void changed()
    {
        inscriptionm::followScopeMark(*box, refreshing, [this] { ++scopesShown; });
        if (refreshing) {
            return;
        }
        searched.push_back(box->text());
    }

    std::unique_ptr<ui::Form> form;
    ui::TextBox* box = nullptr;
    bool refreshing = false;
    int scopesShown = 0;
    std::vector<std::string> searched;
};

} // namespace

// Taking the "$" out is the program's own edit, not typing: the handler is
// told to ignore that change (the flag is up while the box changes, and as
// it was after), so the text left is searched once, in the other file,
// with the caret at its end and the candidate list from its first line.
TEST_F(NameBox, TheDollarSwitchesTheFileAndTheTextLeftIsSearchedOnce)
{
    struct Row
    {
        const char* typed;
        int modeBefore;
        int modeAfter;
        const char* left;
    };
    for (const Row& row : {Row{"DU$", 0, 1, "DU"}, Row{"DU$", 1, 0, "DU"}, Row{"MAR$", 10, 0, "MAR"},
                           Row{"MAR$", 11, 1, "MAR"}, Row{"$", 0, 1, ""}}) {
        SCOPED_TRACE(std::string(row.typed) + " in mode " + std::to_string(row.modeBefore));
        box->onChange = nullptr;
        box->setText("");
        box->onChange = [this] { changed(); };
        searched.clear();
        scopesShown = 0;
        refreshing = false;
        state::identification.moderecherche = row.modeBefore;
        state::recherchenom.premiereligne = 37;

        box->setText(row.typed);

        EXPECT_EQ(state::identification.moderecherche, row.modeAfter);
        EXPECT_EQ(state::recherchenom.premiereligne, 0);
        EXPECT_EQ(box->text(), row.left);
        EXPECT_EQ(box->selStart(), static_cast<int>(std::string(row.left).size()));
        EXPECT_FALSE(refreshing);
        EXPECT_EQ(searched, std::vector<std::string>{row.left});
        EXPECT_EQ(scopesShown, 1);
    }
}

// While the screen itself fills its boxes (flag up), a "$" it writes still
// switches the file, and the flag stays up for the rest of its filling.
TEST_F(NameBox, TheScreensFlagIsLeftAsItWas)
{
    state::identification.moderecherche = 0;
    refreshing = true;
    box->setText("DU$");
    EXPECT_TRUE(refreshing);
    EXPECT_EQ(box->text(), "DU");
    EXPECT_EQ(state::identification.moderecherche, 1);
    EXPECT_TRUE(searched.empty());
}

// The box's own change report is what the flag holds off: a handler
// reading the flag during the edit sees it up.
TEST_F(NameBox, TheHandlerSeesTheFlagUpDuringTheProgramsEdit)
{
    std::vector<bool> seen;
    box->onChange = [this, &seen] {
        seen.push_back(refreshing);
        if (!box->text().empty() && box->text().back() == '$') {
            inscriptionm::switchScope(*box, refreshing);
        }
    };
    box->setText("DU$");
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}
