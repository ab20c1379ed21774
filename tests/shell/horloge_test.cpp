#include "shell/horloge.h"

#include "core/prompt/entrees.h"
#include "core/prompt/screenstate.h"
#include "core/session/sectionstate.h"
#include "tests/platform/ui/uitest.h"
#include "tests/support/sharedstate.h"

#include "platform/basic/strings.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace ui = platform::ui;
namespace key = platform::ui::key;

namespace {

constexpr ui::Colour blanc = 0xFFFFFF;

// Whether a white segment starts at (x, y), lying flat or standing.
bool litAt(const ui::DisplayList& list, double x, double y, bool flat)
{
    bool lit = false;
    for (const ui::DrawItem& item : list.items()) {
        if (item.kind == ui::DrawItem::Kind::Box && item.filled && std::abs(item.x1 - x) < 1e-6
            && std::abs(item.y1 - y) < 1e-6 && (item.x2 - item.x1 > item.y2 - item.y1) == flat) {
            lit = item.colour == blanc;
        }
    }
    return lit;
}

// The digit a position of the face shows, read from its lit segments: the
// top-left corner of position p is (303 - 73.3 p, 25); the horizontal
// segments start 0, 77 and 154 down, the vertical ones 0 and 77 down at the
// left edge or 36.6 to the right.
// Returns -1 for a blank digit, -2 for segments that make no digit.
int shownDigit(const ui::DisplayList& list, int position)
{
    const double x = 303 - 73.3 * position;
    const double y = 25;
    std::string lit;
    const struct
    {
        char name;
        double dx;
        double dy;
        bool flat;
    } segments[] = {
        {'A', 0, 0, true},   {'B', 36.6, 0, false}, {'C', 36.6, 77, false}, {'D', 0, 154, true},
        {'E', 0, 77, false}, {'F', 0, 0, false},    {'G', 0, 77, true},
    };
    for (const auto& segment : segments) {
        if (litAt(list, x + segment.dx, y + segment.dy, segment.flat)) {
            lit += segment.name;
        }
    }
    // The clock's own shapes: its 4 has no upper right bar and its 6 no top.
    const char* digits[] = {"ABCDEF", "BC", "ABDEG", "ABCDG", "CFG", "ACDFG", "CDEFG", "ABC", "ABCDEFG", "ABCDFG"};
    if (lit.empty()) {
        return -1;
    }
    for (int d = 0; d <= 9; ++d) {
        if (lit == digits[d]) {
            return d;
        }
    }
    return -2;
}

// The face as MM:SS, a blank digit as a blank.
std::string face(const ui::DisplayList& list)
{
    std::string text;
    for (int position = 4; position >= 1; --position) {
        const int digit = shownDigit(list, position);
        text += digit >= 0 ? static_cast<char>('0' + digit) : digit == -1 ? ' ' : '?';
        if (position == 3) {
            text += ':';
        }
    }
    return text;
}

class HorlogeTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        sharedstate::resetShell();
        state::setScreenSize(ui::screenWidthTwips(), ui::screenHeightTwips());
        horloge::setAlert([this](int n) { alerts.push_back({horlogeForm().tickCount(), n}); });
    }
    void TearDown() override
    {
        horloge::setAlert(nullptr);
        UiTest::TearDown();
    }

    // What the clock shows when the script reaches this point.
    void look()
    {
        script().call([this] {
            const horloge& clock = horlogeForm();
            faces.push_back(face(clock.displayList()));
            for (const auto& control : clock.controls()) {
                const auto* label = dynamic_cast<const ui::Label*>(control.get());
                if (label && label->left() == 10) {
                    captions.push_back(label->caption());
                }
            }
        });
    }

    std::vector<std::pair<int, int>> alerts; // tick count and number of beeps
    std::vector<std::string> faces;
    std::vector<std::string> captions;
};

} // namespace

TEST_F(HorlogeTest, ThreeBoardsStartAtTwentyOneMinutesAndAlertEverySevenMinutes)
{
    state::definitionsection.donnesparposition = 3;
    look();
    script().wait(1000);
    look();
    script().wait(418 * 1000);
    look();
    script().wait(420 * 1000);
    script().key(key::Escape);
    horlogeForm().showModal();

    EXPECT_EQ(faces, (std::vector<std::string>{"21:00", "20:59", "14:01"}));
    EXPECT_EQ(captions.front(), " Temps maximum : 21 minutes   (+/-)  ");
    // The count is 1 right after a start, so 419 ticks reach 420.
    EXPECT_EQ(alerts, (std::vector<std::pair<int, int>>{{420, 10}, {840, 10}}));
    EXPECT_FALSE(horlogeForm().isLoaded());
}

