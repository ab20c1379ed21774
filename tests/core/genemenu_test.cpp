#include "core/prompt/genemenu.h"

#include "core/reports/help.h"
#include "core/players/namelookup.h"
#include "core/prompt/relance.h"
#include "core/reports/spool.h"
#include "core/prompt/toiledefond.h"
#include "tests/core/prompttest.h"
#include "tests/support/promptanswer.h"

#include "platform/files/numberedfile.h"
#include "platform/print/printer.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "platform/ui/messagebox.h"

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace ui = platform::ui;
namespace key = platform::ui::key;
namespace fs = std::filesystem;

namespace {

constexpr ui::Colour noir = 0x000000;
constexpr ui::Colour blanc = 0xFFFFFF;
constexpr ui::Colour jaunepale = 0xC0FFFF;
constexpr ui::Colour bleumarine = 0x800000;
constexpr ui::Colour vertfonce = 0x008000;
constexpr ui::Colour rouge = 0x0000FF;
constexpr ui::Colour jaune = 0x00FFFF;
constexpr ui::Colour orange = 0x0080FF;

state::PromptExchange& p()
{
    return state::echangeprompt;
}

// The prompt screen's drawing as it stands while the script reaches this
// point, before the next step.
void capture(ui::DisplayList& into)
{
    ui::script().call([&into] { into = genemenuForm().displayList(); });
}

// The line whose label box is filled navy.
int highlightedLine()
{
    const divers::PromptLayout& l = genemenuForm().layout();
    int found = 0;
    for (int k = 1; k <= l.nblignes; ++k) {
        const ui::DrawItem* box = filledBoxAt(genemenuForm().displayList(), l.labelLeft, l.lineTop(k));
        if (box && box->colour == bleumarine) {
            EXPECT_EQ(found, 0) << "two lines highlighted";
            found = k;
        }
    }
    return found;
}

void expectBox(const ui::DisplayList& list, double x1, double y1, double x2, double y2, ui::Colour colour)
{
    const ui::DrawItem* box = filledBoxAt(list, x1, y1);
    ASSERT_NE(box, nullptr) << "no filled box at " << x1 << ", " << y1;
    EXPECT_NEAR(box->x2, x2, 1e-6);
    EXPECT_NEAR(box->y2, y2, 1e-6);
    EXPECT_EQ(box->colour, colour);
}

// For the length of a test: a fresh current folder holding a help file of
// five rubrics, and the help list shown on the prompt screen.
class HelpFolder
{
public:
    HelpFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "genemenu-help-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "no temporary folder";
            return;
        }
        m_folder = pattern;
        fs::current_path(m_folder);
        fs::copy_file(fs::path(BRIDGECLUB_FIXTURES) / "core" / "aide-cinq-rubriques", "aide");
        divers::usePromptScreenForHelp();
    }
    ~HelpFolder()
    {
        divers::setHelpMenuScreen(nullptr);
        fs::current_path(m_previous);
        if (!m_folder.empty()) {
            fs::remove_all(m_folder);
        }
    }
    HelpFolder(const HelpFolder&) = delete;
    HelpFolder& operator=(const HelpFolder&) = delete;

private:
    fs::path m_previous = fs::current_path();
    fs::path m_folder;
};

} // namespace

using genemenuTest = PromptTest;

namespace {

// A rectangle of the screen, in drawing units.
struct Area
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

Area areaOf(const ui::DrawItem& item)
{
    return {item.x1, item.y1, item.x2, item.y2};
}

bool inside(const Area& inner, const Area& outer)
{
    constexpr double e = 1e-6;
    return inner.left >= outer.left - e && inner.right <= outer.right + e && inner.top >= outer.top - e
        && inner.bottom <= outer.bottom + e;
}

// Whether two areas share more than an edge.
bool overlap(const Area& a, const Area& b)
{
    constexpr double e = 1e-6;
    return a.left < b.right - e && b.left < a.right - e && a.top < b.bottom - e && b.top < a.bottom - e;
}

std::string describe(const Area& a)
{
    return "(" + std::to_string(a.left) + ", " + std::to_string(a.top) + ") - (" + std::to_string(a.right) + ", "
        + std::to_string(a.bottom) + ")";
}

const Area wholeScreen{0, 0, 286, 216};

// The filled box drawn with its top-left corner where the layout puts a
// part of the screen, and the name the test gives that part.
struct Part
{
    std::string name;
    Area area;
};

// The size classes of the prompt screen: the font its labels are drawn in
// (points).
enum class Size
{
    Large,
    Smaller,
    Smallest,
};

double fontOf(Size size)
{
    return size == Size::Large ? 19.2 : 16;
}

// A table of `count` lines "Ligne NN", each with an answer of `length`.
std::vector<std::string> numberedLines(int count, int length)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) {
        lines.push_back("Ligne " + std::string(i < 10 ? "0" : "") + std::to_string(i) + "::" + std::to_string(length)
                        + ":");
    }
    return lines;
}

struct LayoutCase
{
    const char* name;
    std::vector<std::string> lines;
    std::string titre;
    std::string lignebas;
    Size size;
};

std::vector<LayoutCase> layoutCases()
{
    std::vector<LayoutCase> cases = {
        {"one line alone", {"Nom::10:"}, "", "", Size::Large},
        {"three lines, title and help",
         {"Nom du club::25:", "Ville::20:", "Reponse:O/N:1:O"},
         " OPTIONS ",
         "Echap pour sortir",
         Size::Large},
        {"twelve lines with choices and values",
         {"Nom du club::25:BRIDGE CLUB DE LA GARE", "Sous-titre::21:", "Presidence::19:MARTIN", "Organisation::19:",
          "Sections au plus:5/30:2:5", "Prefixe telephone:O/N:1:N", "Code Minitel::8:", "Numero de comite::3:12",
          "Arret du PC:O/N:1:N", "Imprimante:E/I:1:E", "Howell::1:", "Message TV::23:Bonne soiree"},
         " OPTIONS DU CLUB ",
         "F10 pour valider, Echap pour sortir",
         Size::Large},
        {"labels and answers wider than fifty",
         {"Adresse du site internet::30:", "Utilisateur du site::30:", "Mot de passe du site::30:"},
         " SITE ",
         "",
         Size::Smaller},
        {"thirteen lines", numberedLines(13, 10), " TITRE ", " AIDE ", Size::Smaller},
        {"sixteen lines", numberedLines(16, 10), "", " AIDE ", Size::Smaller},
        {"seventeen lines", numberedLines(17, 10), " TITRE ", "", Size::Smallest},
        {"twenty-two lines", numberedLines(22, 10), "", "", Size::Smallest},
        {"twenty-two wide lines, title and help", numberedLines(22, 40), " DEFINITION DU TOURNOI ",
         "F10 pour valider, Echap pour sortir", Size::Smallest},
    };
    // Lines without an answer box among the others.
    cases.push_back({"lines without an answer", numberedLines(14, 5), " RUBRIQUES ", " AIDE ", Size::Smaller});
    for (int k : {2, 7, 14})
        cases.back().lines[static_cast<std::size_t>(k - 1)] = "Rubrique " + std::to_string(k) + ":::";
    return cases;
}

