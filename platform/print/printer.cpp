#include "platform/print/printer.h"

#include "platform/print/printerfont_p.h"
#include "platform/print/render_p.h"
#include "platform/system/application.h"

#include <QFile>
#include <QFontInfo>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace platform::print {

namespace {

constexpr double twipsPerPixel = 15; // at 96 pixels to the inch
constexpr double twipsPerMillimetre = 1440 / 25.4;

} // namespace

struct Printer::Impl
{
    FontChoice font;
    std::uint32_t colour = 0;
    Orientation orientation = Orientation::Portrait;
    double x = 0;
    double y = 0;

    // The current page is pageNumber; it joins `pages` only once something
    // is printed on it, so pages.size() is pageNumber or pageNumber - 1.
    int pageNumber = 1;
    std::vector<PrintedPage> pages;
    std::vector<PrintedPage> lastDocument;

    OutputTarget target;
    int documentsSent = 0;
    // Whether target.layout is the chosen printer's. Asking the print system
    // for a printer's paper loads its plug-in and queries its server, so it
    // waits until a page size is first needed: a run that prints nothing,
    // or prints to a PDF, never pays for it.
    bool layoutKnown = false;

    const QPageLayout& layout()
    {
        if (!layoutKnown) {
            target.layout = printerLayout(target.printerName);
            layoutKnown = true;
        }
        return target.layout;
    }

    // Metrics of the current font, measured again only when it changes.
    mutable std::optional<QFontMetricsF> metrics;
    mutable std::optional<double> cellWidth;

    const QFontMetricsF& fontMetrics() const
    {
        if (!metrics)
            metrics = metricsInTwips(font);
        return *metrics;
    }
    void fontChanged()
    {
        metrics.reset();
        cellWidth.reset();
    }
    double lineHeight() const { return fontMetrics().lineSpacing(); }

    // The width of a tab column: a character cell of a fixed-pitch font, the
    // average character of any other.
    double columnWidth() const
    {
        if (!cellWidth) {
            const bool fixed = QFontInfo(qtFont(font)).fixedPitch();
            cellWidth = fixed ? fontMetrics().horizontalAdvance(QLatin1Char('0')) : fontMetrics().averageCharWidth();
        }
        return *cellWidth;
    }

    bool pageStarted() const { return static_cast<int>(pages.size()) == pageNumber; }

    PrintedPage& currentPage()
    {
        if (!pageStarted())
            pages.push_back(PrintedPage{orientation, {}, {}});
        return pages.back();
    }

    // Starts the next page by itself when what comes would run off the bottom
    // of a page that already holds something.
    void breakPageIfFull(double height, double printableHeight)
    {
        if (y <= 0 || y + height <= printableHeight)
            return;
        if (pageStarted())
            ++pageNumber;
        y = 0;
    }

    void reset()
    {
        pages.clear();
        pageNumber = 1;
        x = 0;
        y = 0;
    }

    double paperWidth(bool printable)
    {
        const QRectF rect
            = printable ? layout().paintRect(QPageLayout::Millimeter) : layout().fullRect(QPageLayout::Millimeter);
        const bool landscape = orientation == Orientation::Landscape;
        return (landscape ? rect.height() : rect.width()) * twipsPerMillimetre;
    }
    double paperHeight(bool printable)
    {
        const QRectF rect
            = printable ? layout().paintRect(QPageLayout::Millimeter) : layout().fullRect(QPageLayout::Millimeter);
        const bool landscape = orientation == Orientation::Landscape;
        return (landscape ? rect.width() : rect.height()) * twipsPerMillimetre;
    }
};

Printer::Printer()
    : m_impl(std::make_unique<Impl>())
{
    system::ensureApplication();
}

Printer::~Printer() = default;

void Printer::setOutputPdf(const std::string& path)
{
    m_impl->target.kind = OutputTarget::Kind::Pdf;
    m_impl->target.pdfPath = QFile::decodeName(path.c_str());
    m_impl->target.layout = pdfLayout();
    m_impl->layoutKnown = true;
}

void Printer::setOutputMemoryOnly()
{
    m_impl->target.kind = OutputTarget::Kind::Memory;
    m_impl->target.layout = pdfLayout();
    m_impl->layoutKnown = true;
}

Status Printer::showSetupDialog()
{
    (void)m_impl->layout(); // computed before the dialog shows it; the value is not needed here
    return runSetupDialog(m_impl->target);
}

void Printer::setFontName(const std::string& name)
{
    m_impl->font.name = name;
    m_impl->fontChanged();
}

void Printer::setFontSize(double points)
{
    m_impl->font.size = points;
    m_impl->fontChanged();
}

void Printer::setFontBold(bool bold)
{
    m_impl->font.bold = bold;
    m_impl->fontChanged();
}

