#include "platform/ui/displaylist.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>

namespace platform::ui {
namespace {

struct Bounds
{
    double left, top, right, bottom;
};

Bounds boundsOf(const DrawItem& item)
{
    return {std::min(item.x1, item.x2), std::min(item.y1, item.y2), std::max(item.x1, item.x2),
            std::max(item.y1, item.y2)};
}

int lineWidthOf(const DrawItem& item)
{
    if (item.kind == DrawItem::Kind::Text || (item.kind == DrawItem::Kind::Box && item.filled)) {
        return 0;
    }
    return item.lineWidth;
}

std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string out = text;
    while (out.back() == '0') {
        out.pop_back();
    }
    if (out.back() == '.') {
        out.pop_back();
    }
    return out == "-0" ? "0" : out;
}

// The items of one kind, each converted to its own view.
template<typename View>
std::vector<View> itemsOfKind(const std::vector<DrawItem>& items, DrawItem::Kind kind,
                              View (DrawItem::*convert)() const)
{
    std::vector<View> out;
    for (const DrawItem& item : items) {
        if (item.kind == kind) {
            out.push_back((item.*convert)());
        }
    }
    return out;
}

// A hash that agrees with DrawItem's ==: equal items hash alike (0.0 and
// -0.0 compare equal, so both hash as 0).
std::size_t hashOf(const DrawItem& item)
{
    std::size_t hash = static_cast<std::size_t>(item.kind);
    auto mix = [&hash](std::size_t value) { hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2); };
    for (const double value : {item.x1, item.y1, item.x2, item.y2}) {
        mix(std::hash<double>{}(value == 0 ? 0.0 : value));
    }
    mix(item.colour);
    mix(static_cast<std::size_t>(item.filled));
    mix(static_cast<std::size_t>(item.lineWidth));
    mix(std::hash<std::string>{}(item.text));
    return hash;
}

void forgetSerial(std::unordered_multimap<std::size_t, std::uint64_t>& serials, std::size_t hash, std::uint64_t serial)
{
    auto [first, last] = serials.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        if (it->second == serial) {
            serials.erase(it);
            return;
        }
    }
}

} // namespace

DrawItem DrawItem::of(const TextItem& item)
{
    DrawItem out;
    out.kind = Kind::Text;
    out.x1 = item.x;
    out.y1 = item.y;
    out.x2 = item.x + item.width;
    out.y2 = item.y + item.height;
    out.colour = item.colour;
    out.font = item.font;
    out.text = item.text;
    return out;
}

DrawItem DrawItem::of(const BoxItem& item)
{
    DrawItem out;
    out.kind = Kind::Box;
    out.x1 = item.x1;
    out.y1 = item.y1;
    out.x2 = item.x2;
    out.y2 = item.y2;
    out.colour = item.colour;
    out.filled = item.filled;
    out.lineWidth = item.lineWidth;
    return out;
}

DrawItem DrawItem::of(const LineItem& item)
{
    DrawItem out;
    out.kind = Kind::Line;
    out.x1 = item.x1;
    out.y1 = item.y1;
    out.x2 = item.x2;
    out.y2 = item.y2;
    out.colour = item.colour;
    out.lineWidth = item.lineWidth;
    return out;
}

TextItem DrawItem::asText() const
{
    return TextItem{x1, y1, x2 - x1, y2 - y1, colour, font, text};
}

BoxItem DrawItem::asBox() const
{
    return BoxItem{x1, y1, x2, y2, colour, filled, lineWidth};
}

LineItem DrawItem::asLine() const
{
    return LineItem{x1, y1, x2, y2, colour, lineWidth};
}

std::vector<TextItem> DisplayList::texts() const
{
    return itemsOfKind<TextItem>(m_items, DrawItem::Kind::Text, &DrawItem::asText);
}

std::vector<BoxItem> DisplayList::boxes() const
{
    return itemsOfKind<BoxItem>(m_items, DrawItem::Kind::Box, &DrawItem::asBox);
}

std::vector<LineItem> DisplayList::lines() const
{
    return itemsOfKind<LineItem>(m_items, DrawItem::Kind::Line, &DrawItem::asLine);
}

std::string DisplayList::allText() const
{
    std::string out;
    for (const TextItem& text : texts()) {
        if (!out.empty()) {
            out += '\n';
        }
        out += text.text;
    }
    return out;
}

void DisplayList::clear()
{
    m_items.clear();
    m_extents.clear();
    m_hashes.clear();
    m_serials.clear();
    m_serialsByHash.clear();
}

void DisplayList::add(DrawItem item)
{
    const std::size_t hash = hashOf(item);
    // The latest identical item, if any (there is at most one, since every
    // add drops the one before).
    auto [first, last] = m_serialsByHash.equal_range(hash);
    std::size_t found = m_items.size();
    for (auto it = first; it != last; ++it) {
        const std::size_t position = static_cast<std::size_t>(
            std::lower_bound(m_serials.begin(), m_serials.end(), it->second) - m_serials.begin());
        if (m_items[position] == item && (found == m_items.size() || position > found)) {
            found = position;
        }
    }
    if (found != m_items.size()) {
        eraseAt(found);
    }
    append(std::move(item), hash);
}

void DisplayList::addCoveringBox(const BoxItem& box, double marginX, double marginY)
{
    const Bounds cover = boundsOf(DrawItem::of(box));
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const Extent& e = m_extents[i];
        const double mx = e.lineWidth * marginX;
        const double my = e.lineWidth * marginY;
        const bool covered = e.left - mx >= cover.left && e.top - my >= cover.top && e.right + mx <= cover.right
            && e.bottom + my <= cover.bottom;
        if (covered) {
            forgetSerial(m_serialsByHash, m_hashes[i], m_serials[i]);
            continue;
        }
        if (kept != i) {
            m_items[kept] = std::move(m_items[i]);
            m_extents[kept] = m_extents[i];
            m_hashes[kept] = m_hashes[i];
            m_serials[kept] = m_serials[i];
        }
        ++kept;
    }
    m_items.resize(kept);
    m_extents.resize(kept);
    m_hashes.resize(kept);
    m_serials.resize(kept);
    DrawItem item = DrawItem::of(box);
    const std::size_t hash = hashOf(item);
    append(std::move(item), hash);
}

void DisplayList::eraseAt(std::size_t position)
{
    forgetSerial(m_serialsByHash, m_hashes[position], m_serials[position]);
    const auto offset = static_cast<std::ptrdiff_t>(position);
    m_items.erase(m_items.begin() + offset);
    m_extents.erase(m_extents.begin() + offset);
    m_hashes.erase(m_hashes.begin() + offset);
    m_serials.erase(m_serials.begin() + offset);
}

void DisplayList::append(DrawItem item, std::size_t hash)
{
    const Bounds b = boundsOf(item);
    m_extents.push_back(Extent{b.left, b.top, b.right, b.bottom, lineWidthOf(item)});
    m_hashes.push_back(hash);
    m_serials.push_back(m_nextSerial);
    m_serialsByHash.emplace(hash, m_nextSerial);
    ++m_nextSerial;
    m_items.push_back(std::move(item));
}

std::string snapshotLine(const TextItem& item)
{
    char colour[16];
    std::snprintf(colour, sizeof colour, "%06X", static_cast<unsigned>(item.colour & 0xFFFFFF));
    return number(item.x) + ", " + number(item.y) + ", " + colour + ", " + item.font.name
        + (item.font.bold ? " bold" : "") + ", " + number(item.font.size) + ", " + item.text;
}

} // namespace platform::ui