// What one table shows: its drawing, its layout and its answers' lengths.
struct Shown
{
    ui::DisplayList list;
    divers::PromptLayout layout;
    std::vector<int> lengths;
};

// The table filled in beforehand, as the screen shows it.
Shown showTable()
{
    Shown shown;
    ui::script().call([&shown] {
        shown.list = genemenuForm().displayList();
        shown.layout = genemenuForm().layout();
        for (int k = 1; k <= shown.layout.nblignes; ++k)
            shown.lengths.push_back(state::echangeprompt.longueurs(k));
    });
    ui::script().key(key::Escape);
    divers::menu();
    return shown;
}

// The parts the layout places, as drawn: the panel, the title and help
// boxes, and each line's label box and answer box (none for a line that
// takes no answer).
std::vector<Part> drawnParts(const Shown& shown)
{
    const divers::PromptLayout& l = shown.layout;
    std::vector<Part> parts;
    auto add = [&](const std::string& name, double left, double top) {
        const ui::DrawItem* box = filledBoxAt(shown.list, left, top);
        EXPECT_NE(box, nullptr) << "no " << name << " drawn where the layout puts it";
        if (box)
            parts.push_back({name, areaOf(*box)});
    };
    add("panel", l.panelLeft, l.panelTop);
    if (l.hasTitle)
        add("title", l.titleLeft, l.titleTop);
    if (l.hasHelp)
        add("help", l.helpLeft, l.helpTop);
    for (int k = 1; k <= l.nblignes; ++k) {
        add("label " + std::to_string(k), l.labelLeft, l.lineTop(k));
        if (shown.lengths[static_cast<std::size_t>(k - 1)] > 0)
            add("answer " + std::to_string(k), l.answerLeft, l.lineTop(k));
    }
    return parts;
}

const Part* partNamed(const std::vector<Part>& parts, const std::string& name)
{
    for (const Part& part : parts) {
        if (part.name == name)
            return &part;
    }
    return nullptr;
}

double centreX(const Area& a)
{
    return (a.left + a.right) / 2;
}

double centreY(const Area& a)
{
    return (a.top + a.bottom) / 2;
}

} // namespace

// Whatever the table, the prompt screen keeps its parts apart and on the
// screen: every box and text inside the 286 x 216 screen, the panel centred
// and holding the title, the help and every line, no two boxes over one
// another, each line's texts within its own boxes, the lines evenly spaced,
// and the size class (font, line pitch) following the number of lines and
// the width: the more or the wider the lines, the smaller, never larger.
TEST_F(genemenuTest, LayoutKeepsEveryPartWholeApartAndOnTheScreen)
{
    // Line pitch seen per size class.
    std::map<Size, std::vector<double>> pitches;
    for (const LayoutCase& c : layoutCases()) {
        SCOPED_TRACE(c.name);
        fillTable(c.lines, c.titre, c.lignebas);
        const Shown shown = showTable();
        const std::vector<Part> parts = drawnParts(shown);
        ASSERT_FALSE(parts.empty());
        const Area panel = parts.front().area;

        for (const ui::DrawItem& item : shown.list.items()) {
            const bool minimiseMark = item.kind == ui::DrawItem::Kind::Text && item.text == "-";
            const bool filledBox = item.kind == ui::DrawItem::Kind::Box && item.filled;
            if (filledBox || (item.kind == ui::DrawItem::Kind::Text && !minimiseMark)) {
                EXPECT_TRUE(inside(areaOf(item), wholeScreen)) << item.text << " " << describe(areaOf(item));
            }
        }
        EXPECT_NEAR(panel.left + panel.right, 286, 1e-6) << "panel not centred across";
        EXPECT_NEAR(panel.top + panel.bottom, 216, 1e-6) << "panel not centred down";
        // The panel comes first; the other parts stand on it.
        for (std::size_t i = 1; i < parts.size(); ++i) {
            EXPECT_TRUE(inside(parts[i].area, panel)) << parts[i].name << " out of the panel";
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                EXPECT_FALSE(overlap(parts[i].area, parts[j].area))
                    << parts[i].name << " " << describe(parts[i].area) << " over " << parts[j].name << " "
                    << describe(parts[j].area);
            }
        }
        for (const char* centred : {"title", "help"}) {
            if (const Part* part = partNamed(parts, centred)) {
                EXPECT_NEAR(centreX(part->area), 143, 1e-6) << centred << " not centred";
            }
        }

        // Each text of a line starts in that line's label box or answer box
        // and stays within its width, and touches no other part: at the
        // smallest size a letter's cell may reach below its box, never into
        // the next line.
        const int lines = shown.layout.nblignes;
        ASSERT_EQ(lines, static_cast<int>(c.lines.size()));
        for (int k = 1; k <= lines; ++k) {
            const std::string labelName = "label " + std::to_string(k);
            const std::string answerName = "answer " + std::to_string(k);
            const Part* label = partNamed(parts, labelName);
            const Part* answer = partNamed(parts, answerName);
            ASSERT_NE(label, nullptr);
            int texts = 0;
            for (const ui::DrawItem& item : shown.list.items()) {
                if (item.kind != ui::DrawItem::Kind::Text || item.y1 < label->area.top - 1e-6
                    || item.y1 >= label->area.bottom)
                    continue;
                ++texts;
                const Area text = areaOf(item);
                const Area& own = answer && text.left >= answer->area.left - 1e-6 ? answer->area : label->area;
                const Area across{own.left, own.top, own.right, wholeScreen.bottom};
                EXPECT_TRUE(inside(text, across)) << "line " << k << ": \"" << item.text << "\" " << describe(text);
                for (const Part& other : parts) {
                    if (other.name != "panel" && other.name != labelName && other.name != answerName) {
                        EXPECT_FALSE(overlap(text, other.area))
                            << "line " << k << ": \"" << item.text << "\" over " << other.name;
                    }
                }
                if (texts == 1) {
                    EXPECT_DOUBLE_EQ(item.font.size, fontOf(c.size)) << item.text;
                }
            }
            EXPECT_GT(texts, 0) << "line " << k << " shows no text";
        }

        // The lines stand one pitch apart, each under the one before.
        if (lines >= 2) {
            const double pitch = partNamed(parts, "label 2")->area.top - partNamed(parts, "label 1")->area.top;
            for (int k = 2; k <= lines; ++k) {
                const double gap = partNamed(parts, "label " + std::to_string(k))->area.top
                    - partNamed(parts, "label " + std::to_string(k - 1))->area.top;
                EXPECT_NEAR(gap, pitch, 1e-6) << "line " << k;
            }
            pitches[c.size].push_back(pitch);
        }
    }
    // One pitch per size class, smaller from class to class.
    for (const auto& [size, seen] : pitches) {
        for (double pitch : seen)
            EXPECT_NEAR(pitch, seen.front(), 1e-6);
    }
    ASSERT_EQ(pitches.size(), 3u);
    EXPECT_GT(pitches[Size::Large].front(), pitches[Size::Smaller].front());
    EXPECT_GT(pitches[Size::Smaller].front(), pitches[Size::Smallest].front());
}