void Printer::setFontUnderline(bool underline)
{
    m_impl->font.underline = underline;
    m_impl->fontChanged();
}

void Printer::setCharSet(int charSet)
{
    m_impl->font.charSet = charSet;
}

void Printer::setForeColor(std::uint32_t bgr)
{
    m_impl->colour = bgr;
}

void Printer::setOrientation(Orientation orientation)
{
    m_impl->orientation = orientation;
}

void Printer::setCurrentX(double twips)
{
    m_impl->x = twips;
}

double Printer::currentX() const
{
    return m_impl->x;
}

void Printer::setCurrentY(double twips)
{
    m_impl->y = twips;
}

double Printer::currentY() const
{
    return m_impl->y;
}

double Printer::scaleWidth() const
{
    return m_impl->paperWidth(true);
}

double Printer::scaleHeight() const
{
    return m_impl->paperHeight(true);
}

double Printer::width() const
{
    return m_impl->paperWidth(false);
}

double Printer::height() const
{
    return m_impl->paperHeight(false);
}

double Printer::textWidth(std::string_view text) const
{
    return m_impl->fontMetrics().horizontalAdvance(printedText(text, m_impl->font));
}

double Printer::textHeight() const
{
    return m_impl->lineHeight();
}

void Printer::printText(std::string_view text)
{
    if (text.empty())
        return;
    Impl& d = *m_impl;
    const QString shown = printedText(text, d.font);
    const double width = d.fontMetrics().horizontalAdvance(shown);
    d.breakPageIfFull(d.lineHeight(), scaleHeight());
    PrintedPage& page = d.currentPage();
    const std::string utf8 = shown.toStdString();

    // Text that continues the previous piece in the same look joins it, so
    // that a line printed character by character reads as one line.
    if (!page.texts.empty()) {
        PrintedText& last = page.texts.back();
        const FontChoice lastFont{last.fontName, last.fontSize, last.bold, last.underline, d.font.charSet};
        if (lastFont.sameLook(d.font) && last.colour == d.colour && last.y == d.y
            && std::abs(last.x + last.width - d.x) < 0.5) {
            last.text += text;
            last.utf8 += utf8;
            last.width += width;
            d.x += width;
            return;
        }
    }
    page.texts.push_back(PrintedText{d.x, d.y, width, std::string(text), utf8, d.font.name, d.font.size, d.font.bold,
                                     d.font.underline, d.colour});
    d.x += width;
}

void Printer::printLine(std::string_view text)
{
    printText(text);
    m_impl->x = 0;
    m_impl->y += m_impl->lineHeight();
}

void Printer::tab(int column)
{
    Impl& d = *m_impl;
    const double cell = d.columnWidth();
    const double target = std::max(column - 1, 0) * cell;
    // Half a cell of slack: a position reached by printing up to the column
    // is at the column, whatever the rounding of the advances.
    if (d.x > target + cell / 2)
        printLine();
    d.x = target;
}

void Printer::newPage()
{
    Impl& d = *m_impl;
    if (d.pageStarted())
        ++d.pageNumber;
    d.x = 0;
    d.y = 0;
}

Status Printer::endDoc()
{
    Impl& d = *m_impl;
    if (d.pages.empty()) {
        d.reset();
        return Status::success();
    }
    ++d.documentsSent;
    (void)d.layout(); // computed before the pages are drawn; the value is not needed here
    const Status status = renderDocument(d.pages, d.target, d.documentsSent);
    d.lastDocument = std::move(d.pages);
    d.reset();
    return status;
}

void Printer::killDoc()
{
    m_impl->reset();
}

int Printer::page() const
{
    return m_impl->pageNumber;
}

void Printer::printImage(const Image& image, double x, double y, double width, double height)
{
    if (image.width <= 0 || image.height <= 0
        || image.pixels.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        return;
    if (width <= 0 || height <= 0) {
        width = image.width * twipsPerPixel;
        height = image.height * twipsPerPixel;
        const double room = std::min((scaleWidth() - x) / width, (scaleHeight() - y) / height);
        if (room > 0 && room < 1) {
            width *= room;
            height *= room;
        }
    }
    // Placed where asked; the text position does not move.
    m_impl->currentPage().images.push_back(PrintedImage{x, y, width, height, image});
}

const std::vector<PrintedPage>& Printer::pages() const
{
    return m_impl->pages;
}

const std::vector<PrintedPage>& Printer::lastDocument() const
{
    return m_impl->lastDocument;
}

Printer& printer()
{
    static Printer* instance = [] {
        auto* created = new Printer;
        if (const char* pdf = std::getenv("BRIDGECLUB_PRINT_PDF"); pdf != nullptr && *pdf != '\0')
            created->setOutputPdf(pdf);
        return created;
    }();
    return *instance;
}

} // namespace platform::print
