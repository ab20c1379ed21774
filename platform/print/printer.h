#pragma once

#include "platform/basic/result.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The printer object that reports, deal sheets and screen prints are sent
// to. Positions and sizes are in twips (1440 to the inch) from the top left
// corner of the printable area; font sizes are in points; text is single
// bytes. A document is built page by page in memory and sent to the
// printer (or written as a PDF file) whole when it ends, so that a
// discarded document never reaches the paper.
namespace platform::print {

enum class Orientation
{
    Portrait = 1,
    Landscape = 2,
};

// The font's character set, as the program numbers it: letters are read in
// the Windows page, box-drawing bytes in the OEM page.
constexpr int charSetWindows = 0;
constexpr int charSetDefault = 1;
constexpr int charSetOem = 255;

// An image to print: pixels row after row, 0xAARRGGBB; with hasAlpha false
// the alpha byte is ignored (an RGB image).
struct Image
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    bool hasAlpha = false;
};

// A piece of text as it stands on a page.
struct PrintedText
{
    double x = 0;     // twips, left edge
    double y = 0;     // twips, top of the line
    double width = 0; // twips
    std::string text; // the bytes printed
    std::string utf8; // the same, as it reads on paper
    std::string fontName;
    double fontSize = 0; // points
    bool bold = false;
    bool underline = false;
    std::uint32_t colour = 0; // 0xBBGGRR
};

struct PrintedImage
{
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    Image image;
};

struct PrintedPage
{
    Orientation orientation = Orientation::Portrait;
    std::vector<PrintedText> texts;
    std::vector<PrintedImage> images;
};

class Printer
{
public:
    Printer();
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // Where ended documents go. The system's printer is the default. A PDF
    // path that names an existing folder receives numbered files
    // (print001.pdf, print002.pdf, ...), any other path is overwritten by
    // each document. Memory only keeps the documents for lastDocument().
    void setOutputPdf(const std::string& path);
    void setOutputMemoryOnly();

    // The printer set-up dialog: the director chooses the printer and the
    // paper for the rest of the run. Cancelled when closed without a choice;
    // nothing is shown (and nothing to choose) when the output is not the
    // system's printer.
    Status showSetupDialog();

    void setFontName(const std::string& name);
    void setFontSize(double points);
    void setFontBold(bool bold);
    void setFontUnderline(bool underline);
    void setCharSet(int charSet);
    void setForeColor(std::uint32_t bgr);
    // Takes effect on the page being printed when nothing is on it yet,
    // otherwise from the next page.
    void setOrientation(Orientation orientation);

    void setCurrentX(double twips);
    double currentX() const;
    void setCurrentY(double twips);
    double currentY() const;
    // The printable area and the whole sheet, in the current orientation.
    double scaleWidth() const;
    double scaleHeight() const;
    double width() const;
    double height() const;
    double textWidth(std::string_view text) const;
    // The height of one line in the current font.
    double textHeight() const;

    // Prints at the current position, which moves to the end of the text.
    void printText(std::string_view text);
    // Prints, then ends the line: back to the left edge, one line down.
    void printLine(std::string_view text = {});
    // Moves to column n (1 = the left edge) of the current font's character
    // cell; a position already beyond it goes to that column of the next line.
    void tab(int column);
    // Starts a new page, unless nothing is printed on the current one.
    void newPage();
    // Ends the document and sends it. A document with nothing printed sends
    // nothing.
    Status endDoc();
    // Discards the document in progress; nothing of it is printed.
    void killDoc();
    // The number of the page being printed, from 1.
    int page() const;

    // Prints an image with its top left corner at (x, y); the text position
    // does not move. A width or height of 0 takes the image's own size at 15
    // twips a pixel, shrunk to what is left of the printable area, keeping
    // its proportions.
    void printImage(const Image& image, double x, double y, double width = 0, double height = 0);

    // The pages of the document in progress, and of the last one ended.
    const std::vector<PrintedPage>& pages() const;
    const std::vector<PrintedPage>& lastDocument() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The program's printer. Its output is the system's printer unless the
// environment variable BRIDGECLUB_PRINT_PDF names a PDF path or folder.
Printer& printer();

} // namespace platform::print