// A click in the middle of a line's label box chooses that line, a double
// click in the middle of its answer box validates on it, and a click in
// the middle of the title or of the help line validates the screen.
TEST_F(genemenuTest, EachPartAnswersAClickAtItsMiddle)
{
    for (const LayoutCase& c : layoutCases()) {
        SCOPED_TRACE(c.name);
        fillTable(c.lines, c.titre, c.lignebas);
        const std::vector<Part> parts = drawnParts(showTable());
        for (const Part& part : parts) {
            if (part.name == "panel")
                continue;
            SCOPED_TRACE(part.name);
            const bool answer = part.name.rfind("answer ", 0) == 0;
            const bool line = answer || part.name.rfind("label ", 0) == 0;
            fillTable(c.lines, c.titre, c.lignebas);
            p().touche = 0;
            p().validation = 0;
            if (answer) {
                script().doubleClick(centreX(part.area), centreY(part.area));
            } else {
                script().click(centreX(part.area), centreY(part.area));
                if (line)
                    script().key(key::Escape);
            }
            divers::menu();
            if (line) {
                EXPECT_EQ(p().ligneprompt, std::stoi(part.name.substr(part.name.find(' ') + 1)));
                EXPECT_EQ(p().touche, answer ? 13 : 27);
            } else {
                EXPECT_EQ(p().validation, 1) << "a click on the " << part.name << " validates";
            }
        }
    }
}

// The frame, the minimise mark, the black shadows, the colours of the
// boxes and texts and the sunken edges of the answer boxes.
TEST_F(genemenuTest, BoxesAndTextsTakeTheirColours)
{
    fillTable({"Nom du club::25:", "Ville::20:", "Reponse:O/N:1:O"}, " OPTIONS ", "Echap pour sortir");
    const Shown table = showTable();
    const ui::DisplayList& shown = table.list;
    const divers::PromptLayout& l = table.layout;

    // The frame round the screen, and the minimise mark in its top right
    // corner, where a click minimises.
    const auto boxes = shown.boxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.front().x2, 286);
    EXPECT_EQ(boxes.front().y2, 216);
    EXPECT_EQ(boxes.front().colour, vertfonce);
    EXPECT_EQ(boxes.front().lineWidth, 5);
    const ui::DrawItem* mark = lastText(shown, "-");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->colour, orange);
    EXPECT_DOUBLE_EQ(mark->font.size, 32);
    EXPECT_GT(mark->x1, 272);
    EXPECT_LT(mark->y1, 5);

    // Panel, title and help boxes, each on a black shadow of its size up and
    // to the left.
    struct Boxed
    {
        const char* name;
        double left, top, right, bottom;
        ui::Colour colour;
    };
    const Boxed boxed[] = {
        {"panel", l.panelLeft, l.panelTop, l.panelRight, l.panelBottom, vertfonce},
        {"title", l.titleLeft, l.titleTop, l.titleRight, l.titleBottom, jaune},
        {"help", l.helpLeft, l.helpTop, l.helpRight, l.helpBottom, jaune},
    };
    for (const Boxed& b : boxed) {
        SCOPED_TRACE(b.name);
        expectBox(shown, b.left, b.top, b.right, b.bottom, b.colour);
        expectBox(shown, b.left - 4, b.top - 4, b.right - 4, b.bottom - 4, noir);
    }
    EXPECT_EQ(lastText(shown, " OPTIONS  ")->colour, bleumarine);
    EXPECT_EQ(lastText(shown, " Echap pour sortir  ")->colour, bleumarine);

    // Label boxes (the first highlighted), answer boxes, texts.
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        expectBox(shown, l.labelLeft, l.lineTop(k), l.labelRight, l.lineTop(k) + l.boxHeight(),
                  k == 1 ? bleumarine : jaunepale);
        expectBox(shown, l.answerLeft, l.lineTop(k), l.answerRight(p().longueurs(k)), l.lineTop(k) + l.boxHeight(),
                  jaunepale);
    }
    EXPECT_EQ(lastText(shown, "Nom du club")->colour, jaunepale);
    EXPECT_EQ(lastText(shown, "Ville      ")->colour, bleumarine);
    // The choices follow the padded label, in red.
    const ui::DrawItem* padded = lastText(shown, "Reponse ");
    ASSERT_NE(padded, nullptr);
    EXPECT_EQ(padded->colour, bleumarine);
    const ui::DrawItem* choices = lastText(shown, "O/N");
    ASSERT_NE(choices, nullptr);
    EXPECT_DOUBLE_EQ(choices->x1, padded->x2);
    EXPECT_DOUBLE_EQ(choices->y1, padded->y1);
    EXPECT_EQ(choices->colour, rouge);
    const ui::DrawItem* value = lastText(shown, "O");
    ASSERT_NE(value, nullptr);
    EXPECT_GT(value->x1, l.answerLeft);
    EXPECT_EQ(value->colour, noir);
    const ui::DrawItem* label = lastText(shown, "Nom du club");
    EXPECT_EQ(label->font.name, "courier new");
    EXPECT_TRUE(label->font.bold);

    // Sunken edges: dark left and top, white right and bottom.
    auto near = [](double a, double b) { return std::abs(a - b) < 1e-6; };
    const double top = l.lineTop(3);
    const double right = l.answerRight(1);
    int dark = 0;
    int white = 0;
    for (const ui::LineItem& line : shown.lines()) {
        if (near(line.x1, l.answerLeft) && near(line.y1, top)) {
            EXPECT_EQ(line.colour, noir);
            ++dark;
        }
        if (near(line.x2, right) && near(line.y2, top + l.boxHeight())) {
            EXPECT_EQ(line.colour, blanc);
            ++white;
        }
    }
    EXPECT_EQ(dark, 2);
    EXPECT_EQ(white, 2);
}

