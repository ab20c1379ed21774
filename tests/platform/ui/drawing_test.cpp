#include "platform/ui/form.h"
#include "platform/ui/screen.h"
#include "tests/platform/ui/uitest.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include <unistd.h>

namespace ui = platform::ui;

namespace {

constexpr ui::Colour bleumarine = 0x800000;
constexpr ui::Colour rouge = 0x0000FF;
constexpr ui::Colour vertpale = 0xC0FFC0;
constexpr ui::Colour jaunepale = 0xC0FFFF;

// A screen drawn the way the prompt screen draws a line: a label in one
// colour, its choices in another right after it, an answer box.
class SampleForm : public ui::Form
{
public:
    SampleForm()
        : Form("exemple")
    {
    }

protected:
    void Form_Load() override
    {
        setBackColor(vertpale);
        setFontName("courier new");
        setFontBold(true);
        setFontSize(12 * 1.6);
        setForeColor(bleumarine);
        setLineWidth(2);
        box(0, 0, 286, 216, 0x008000);
        moveTo(20, 30);
        print("Nom du club ");
        setForeColor(rouge);
        print("O/N");
        fillBox(100, 29, 160, 39, jaunepale);
        setForeColor(0);
        printAt(102, 30, "Caf\xE9 \xB3");
    }
};

using DrawingTest = UiTest;

TEST_F(DrawingTest, DisplayListHoldsTextsWithPositionFontAndColour)
{
    SampleForm form;
    form.show();
    const auto texts = form.displayList().texts();
    ASSERT_EQ(texts.size(), 3u);

    EXPECT_EQ(texts[0].text, "Nom du club ");
    EXPECT_DOUBLE_EQ(texts[0].x, 20);
    EXPECT_DOUBLE_EQ(texts[0].y, 30);
    EXPECT_EQ(texts[0].colour, bleumarine);
    EXPECT_EQ(texts[0].font.name, "courier new");
    EXPECT_TRUE(texts[0].font.bold);
    EXPECT_DOUBLE_EQ(texts[0].font.size, 19.2);

    // The position advances by the width of the text: the choices start
    // where the label ends, on the same line.
    EXPECT_EQ(texts[1].text, "O/N");
    EXPECT_EQ(texts[1].colour, rouge);
    EXPECT_DOUBLE_EQ(texts[1].x, 20 + form.textWidth("Nom du club "));
    EXPECT_DOUBLE_EQ(texts[1].y, 30);

    EXPECT_EQ(texts[2].text, "Caf\xE9 \xB3");
    EXPECT_EQ(texts[2].colour, 0u);

    const auto boxes = form.displayList().boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_FALSE(boxes[0].filled);
    EXPECT_EQ(boxes[0].lineWidth, 2);
    EXPECT_TRUE(boxes[1].filled);
    EXPECT_EQ(boxes[1].colour, jaunepale);
}

TEST_F(DrawingTest, SnapshotLinesListTheDrawnTexts)
{
    SampleForm form;
    form.show();
    const auto lines = form.snapshotLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "20, 30, 800000, courier new bold, 19.2, Nom du club ");
    EXPECT_EQ(lines[2], "102, 30, 000000, courier new bold, 19.2, Caf\xE9 \xB3");
}

TEST_F(DrawingTest, RedrawingInPlaceKeepsTheListShort)
{
    SampleForm form;
    form.show();
    // As the prompt screen redraws a line: fill, edges on the box's border, text.
    auto redraw = [&form](int i) {
        form.fillBox(100, 29, 160, 39, jaunepale);
        form.line(100, 29, 160, 29, bleumarine);
        form.line(160, 29, 160, 39, 0xFFFFFF);
        form.printAt(102, 30, std::to_string(i));
    };
    redraw(0);
    const std::size_t before = form.displayList().size();
    for (int i = 1; i < 500; ++i) {
        redraw(i);
    }
    EXPECT_EQ(form.displayList().size(), before);
    EXPECT_EQ(form.displayList().texts().back().text, "499");
    // The frame around the whole screen is not covered and stays.
    EXPECT_FALSE(form.displayList().boxes().front().filled);
}

// The list as plain scans build it: an add drops the latest identical item,
// a covering box every item inside its bounds widened by the margins.
struct PlainList
{
    std::vector<ui::DrawItem> items;

    void add(const ui::DrawItem& item)
    {
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            if (*it == item) {
                items.erase(std::next(it).base());
                break;
            }
        }
        items.push_back(item);
    }
    void cover(const ui::BoxItem& box, double marginX, double marginY)
    {
        std::erase_if(items, [&](const ui::DrawItem& item) {
            const int width
                = item.kind == ui::DrawItem::Kind::Text || (item.kind == ui::DrawItem::Kind::Box && item.filled)
                ? 0
                : item.lineWidth;
            return std::min(item.x1, item.x2) - width * marginX >= std::min(box.x1, box.x2)
                && std::min(item.y1, item.y2) - width * marginY >= std::min(box.y1, box.y2)
                && std::max(item.x1, item.x2) + width * marginX <= std::max(box.x1, box.x2)
                && std::max(item.y1, item.y2) + width * marginY <= std::max(box.y1, box.y2);
        });
        items.push_back(ui::DrawItem::of(box));
    }
};

