#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// What a form has drawn, kept as a list of drawing commands in the form's own
// units: the window paints it, a hidden form keeps it, and tests read it.
namespace platform::ui {

// A colour as the screens write it: 0xBBGGRR (blue in the high byte).
using Colour = std::uint32_t;

// Character sets of a font: the Windows letters, or the OEM set whose bytes
// are box lines, blocks and suit symbols.
namespace charset {
constexpr int Windows = 0;
constexpr int Default = 1;
constexpr int Symbol = 2;
constexpr int Oem = 255;
} // namespace charset

struct FontChoice
{
    std::string name = "ms sans serif"; // as the screens name it: "courier new", "arial", ...
    double size = 8.25;                 // points
    bool bold = false;
    bool underline = false;
    int charset = charset::Windows;

    bool operator==(const FontChoice&) const = default;
};

// Text drawn with its top-left corner at (x, y); width and height are those
// the font measured when it was drawn, in the same units.
struct TextItem
{
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    Colour colour = 0;
    FontChoice font;
    std::string text; // single bytes, as the program holds them
};

// A rectangle, outlined or filled, from corner (x1, y1) to corner (x2, y2).
struct BoxItem
{
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    Colour colour = 0;
    bool filled = false;
    int lineWidth = 1; // pixels
};

struct LineItem
{
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    Colour colour = 0;
    int lineWidth = 1; // pixels
};

// One recorded command. Text runs from (x1, y1) to (x2, y2), its measured
// extent; a box from corner to corner; a line from end to end.
struct DrawItem
{
    enum class Kind
    {
        Text,
        Box,
        Line,
    };
    Kind kind = Kind::Text;
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    Colour colour = 0;
    bool filled = false;
    int lineWidth = 1;
    FontChoice font;
    std::string text;

    bool operator==(const DrawItem&) const = default;

    static DrawItem of(const TextItem& item);
    static DrawItem of(const BoxItem& item);
    static DrawItem of(const LineItem& item);
    TextItem asText() const;
    BoxItem asBox() const;
    LineItem asLine() const;
};

class DisplayList
{
public:
    const std::vector<DrawItem>& items() const { return m_items; }
    std::vector<TextItem> texts() const;
    bool empty() const { return m_items.empty(); }
    std::size_t size() const { return m_items.size(); }

    // Test observers, read by the tests only: the boxes and the lines drawn,
    // and the texts drawn, in drawing order, joined by newlines.
    std::vector<BoxItem> boxes() const;
    std::vector<LineItem> lines() const;
    std::string allText() const;

    void clear();
    // Adds an item; an earlier identical item is dropped, since the new one
    // paints the very same pixels over it.
    void add(DrawItem item);
    void add(const TextItem& item) { add(DrawItem::of(item)); }
    void add(const BoxItem& item) { add(DrawItem::of(item)); }
    void add(const LineItem& item) { add(DrawItem::of(item)); }
    // Adds an opaque filled box and drops every earlier item it covers whole,
    // so that a screen that redraws in place keeps a short list. margin widens
    // the covered items' bounds (half a thick line, in units).
    void addCoveringBox(const BoxItem& box, double marginX, double marginY);

private:
    // What a covering box needs of an item, kept beside it so that the scan
    // for covered items reads a few numbers instead of every whole item.
    struct Extent
    {
        double left, top, right, bottom;
        int lineWidth; // 0 for texts and filled boxes
    };

    void eraseAt(std::size_t position);
    void append(DrawItem item, std::size_t hash);

    std::vector<DrawItem> m_items;
    // Beside each item: its extent, its hash and its serial number (rising
    // in drawing order, so that a serial's position is found by bisection).
    std::vector<Extent> m_extents;
    std::vector<std::size_t> m_hashes;
    std::vector<std::uint64_t> m_serials;
    // Every item's serial by its hash, so that an add finds the identical
    // item it replaces without comparing every item of the list.
    std::unordered_multimap<std::size_t, std::uint64_t> m_serialsByHash;
    std::uint64_t m_nextSerial = 0;
};

// One line of a snapshot: "x, y, colour, font, size, text", the colour as six
// hex digits BBGGRR, the font name followed by " bold" when bold, the text
// as its bytes.
std::string snapshotLine(const TextItem& item);

} // namespace platform::ui