TEST_F(genemenuTest, StartLineIsClampedToTheTable)
{
    const std::pair<int, int> rows[] = {{0, 1}, {2, 2}, {3, 3}, {99, 3}, {-5, 1}};
    for (const auto& [start, expected] : rows) {
        SCOPED_TRACE(start);
        fillTable({"Premiere::5:", "Deuxieme::5:", "Troisieme::5:"}, {}, {}, start);
        script().key(key::Enter);
        divers::menu();
        EXPECT_EQ(p().ligneprompt, expected);
    }
}

TEST_F(genemenuTest, ArrivalDecidesWhetherAShortAnswerIsReplaced)
{
    auto table = [] { fillTable({"Nom::10:", "Reponse:O/N:1:O"}); };

    table();
    script().key(key::Down);
    script().type("N");
    divers::menu();
    EXPECT_EQ(p().valeurs(2), "N");
    EXPECT_EQ(p().reponse, "N");
    EXPECT_EQ(p().ligneprompt, 2);
    EXPECT_EQ(shownAnswer(2), "N");

    table();
    script().key(key::Enter);
    divers::menu();
    EXPECT_EQ(p().touche, 13);
    EXPECT_EQ(p().ligneprompt, 1);
    script().type("N");
    divers::menu();
    EXPECT_EQ(p().valeurs(2), "O");
    EXPECT_EQ(p().touche, 'N');
    EXPECT_EQ(p().lettre, "N");
    EXPECT_EQ(p().ligneprompt, 2);

    table();
    script().call([] {
        const divers::PromptLayout& l = genemenuForm().layout();
        ui::script().click(l.labelLeft + 5, l.lineTop(2) + 2);
        ui::script().type("N");
    });
    divers::menu();
    EXPECT_EQ(p().ligneprompt, 2);
    EXPECT_EQ(p().valeurs(2), "O");

    table();
    script().key(key::Down);
    script().key(key::Backspace);
    divers::menu();
    EXPECT_EQ(p().valeurs(2), "");
    EXPECT_EQ(p().touche, 8);
}