// Long random runs of texts, lines, boxes, covering boxes and clears on a
// few coordinates, so that redraws in place and covers happen all the time:
// the list keeps exactly the items, in the order, of the plain scans.
TEST(DisplayListTest, KeepsTheItemsAndOrderOfPlainScans)
{
    std::mt19937 random(50);
    auto pick = [&random](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    const double places[] = {0, -0.0, 1.5, 3, 4.5, 10};
    auto place = [&] { return places[pick(6)]; };
    for (int run = 0; run < 20; ++run) {
        ui::DisplayList list;
        PlainList plain;
        for (int step = 0; step < 2000; ++step) {
            const ui::Colour colour = static_cast<ui::Colour>(pick(2));
            switch (pick(40)) {
            case 0:
                list.clear();
                plain.items.clear();
                break;
            case 1:
            case 2:
            case 3: {
                const ui::BoxItem box{place(), place(), place(), place(), colour, true, 1 + pick(3)};
                const double margin = pick(2) * 0.5;
                list.addCoveringBox(box, margin, margin);
                plain.cover(box, margin, margin);
                break;
            }
            default: {
                ui::DrawItem item;
                switch (pick(3)) {
                case 0:
                    item = ui::DrawItem::of(ui::TextItem{
                        place(), place(), 1.5, 3, colour, {}, std::string(1, static_cast<char>('a' + pick(3)))});
                    break;
                case 1:
                    item = ui::DrawItem::of(ui::LineItem{place(), place(), place(), place(), colour, 1 + pick(2)});
                    break;
                default:
                    item = ui::DrawItem::of(
                        ui::BoxItem{place(), place(), place(), place(), colour, pick(2) == 0, 1 + pick(2)});
                    break;
                }
                list.add(item);
                plain.add(item);
                break;
            }
            }
            ASSERT_EQ(list.items(), plain.items) << "run " << run << ", step " << step;
        }
    }
}

TEST_F(DrawingTest, HiddenFormKeepsItsDrawingAndClsClearsIt)
{
    SampleForm form;
    form.show();
    form.hide();
    EXPECT_EQ(form.displayList().texts().size(), 3u);
    form.show();
    EXPECT_EQ(form.displayList().texts().size(), 3u);
    form.printAt(50, 50, "x");
    form.cls();
    EXPECT_TRUE(form.displayList().empty());
    EXPECT_EQ(form.currentX(), 0);
    EXPECT_EQ(form.currentY(), 0);
}

TEST_F(DrawingTest, CourierNewIsMonospacedAndSizedFromPoints)
{
    SampleForm form;
    form.show();
    form.setFontName("courier new");
    form.setFontBold(false);
    form.setFontSize(19.2);
    const double cell = form.textWidth("M");
    EXPECT_GT(cell, 0);
    EXPECT_NEAR(form.textWidth("iiiiiiii"), 8 * cell, 1e-9);
    EXPECT_NEAR(form.textWidth("\xC9t\xE9"), 3 * cell, 1e-9);
    // A Liberation Mono cell is 0.6 em; 19.2 points are 26 pixels on a
    // 1024-pixel screen, and 286 units span 1024 pixels.
    EXPECT_NEAR(cell, 26 * 0.6 * 286 / 1024, 0.05);
    form.setFontName("arial");
    EXPECT_LT(form.textWidth("iiiiiiii"), form.textWidth("MMMMMMMM"));
}

TEST_F(DrawingTest, FormPixelsShowColoursWrittenBlueGreenRed)
{
    SampleForm form;
    form.show();
    form.cls();
    form.setBackColor(0x0000FF);              // red, written 0xBBGGRR
    form.fillBox(143, 0, 286, 216, 0xFF0000); // the right half blue
    const ui::Pixels pixels = ui::formPixels(form);
    ASSERT_EQ(pixels.width, 1024);
    ASSERT_EQ(pixels.height, 768);
    EXPECT_EQ(pixels.argb[10 * 1024 + 10], 0xFFFF0000u);
    EXPECT_EQ(pixels.argb[10 * 1024 + 1000], 0xFF0000FFu);
}

TEST_F(DrawingTest, ScreenSizeIsInTwips)
{
    EXPECT_EQ(ui::screenWidthTwips(), 15360);
    EXPECT_EQ(ui::screenHeightTwips(), 11520);
    EXPECT_DOUBLE_EQ(ui::screenWidthTwips() / 9600.0, 1.6);

    ui::stopUi();
    ui::UiOptions wide;
    wide.width = 1920;
    wide.height = 1080;
    wide.scripted = true;
    ui::startUi(wide);
    // A wide screen keeps a 4:3 area in its middle.
    EXPECT_EQ(ui::screenWidthPixels(), 1440);
    EXPECT_EQ(ui::screenHeightPixels(), 1080);
    EXPECT_EQ(ui::screenWidthTwips(), 21600);
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

unsigned bigEndian(const std::string& bytes, std::size_t at)
{
    unsigned value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

TEST_F(DrawingTest, SnapWritesTextsAndAPngOfTheScreen)
{
    const auto folder = std::filesystem::temp_directory_path() / ("uisnap" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    SampleForm form;
    form.show();
    ASSERT_TRUE(ui::snap(folder.string(), "ecran").ok());

    const std::string text = readFile(folder / "ecran.txt");
    const std::string first = "20, 30, 800000, courier new bold, 19.2, Nom du club \n";
    const std::string last = "102, 30, 000000, courier new bold, 19.2, Caf\xE9 \xB3\n";
    EXPECT_EQ(text.substr(0, first.size()), first);
    ASSERT_GE(text.size(), last.size());
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);

    const std::string png = readFile(folder / "ecran.png");
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1A\n");
    EXPECT_EQ(bigEndian(png, 16), 1024u); // IHDR width
    EXPECT_EQ(bigEndian(png, 20), 768u);  // IHDR height

    ASSERT_TRUE(ui::saveFormPng(form, (folder / "forme.png").string()).ok());
    EXPECT_EQ(readFile(folder / "forme.png").substr(1, 3), "PNG");
    std::filesystem::remove_all(folder);
}

} // namespace