TEST_F(HorlogeTest, PlusAndMinusChangeTheRoundTimeByAMinute)
{
    state::definitionsection.donnesparposition = 2;
    script().type("+");
    script().key(187);
    look();
    script().wait(479 * 1000);
    look();
    script().key(key::Escape);
    horlogeForm().showModal();
    EXPECT_EQ(faces, (std::vector<std::string>{"16:00", "08:01"}));
    EXPECT_EQ(captions.front(), " Temps maximum : 16 minutes   (+/-)  ");
    EXPECT_EQ(alerts, (std::vector<std::pair<int, int>>{{480, 10}}));

    // "-" stops at one minute, from the keypad, the French keyboard or as typed.
    faces.clear();
    captions.clear();
    alerts.clear();
    state::definitionsection.donnesparposition = 1;
    for (int i = 0; i < 3; ++i) {
        script().key(key::Subtract);
        script().key(54);
        script().type("-");
    }
    look();
    script().wait(60 * 1000);
    look();
    script().key(key::Escape);
    horlogeForm().showModal();
    EXPECT_EQ(faces, (std::vector<std::string>{"01:00", "00:00"}));
    EXPECT_EQ(captions.front(), " Temps maximum : 1 minutes   (+/-)  ");
    EXPECT_EQ(alerts, (std::vector<std::pair<int, int>>{{60, 10}}));
}

TEST_F(HorlogeTest, NoBoardsCountAsOne)
{
    look();
    script().key(key::Escape);
    horlogeForm().showModal();
    EXPECT_EQ(faces.front(), "07:00");
    EXPECT_EQ(state::definitionsection.donnesparposition, 1);
}

TEST_F(HorlogeTest, PastZeroTheUnitsDigitGoesBlank)
{
    state::definitionsection.donnesparposition = 1;
    script().wait(420 * 1000);
    look();
    script().wait(1000);
    look();
    script().wait(9 * 1000);
    look();
    script().key(key::Escape);
    horlogeForm().showModal();
    // At -1 s the units read -1; at -10 s the tens read -1 and the units 0.
    EXPECT_EQ(faces, (std::vector<std::string>{"00:00", "00:0 ", "00: 0"}));
}

TEST_F(HorlogeTest, AltHRestartsTheRound)
{
    state::definitionsection.donnesparposition = 2;
    script().wait(100 * 1000);
    look();
    script().key('H', ui::shift::Alt);
    look();
    script().wait(419 * 1000);
    script().key(key::Escape);
    horlogeForm().showModal();
    EXPECT_EQ(faces, (std::vector<std::string>{"12:20", "14:00"}));
    EXPECT_EQ(alerts, (std::vector<std::pair<int, int>>{{420, 10}}));
}

// The clock as the players see it 83 seconds into a round of three boards:
// 19:37 in white digits on black, the round time on the left of the bottom
// line and the keys on its right, side by side and on the screen. The
// picture is kept in the build's snapshots folder for a person to look at.
TEST_F(HorlogeTest, ClockShowsTheTimeLeftAndItsKeys)
{
    state::definitionsection.donnesparposition = 3;
    const std::filesystem::path folder = BRIDGECLUB_SNAPSHOTS;
    std::filesystem::create_directories(folder);
    platform::Status saved;
    ui::Colour background = blanc;
    std::vector<std::pair<std::string, std::vector<double>>> shown; // caption, left top right bottom
    script().wait(83 * 1000);
    look();
    script().call([&] {
        saved = ui::saveFormPng(horlogeForm(), (folder / "horloge.png").string());
        background = horlogeForm().backColor();
        for (const auto& control : horlogeForm().controls()) {
            if (const auto* label = dynamic_cast<const ui::Label*>(control.get()); label && label->visible()) {
                shown.push_back(
                    {label->caption(),
                     {label->left(), label->top(), label->left() + label->width(), label->top() + label->height()}});
            }
        }
    });
    script().key(key::Escape);
    horlogeForm().showModal();
    EXPECT_TRUE(saved.ok()) << saved.error().message;
    EXPECT_EQ(background, 0x000000u);
    EXPECT_EQ(faces, std::vector<std::string>{"19:37"});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].first, " Temps maximum : 21 minutes   (+/-)  ");
    EXPECT_EQ(shown[1].first, " D\xE9part : ALT+H    Fin : Echap ");
    const std::vector<double>& time = shown[0].second;
    const std::vector<double>& keys = shown[1].second;
    EXPECT_LE(time[2], keys[0]) << "the two captions overlap";
    for (const auto& [caption, box] : shown) {
        SCOPED_TRACE(caption);
        EXPECT_GT(box[2] - box[0], 0);
        EXPECT_GE(box[0], 0);
        EXPECT_LE(box[2], 286);
        EXPECT_LE(box[3], 216);
    }
}