TEST_F(genemenuTest, BackspaceAndArrowsEditALongAnswer)
{
    struct Row
    {
        const char* name;
        std::vector<int> keys; // a key code, or a negative character to type
        const char* expected;
    };
    const Row rows[] = {
        {"backspace removes the last", {key::Backspace}, "ABCDEF"},
        {"two lefts then backspace", {key::Left, key::Left, key::Backspace}, "ABCDFG"},
        {"right at the end does nothing", {key::Right, -'X'}, "ABCDEFGX"},
        {"left then typed", {key::Left, -'X'}, "ABCDEFXG"},
        {"left stops at the start",
         {key::Left, key::Left, key::Left, key::Left, key::Left, key::Left, key::Left, key::Left, -'X'},
         "XABCDEFG"},
        {"backspace at the start",
         {key::Home, key::Left, key::Left, key::Left, key::Left, key::Left, key::Left, key::Left, key::Backspace},
         "ABCDEFG"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fillTable({"Nom du club::25:ABCDEFG"});
        for (int code : row.keys) {
            if (code < 0) {
                script().type(std::string(1, static_cast<char>(-code)));
            } else {
                script().key(code);
            }
        }
        divers::menu();
        EXPECT_EQ(p().valeurs(1), row.expected);
        EXPECT_EQ(p().reponse, row.expected);
        EXPECT_EQ(shownAnswer(1), row.expected);
    }

    // The insertion point stays where it was for the next key.
    fillTable({"Nom du club::25:ABCDEF"});
    script().key(key::Left);
    script().key(key::Left);
    script().key(key::Backspace);
    divers::menu();
    EXPECT_EQ(p().valeurs(1), "ABCEF");
    script().key(key::Backspace);
    divers::menu();
    EXPECT_EQ(p().valeurs(1), "ABEF");
}

// Whatever empties or shortens an answer (the first character after an
// arrival on a short field, Backspace there, the caller rewriting it), the
// next character goes inside the answer and the cursor is drawn there.
TEST_F(genemenuTest, InsertionPointStaysInsideAShortenedAnswer)
{
    constexpr int shortened = -1000; // the caller rewrites line 2 as "A"
    struct Row
    {
        const char* name;
        const char* line2;
        std::vector<int> keys; // a key code, or a negative character to type
        const char* expected;
    };
    const Row rows[] = {
        {"typed, left, typed", "Nombre::3:8", {key::Down, -'8', key::Left, -'5'}, "5"},
        {"left twice", "Nombre::3:8", {key::Down, -'8', key::Left, key::Left, -'5'}, "5"},
        {"left with nothing typed", "Nombre::3:8", {key::Down, key::Left, -'2'}, "2"},
        {"reached by Enter", "Nombre::3:8", {key::Enter, key::Left, -'5'}, "5"},
        {"backspace empties it", "Nombre::3:85", {key::Down, key::Left, key::Backspace, -'7'}, "7"},
        {"backspace on an empty answer", "Nombre::3:", {key::Down, key::Left, key::Backspace, -'4'}, "4"},
        {"the caller shortens a long answer",
         "Nom du club::10:ABCDEF",
         {key::Down, key::Left, key::Left, -'X', shortened, -'Y'},
         "YA"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fillTable({"Club::10:", row.line2});
        for (int code : row.keys) {
            if (code == shortened) {
                p().valeurs(2) = "A";
                continue;
            }
            if (code < 0) {
                script().type(std::string(1, static_cast<char>(-code)));
            } else {
                script().key(code);
            }
            // Every character key hands control back to the caller.
            if (code < 0 || code == key::Enter || code == key::Backspace) {
                divers::menu();
            }
        }
        EXPECT_EQ(p().valeurs(2), row.expected);
        EXPECT_EQ(shownAnswer(2), row.expected);
        const int offset = genemenuForm().insertionOffset();
        EXPECT_LE(offset, 0);
        EXPECT_GE(offset, -static_cast<int>(p().valeurs(2).size()));
        script().key(key::Escape);
        divers::menu();
    }
}

TEST_F(genemenuTest, TypedLettersAreUpperCasedUnlessRawInput)
{
    fillTable({"Nom::10:du"});
    script().type("p");
    divers::menu();
    EXPECT_EQ(p().valeurs(1), "duP");
    EXPECT_EQ(p().lettre, "P");

    fillTable({"Nom::10:du"});
    p().saisiebrute = 1;
    script().type("p");
    divers::menu();
    EXPECT_EQ(p().valeurs(1), "dup");
    EXPECT_EQ(p().lettre, "p");

    // Full answers are not made longer.
    fillTable({"Code::3:123"});
    script().type("4");
    divers::menu();
    EXPECT_EQ(p().valeurs(1), "123");
    EXPECT_EQ(p().touche, '4');
    EXPECT_EQ(p().valeurnum, 123);
}

TEST_F(genemenuTest, HighlightStaysWithinTheTable)
{
    fillTable({"Premiere::5:", "Deuxieme::5:", "Troisieme::5:"}, {}, {}, 3);
    script().key(key::Enter);
    divers::menu();
    EXPECT_EQ(p().touche, 13);
    EXPECT_EQ(p().ligneprompt, 3);
    EXPECT_EQ(highlightedLine(), 3);

    script().key(key::Down);
    script().type("x");
    divers::menu();
    EXPECT_EQ(p().ligneprompt, 3);

    script().key(key::PageUp);
    script().key(key::Up);
    script().type("x");
    divers::menu();
    EXPECT_EQ(p().ligneprompt, 1);
    EXPECT_EQ(highlightedLine(), 1);

    script().key(key::PageDown);
    script().type("y");
    divers::menu();
    EXPECT_EQ(p().ligneprompt, 3);
    EXPECT_EQ(p().valeurs(3), "XY");
}

TEST_F(genemenuTest, DelEmptiesTheAnswerAndWhatTheCallerReads)
{
    fillTable({"Nom::10:DUPON"});
    script().type("T");
    divers::menu();
    EXPECT_EQ(p().reponse, "DUPONT");
    script().key(key::Delete);
    divers::menu();
    EXPECT_EQ(p().valeurs(1), "");
    EXPECT_EQ(p().lettre, "");
    EXPECT_EQ(p().reponse, "");
    EXPECT_EQ(p().valeurnum, 0);
    EXPECT_EQ(p().touche, 'T');
    EXPECT_EQ(shownAnswer(1), "");
    EXPECT_TRUE(genemenuForm().isLoaded());
}

TEST_F(genemenuTest, PairCountFillsTheRelayTable)
{
    std::vector<std::string> lines = {"Section::2:1", "Howell::1:", "NB DE PAIRES + (Coucou, Trophee France)::3:"};
    for (int k = 4; k <= 8; ++k) {
        lines.push_back("Ligne " + std::to_string(k) + "::3:");
    }
    lines.push_back("N\xB0 de TABLE RELAIS SUIVI de N ou E::3:");
    fillTable(lines, {}, {}, 3);
    script().type("9");
    divers::menu();
    EXPECT_EQ(p().valeurs(9), "5E");
    EXPECT_EQ(state::definitionsection.nbpaires, 9);
    EXPECT_EQ(state::definitionsection.tablerelais, 5);
    EXPECT_EQ(shownAnswer(9), "5E");

    script().type("1");
    divers::menu();
    EXPECT_EQ(p().valeurs(9), "46E");
    EXPECT_EQ(shownAnswer(9), "46E");

    // An even count leaves the relay as it was.
    script().key(key::Backspace);
    script().key(key::Backspace);
    divers::menu();
    divers::menu();
    script().type("8");
    divers::menu();
    EXPECT_EQ(state::definitionsection.nbpaires, 8);
    EXPECT_EQ(p().valeurs(9), "46E");
}

TEST_F(genemenuTest, DefinitionLabelsShowTheirLettersInColour)
{
    fillTable({"Section::2:1", "Howell::1:", "NB DE PAIRES + (Coucou, Trophee France)::3:"}, {}, {}, 2);
    ui::DisplayList howell;
    capture(howell);
    script().key(key::Down);
    ui::DisplayList pairs;
    capture(pairs);
    script().key(key::Escape);
    divers::menu();

    ASSERT_NE(lastText(howell, "Howell:"), nullptr);
    EXPECT_EQ(lastText(howell, "Howell:")->colour, jaunepale);
    EXPECT_EQ(lastText(howell, "H/E/F/Z/3/M")->colour, rouge);
    EXPECT_EQ(lastText(howell, "ndiv")->colour, 0xC0FFC0u);
    ASSERT_NE(lastText(pairs, "NB DE PAIRES + ("), nullptr);
    EXPECT_EQ(lastText(pairs, "C")->colour, rouge);
    EXPECT_EQ(lastText(pairs,
                       "roph\xE9"
                       "e France")
                  ->colour,
              0xC0FFC0u);
    EXPECT_EQ(lastText(pairs, ")")->colour, jaune);
    // Line 2 is no longer the current one: its plain label is back.
    EXPECT_EQ(lastText(pairs, "Howell:"), nullptr);
}

TEST_F(genemenuTest, MouseSelectsValidatesAndLeaves)
{
    auto table = [] { fillTable({"Premiere::5:", "Deuxieme::5:"}, " TITRE ", " AIDE "); };

    table();
    script().call([] {
        const divers::PromptLayout& l = genemenuForm().layout();
        ui::script().click(l.labelLeft + 1, l.lineTop(2) + 1);
        ui::script().type("a");
    });
    divers::menu();
    EXPECT_EQ(p().ligneprompt, 2);

    table();
    script().call([] {
        const divers::PromptLayout& l = genemenuForm().layout();
        ui::script().doubleClick(l.answerLeft + 1, l.lineTop(2) + 1);
    });
    divers::menu();
    EXPECT_EQ(p().touche, 13);
    EXPECT_EQ(p().ligneprompt, 2);

    struct Row
    {
        const char* name;
        double y;
        int button;
        int validation;
        int touche;
    };
    const Row rows[] = {
        {"title band", 20, 1, 1, 0},
        {"help band", 200, 1, 1, 0},
        {"right button", 100, 2, 0, 27},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        table();
        p().touche = 0;
        p().saisiebrute = 1;
        const int beeps = ui::beepCount();
        script().click(150, row.y, row.button);
        divers::menu();
        EXPECT_FALSE(genemenuForm().isLoaded());
        EXPECT_EQ(p().validation, row.validation);
        EXPECT_EQ(p().touche, row.touche);
        EXPECT_EQ(p().saisiebrute, row.validation == 1 ? 0 : 1);
        EXPECT_EQ(ui::beepCount() - beeps, row.button == 2 ? 1 : 0);
    }

    table();
    script().key(key::Escape);
    divers::menu();
    EXPECT_EQ(p().touche, 27);
    EXPECT_EQ(p().validation, 0);
    EXPECT_EQ(p().saisiebrute, 0);
}

TEST_F(genemenuTest, EmptyTableShowsTheScreenAsItWasLeft)
{
    fillTable({"Nom::10:AVANT", "Ville::10:"});
    script().key(key::Enter);
    divers::menu();
    // The caller rewrites an answer but gives no new table.
    p().valeurs(1) = "APRES";
    script().type("x");
    divers::menu();
    EXPECT_EQ(p().libelles(1), "Nom");
    EXPECT_EQ(shownAnswer(1), "AVANT");
    EXPECT_EQ(p().valeurs(2), "X");
    // Moving over the line draws it again.
    script().key(key::Up);
    script().type("y");
    divers::menu();
    EXPECT_EQ(p().valeurs(1), "APRESY");
    EXPECT_EQ(shownAnswer(1), "APRESY");

    // F10 unloads the screen; called again without a new table it shows the
    // same table, title and help, the current answers and the line left.
    fillTable({"Nom::10:AVANT", "Ville::10:", "Pays::10:"}, " TITRE ", " AIDE ");
    script().key(key::Down);
    script().key(key::F10);
    divers::menu();
    ASSERT_EQ(p().validation, 1);
    p().valeurs(1) = "APRES";
    script().call([] {
        EXPECT_EQ(genemenuForm().layout().nblignes, 3);
        EXPECT_TRUE(genemenuForm().layout().hasTitle);
        EXPECT_TRUE(genemenuForm().layout().hasHelp);
        EXPECT_EQ(highlightedLine(), 2);
        EXPECT_EQ(shownAnswer(1), "APRES");
    });
    script().type("z");
    divers::menu();
    EXPECT_EQ(p().ligneprompt, 2);
    EXPECT_EQ(p().valeurs(2), "Z");
    EXPECT_EQ(p().validation, 0);
}

TEST_F(genemenuTest, CursorBlinksAtTheInsertionPoint)
{
    fillTable({"Nom du club::25:ABC"});
    std::vector<std::pair<bool, double>> seen;
    auto look = [&seen] {
        const ui::Label* cursor = genemenuForm().cursor();
        seen.emplace_back(cursor->visible(), cursor->left());
    };
    script().wait(300);
    script().call(look);
    script().wait(300);
    script().call(look);
    script().key(key::Left);
    script().wait(300);
    script().call(look);
    script().key(key::Escape);
    divers::menu();

    ASSERT_EQ(seen.size(), 3u);
    // One Courier cell of the answer's font, as the drawn answer measures it.
    const double cell = 26 * 0.6 * 286 / 1024;
    EXPECT_TRUE(seen[0].first);
    EXPECT_NEAR(seen[0].second, 111.25 + 1.5 + 3 * cell, 0.05);
    EXPECT_FALSE(seen[1].first);
    EXPECT_TRUE(seen[2].first);
    EXPECT_NEAR(seen[2].second, 111.25 + 1.5 + 2 * cell, 0.05);
}

TEST_F(genemenuTest, BackdropLiesBehindEveryPromptScreen)
{
    fillTable({"Nom::10:"});
    bool backdrop = false;
    ui::Form* top = nullptr;
    script().call([&] {
        backdrop = toiledefondForm().isVisible();
        top = ui::topForm();
    });
    script().key(key::Escape);
    divers::menu();
    EXPECT_TRUE(backdrop);
    EXPECT_EQ(top, &genemenuForm());
    EXPECT_EQ(toiledefondForm().displayList().size(), 0u);
    EXPECT_EQ(toiledefondForm().backColor(), vertfonce);
}

TEST_F(genemenuTest, UnfilledEntryPointsSayTheFunctionIsMissing)
{
    struct Row
    {
        const char* name;
        int code;
        int shift;
        bool waitsOn; // the prompt screen waits for a key after the box
    };
    const Row rows[] = {
        {"F4 national file", key::F4, 0, false},
        {"F5 club file", key::F1 + 4, 0, false},
        {"F8 national file", key::F1 + 7, 0, false},
        {"Alt+H clock", 'H', ui::shift::Alt, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fillTable({"Nom::10:"});
        std::string message;
        script().key(row.code, row.shift);
        script().call([&message] {
            if (ui::topForm() && ui::topForm()->isDialog()) {
                message = ui::topForm()->dialogText();
            }
        });
        script().press(ui::answer::Ok);
        if (row.waitsOn) {
            script().key(key::Escape);
        }
        divers::menu();
        EXPECT_EQ(message.substr(0, message.find('\n')), "FONCTION NON DISPONIBLE");
    }
}

TEST_F(genemenuTest, FunctionKeysOpenTheirScreensThroughTheEntryPoints)
{
    std::vector<std::string> picked;
    int clocks = 0;
    entrees::entryPoints().visfich = [&picked] { picked.push_back(state::recherchenom.fichierchoisi); };
    entrees::entryPoints().horloge = [&clocks] { ++clocks; };

    fillTable({"Premiere::5:", "Deuxieme::5:"}, {}, {}, 2);
    p().touche = 65;
    for (int code : {key::F4, key::F1 + 4, key::F1 + 7}) {
        script().key(code);
        divers::menu();
        EXPECT_TRUE(genemenuForm().isLoaded());
        EXPECT_FALSE(genemenuForm().isVisible());
    }
    EXPECT_EQ(picked, (std::vector<std::string>{"fic", "fil", "fic"}));
    script().key('H', ui::shift::Alt);
    script().type("b");
    divers::menu();
    EXPECT_EQ(clocks, 1);
    EXPECT_EQ(p().touche, 'b');
}

// Coming back from the help or the clock is no key of the caller's: the
// clock leaves the screen waiting for its next key, the help leaves no key
// and asks for the table again.
TEST_F(genemenuTest, HelpAndClockHandNoKeyBack)
{
    const HelpFolder help;
    // A clock that Echap closes.
    struct Clock : ui::Form
    {
        Clock()
            : Form("horloge")
        {
        }
        void Form_KeyDown(int& KeyCode, int) override
        {
            if (KeyCode == key::Escape) {
                unload();
            }
        }
    };
    entrees::entryPoints().horloge = [] {
        Clock clock;
        clock.showModal();
    };
    struct Row
    {
        const char* name;
        std::vector<std::pair<int, int>> keys; // code, shift; then "x" is typed
        int touche;
        const char* answer;
        int reaffiche;
    };
    const Row rows[] = {
        {"HelpLeftWithEchap", {{key::F1, 0}, {key::Escape, 0}}, 0, "", 1},
        {"ClockClosedWithEchap", {{'H', ui::shift::Alt}, {key::Escape, 0}}, 'x', "X", 0},
        {"ClockAfterEnter", {{key::Enter, 0}, {'H', ui::shift::Alt}, {key::Escape, 0}}, 'x', "X", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fillTable({"Nom::10:"});
        p().touche = 27;
        p().reaffiche = 0;
        for (const auto& [code, shift] : row.keys) {
            script().key(code, shift);
            if (code == key::Enter) {
                divers::menu(); // the caller takes the Enter, then asks again
                state::echangeprompt.prompts(1).clear();
            }
        }
        script().type("x");
        divers::menu();
        script().clear();
        EXPECT_EQ(p().touche, row.touche);
        EXPECT_EQ(p().valeurs(1), row.answer);
        EXPECT_EQ(p().reaffiche, row.reaffiche);
        genemenuForm().unload();
    }
}

// F1 shows the help list on the prompt screen itself; Ctrl+I there prints
// the whole help file, I the highlighted rubric.
TEST_F(genemenuTest, HelpListRunsOnThePromptScreen)
{
    const HelpFolder help;
    platform::print::Printer& printer = platform::print::printer();
    printer.setOutputMemoryOnly();

    fillTable({"Premiere::5:", "Deuxieme::5:"}, {}, {}, 2);
    ui::DisplayList list;
    script().key(key::F1);
    capture(list);
    script().key(key::Escape);
    divers::menu();
    ASSERT_NE(lastText(list, " E pour Lire, I pour imprimer la rubrique  "), nullptr);
    EXPECT_NE(lastText(list, "03 Troisieme rubrique"), nullptr);
    // The list starts on line 1, padded to its widest title.
    ASSERT_NE(lastText(list, "01 Premiere rubrique "), nullptr);
    EXPECT_EQ(lastText(list, "01 Premiere rubrique ")->colour, jaunepale);
    EXPECT_EQ(p().reaffiche, 1);
    EXPECT_EQ(p().ligneprompt, 2);
    EXPECT_FALSE(genemenuForm().isLoaded());

    auto printed = [&printer] {
        std::string text;
        for (const auto& page : printer.lastDocument()) {
            for (const auto& item : page.texts) {
                text += item.utf8 + "\n";
            }
        }
        return text;
    };
    fillTable({"Premiere::5:"});
    script().key(key::F1);
    script().key(key::Down);
    script().key(key::Down);
    script().type("i");
    divers::menu();
    EXPECT_NE(printed().find("TROISIEME"), std::string::npos);
    EXPECT_EQ(printed().find("CINQUIEME"), std::string::npos);

    fillTable({"Premiere::5:"});
    script().key(key::F1);
    script().key('I', ui::shift::Ctrl);
    divers::menu();
    EXPECT_NE(printed().find("PREMIERE"), std::string::npos);
    EXPECT_NE(printed().find("CINQUIEME"), std::string::npos);
}

TEST_F(genemenuTest, AltF4ClosesTheFilesBeforeTheProgramEnds)
{
    struct Ended
    {
        int code;
    };
    const fs::path folder = fs::temp_directory_path() / ("genemenu-end-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    platform::files::NumberedFile& options = platform::files::fileTable()[13];
    const bool opened = options.open("options.007", platform::files::OpenMode::Binary).ok();
    fs::current_path(previous);
    ASSERT_TRUE(opened);
    ui::setEndHandler([](int code) { throw Ended{code}; });

    fillTable({"Nom::10:"});
    script().key(key::F4, ui::shift::Alt);
    bool ended = false;
    try {
        divers::menu();
    } catch (const Ended& end) {
        ended = true;
        EXPECT_EQ(end.code, 0);
    }
    EXPECT_TRUE(ended);
    EXPECT_FALSE(options.isOpen());
    fs::remove_all(folder);
}

TEST_F(genemenuTest, PrintScreenKeyAndCtrlPPrintTheScreen)
{
    platform::print::Printer& printer = platform::print::printer();
    printer.setOutputMemoryOnly();
    for (const char* command : {"key PrintScreen", "key Ctrl+P"}) {
        SCOPED_TRACE(command);
        fillTable({"Nom::10:"});
        ASSERT_TRUE(script().addCommand(command).ok());
        script().type("x");
        divers::menu();
        // The print key stays on the screen: the caller gets the next key.
        EXPECT_EQ(p().valeurs(1), "X");
        ASSERT_EQ(printer.lastDocument().size(), 1u);
        ASSERT_EQ(printer.lastDocument()[0].images.size(), 1u);
        EXPECT_EQ(printer.lastDocument()[0].images[0].image.width, 1024);
        EXPECT_EQ(printer.lastDocument()[0].images[0].image.height, 768);
    }
}

TEST_F(genemenuTest, MinimiseCornerShrinksToTheTileUntilClicked)
{
    fillTable({"Nom::10:"});
    p().touche = 65;
    bool tileUp = false;
    bool backdropGone = false;
    script().click(280, 2);
    script().call([&] {
        tileUp = ui::topForm() == &relanceForm();
        backdropGone = !toiledefondForm().isLoaded() && !genemenuForm().isLoaded();
    });
    script().click(10, 10);
    divers::menu();
    EXPECT_TRUE(tileUp);
    EXPECT_TRUE(backdropGone);
    EXPECT_FALSE(relanceForm().isLoaded());
    EXPECT_TRUE(toiledefondForm().isVisible());
    EXPECT_EQ(p().touche, 65);
    // The screen is gone with its table: the caller builds it again.
    EXPECT_EQ(p().reaffiche, 1);

    // A key on the tile beeps and leaves the desktop showing.
    fillTable({"Nom::10:"});
    script().click(280, 2);
    script().type("a");
    const int beeps = ui::beepCount();
    divers::menu();
    EXPECT_EQ(ui::beepCount() - beeps, 1);
    EXPECT_FALSE(toiledefondForm().isVisible());
}

TEST_F(genemenuTest, TileSitsInTheTopRightCorner)
{
    // A 1024-pixel screen: display scale 1.6, so 720 twips in from the right
    // edge and 80 down; a 25th of 15360 by a 23rd of 11520.
    const TileBounds bounds = tileBounds(15360, 11520, 1.6);
    EXPECT_EQ(15360 - bounds.left, 720);
    EXPECT_EQ(bounds.top, 80);
    EXPECT_EQ(bounds.width, 614);
    EXPECT_EQ(bounds.height, 501);

    fillTable({"Nom::10:"});
    int left = 0;
    int top = 0;
    std::string heart;
    script().click(280, 2);
    script().call([&] {
        left = relanceForm().left();
        top = relanceForm().top();
        heart = relanceForm().displayList().allText();
    });
    script().click(1, 1);
    divers::menu();
    EXPECT_EQ(left, 14640);
    EXPECT_EQ(top, 80);
    EXPECT_EQ(heart, "\x03");
}

// A full prompt screen of twelve lines, which still take the large size:
// each label and answer stands whole in its own box, line 3 is the one
// highlighted, the title and help lines show, and nothing runs off the
// screen. The picture is kept in the build's snapshots folder for a person
// to look at.
TEST_F(genemenuTest, TwelveLineScreenShowsEveryLineWhole)
{
    struct Line
    {
        const char* label;
        const char* choices;
        int length;
        const char* answer;
    };
    const Line lines[] = {
        {"Nom du club", "", 25, "BRIDGE CLUB DE LA GARE"},
        {"Sous-titre", "", 21, "Tournoi de r\xE9gularit\xE9"},
        {"Pr\xE9sidence", "", 19, "MARTIN"},
        {"Organisation", "", 19, "DURAND"},
        {"Sections au plus", "5/30", 2, "5"},
        {"Pr\xE9"
         "fixe t\xE9l\xE9phone",
         "O/N", 1, "N"},
        {"Code Minitel", "", 8, ""},
        {"Num\xE9ro de comit\xE9", "", 3, "12"},
        {"Arret du PC", "O/N", 1, "N"},
        {"Imprimante", "E/I", 1, "E"},
        {"Howell", "", 1, ""},
        {"Message TV", "", 23,
         "Bonne soir\xE9"
         "e"},
    };
    std::vector<std::string> table;
    for (const Line& line : lines) {
        table.push_back(std::string(line.label) + ":" + line.choices + ":" + std::to_string(line.length) + ":"
                        + line.answer);
    }
    fillTable(table, " OPTIONS DU CLUB ", "F10 pour valider, Echap pour sortir", 3);
    const fs::path folder = BRIDGECLUB_SNAPSHOTS;
    fs::create_directories(folder);
    platform::Status saved;
    ui::DisplayList shown;
    divers::PromptLayout layout;
    std::vector<std::string> answers;
    int highlighted = 0;
    script().call([&] {
        saved = ui::saveFormPng(genemenuForm(), (folder / "genemenu-12.png").string());
        shown = genemenuForm().displayList();
        layout = genemenuForm().layout();
        for (int k = 1; k <= 12; ++k) {
            answers.push_back(shownAnswer(k));
        }
        highlighted = highlightedLine();
    });
    script().key(key::Escape);
    divers::menu();
    EXPECT_TRUE(saved.ok()) << saved.error().message;
    EXPECT_EQ(layout.size.indicepolice, 12);
    EXPECT_EQ(highlighted, 3);
    ASSERT_NE(lastText(shown, layout.titleText), nullptr);
    ASSERT_NE(lastText(shown, layout.helpText), nullptr);
    EXPECT_NE(layout.helpText.find("F10 pour valider, Echap pour sortir"), std::string::npos);

    for (int k = 1; k <= 12; ++k) {
        const Line& line = lines[k - 1];
        SCOPED_TRACE(line.label);
        EXPECT_EQ(answers[static_cast<std::size_t>(k - 1)], line.answer);
        const double top = layout.lineTop(k);
        const double bottom = top + layout.boxHeight();
        // The line's texts: the label (padded), its choices, its answer.
        std::vector<const ui::DrawItem*> texts;
        for (const ui::DrawItem& item : shown.items()) {
            if (item.kind == ui::DrawItem::Kind::Text && item.y1 >= top && item.y1 < bottom) {
                texts.push_back(&item);
            }
        }
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front()->text.rfind(line.label, 0), 0u) << texts.front()->text;
        if (*line.choices) {
            const ui::DrawItem* choices = lastText(shown, line.choices);
            ASSERT_NE(choices, nullptr);
            EXPECT_LE(choices->x2, layout.labelRight);
        }
        for (const ui::DrawItem* text : texts) {
            EXPECT_LE(text->y2, bottom + 1e-6) << text->text;
            const bool answer = text->x1 >= layout.answerLeft;
            // The label box, or the answer box sized for the answer's length.
            EXPECT_LE(text->x2, answer ? layout.answerRight(line.length) : layout.labelRight) << text->text;
        }
    }
    for (const ui::DrawItem& item : shown.items()) {
        if (item.kind == ui::DrawItem::Kind::Text && item.text != "-") {
            EXPECT_GE(item.x1, 0) << item.text;
            EXPECT_LE(item.x2, 286) << item.text;
            EXPECT_GE(item.y1, 0) << item.text;
            EXPECT_LE(item.y2, 216) << item.text;
        }
    }
}
