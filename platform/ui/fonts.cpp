#include "platform/ui/fonts.h"

#include "platform/text/codepage.h"
#include "platform/ui/fonts_qt.h"

#include <QGuiApplication>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

namespace platform::ui::fonts {
namespace {

std::string lowered(std::string_view name)
{
    std::string out;
    for (char c : name) {
        if (c != ' ' || !out.empty()) {
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

bool isWingdings(const std::string& name)
{
    return name.rfind("wingdings", 0) == 0;
}

// The arrows of the symbol font the scroll buttons and the manual choice
// of tournaments use, and the compass rose at the middle of the deal
// viewer's table.
char32_t wingdingsGlyph(unsigned char byte)
{
    switch (byte) {
    case 177:
        return U'\u2725';
    case 223:
        return U'\u2190';
    case 224:
        return U'\u2192';
    case 225:
        return U'\u2191';
    case 226:
        return U'\u2193';
    case 232:
        return U'\u2794'; // the heavy right arrow
    default:
        return byte;
    }
}

} // namespace

double pixelSize(double points)
{
    return points * 20.0 / 15.0;
}

QString familyFor(std::string_view name)
{
    const std::string key = lowered(name);
    if (key == "courier new" || key == "courier") {
        return QStringLiteral("Liberation Mono");
    }
    if (key == "arial" || key == "ms sans serif" || key == "helvetica") {
        return QStringLiteral("Liberation Sans");
    }
    if (key == "times new roman") {
        return QStringLiteral("Liberation Serif");
    }
    return QStringLiteral("DejaVu Sans");
}

namespace {

// A font as the screens name it, at the pixel size it is drawn in.
struct FontKey
{
    std::string name;
    int pixels = 0;
    bool bold = false;
    bool underline = false;

    bool operator==(const FontKey&) const = default;
};

struct FontKeyHash
{
    std::size_t operator()(const FontKey& key) const
    {
        return std::hash<std::string>()(key.name) ^ (static_cast<std::size_t>(key.pixels) << 2) ^ (key.bold ? 1U : 0U)
            ^ (key.underline ? 2U : 0U);
    }
};

// How many measured texts a font keeps before it forgets them all.
constexpr std::size_t widthsKept = 4096;

} // namespace

const QtFont& qtFont(const FontChoice& choice)
{
    // Looked up for every text drawn or measured: the key is the name as
    // given, so that a hit builds no Qt string at all.
    static std::unordered_map<FontKey, std::unique_ptr<QtFont>, FontKeyHash> cache;
    const int pixels = std::max(1, static_cast<int>(std::lround(pixelSize(choice.size))));
    FontKey key{choice.name, pixels, choice.bold, choice.underline};
    auto found = cache.find(key);
    if (found != cache.end()) {
        return *found->second;
    }
    const QString family = familyFor(choice.name);
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(choice.bold);
    font.setUnderline(choice.underline);
    font.setStyleHint(family == QLatin1String("Liberation Mono") ? QFont::TypeWriter : QFont::SansSerif);
    auto entry = std::make_unique<QtFont>(QtFont{font, QFontMetricsF(font), {}});
    const QtFont& made = *entry;
    cache.emplace(std::move(key), std::move(entry));
    return made;
}

QString displayText(const FontChoice& choice, std::string_view bytes)
{
    const std::string name = lowered(choice.name);
    const bool oem = choice.charset == charset::Oem || name == "news";
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (unsigned char byte : bytes) {
        char32_t c;
        if (isWingdings(name)) {
            c = wingdingsGlyph(byte);
        } else {
            c = text::toUnicode(byte, oem ? text::CodePage::Oem437 : text::CodePage::Windows1252);
        }
        out += QString::fromUcs4(&c, 1);
    }
    return out;
}

// Fonts need the application object; before the screen is up a measure is
// estimated from the size (a fixed-pitch cell is 0.6 of the height).
double pixelWidth(const FontChoice& font, std::string_view text)
{
    if (!QGuiApplication::instance()) {
        return pixelSize(font.size) * 0.6 * static_cast<double>(text.size());
    }
    const QtFont& qt = qtFont(font);
    std::string key(text);
    key += static_cast<char>(font.charset);
    const auto found = qt.widths.find(key);
    if (found != qt.widths.end()) {
        return found->second;
    }
    const double width = qt.metrics.horizontalAdvance(displayText(font, text));
    if (qt.widths.size() >= widthsKept) {
        qt.widths.clear();
    }
    qt.widths.emplace(std::move(key), width);
    return width;
}

double pixelHeight(const FontChoice& font)
{
    if (!QGuiApplication::instance()) {
        return pixelSize(font.size) * 1.15;
    }
    return qtFont(font).metrics.height();
}

} // namespace platform::ui::fonts
