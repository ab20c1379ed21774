// Printing to a printer or a PDF through Qt's PrintSupport module: a
// loadable library of its own, loaded by render.cpp the first time a
// document goes to a printer or a PDF, or a printer's paper is asked for
// (printing_p.h).
#include "platform/print/printing_p.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform::print {

namespace {

using detail::FontMaker;

QImage toQImage(const Image& image)
{
    const auto format = image.hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    QImage out(image.width, image.height, format);
    for (int row = 0; row < image.height; ++row) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(row));
        for (int col = 0; col < image.width; ++col)
            line[col] = image.pixels[static_cast<std::size_t>(row) * image.width + col];
    }
    return out;
}

void drawPage(QPainter& painter, QPrinter& device, const PrintedPage& page, FontMaker fontFor)
{
    // Our positions are twips from the printable area's corner, which is
    // where the painter's origin stands.
    const double sx = device.logicalDpiX() / 1440.0;
    const double sy = device.logicalDpiY() / 1440.0;
    for (const PrintedImage& image : page.images)
        painter.drawImage(QRectF(image.x * sx, image.y * sy, image.width * sx, image.height * sy),
                          toQImage(image.image));
    for (const PrintedText& text : page.texts) {
        FontChoice choice;
        choice.name = text.fontName;
        choice.size = text.fontSize;
        choice.bold = text.bold;
        choice.underline = text.underline;
        const QFont font(fontFor(choice), &device);
        painter.setFont(font);
        const auto c = text.colour;
        painter.setPen(QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
        const double ascent = QFontMetricsF(font, &device).ascent();
        painter.drawText(QPointF(text.x * sx, text.y * sy + ascent), QString::fromUtf8(text.utf8.c_str()));
    }
}

QPageLayout::Orientation qtOrientation(Orientation orientation)
{
    return orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QString pdfFileName(const OutputTarget& target, int documentNumber)
{
    if (QFileInfo(target.pdfPath).isDir())
        return QDir(target.pdfPath)
            .filePath(QStringLiteral("print%1.pdf").arg(documentNumber, 3, 10, QLatin1Char('0')));
    return target.pdfPath;
}

Status draw(const std::vector<PrintedPage>& pages, QPrinter& device, const QPageLayout& layout, FontMaker fontFor)
{
    QPageLayout first = layout;
    first.setOrientation(qtOrientation(pages.front().orientation));
    device.setPageLayout(first);
    QPainter painter;
    if (!painter.begin(&device))
        return Error{Error::Code::NotReady, "impossible d'ouvrir l'imprimante"};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            device.setPageOrientation(qtOrientation(pages[i].orientation));
            device.newPage();
        }
        drawPage(painter, device, pages[i], fontFor);
    }
    if (!painter.end())
        return Error{Error::Code::WriteFailed, "impression interrompue"};
    return Status::success();
}

Status renderPdf(const std::vector<PrintedPage>& pages, const OutputTarget& target, int documentNumber,
                 FontMaker fontFor)
{
    const QString finalName = pdfFileName(target, documentNumber);
    const QString partName = finalName + QStringLiteral(".part");
    const std::string shown = QFile::encodeName(finalName).toStdString();
    Status status;
    {
        QPrinter device(QPrinter::HighResolution);
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setOutputFileName(partName);
        device.setResolution(1440);
        device.setCreator(QStringLiteral("bridgeclub"));
        status = draw(pages, device, target.layout, fontFor);
    }
    if (!status.ok() || !QFileInfo(partName).exists() || QFileInfo(partName).size() == 0) {
        QFile::remove(partName);
        return Error{Error::Code::WriteFailed, "impossible d'ecrire " + shown};
    }
    QFile::remove(finalName);
    if (!QFile::rename(partName, finalName)) {
        QFile::remove(partName);
        return Error{Error::Code::RenameFailed, "impossible de renommer " + shown};
    }
    return Status::success();
}

Status renderPrinter(const std::vector<PrintedPage>& pages, const OutputTarget& target, FontMaker fontFor)
{
    QPrinter device(QPrinter::HighResolution);
    if (!target.printerName.isEmpty())
        device.setPrinterName(target.printerName);
    if (device.outputFormat() != QPrinter::NativeFormat || !device.isValid())
        return Error{Error::Code::NotReady, "aucune imprimante disponible"};
    device.setDocName(QStringLiteral("bridgeclub"));
    return draw(pages, device, target.layout, fontFor);
}

// The printer's paper and margins, portrait; false when there is no such
// printer.
bool printerLayout(const QString& printerName, QPageLayout& layout)
{
    const QPrinterInfo info
        = printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
    if (info.isNull())
        return false;
    QPrinter device(info, QPrinter::HighResolution);
    layout = device.pageLayout();
    layout.setOrientation(QPageLayout::Portrait);
    return true;
}

Status setupDialog(OutputTarget& target)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return Error{Error::Code::NotReady, "pas de fenetre pour choisir l'imprimante"};
    QPrinter device(QPrinter::HighResolution);
    if (!target.printerName.isEmpty())
        device.setPrinterName(target.printerName);
    QPrintDialog dialog(&device);
    if (dialog.exec() != QDialog::Accepted)
        return Error{Error::Code::Cancelled, "choix de l'imprimante abandonne"};
    target.printerName = device.printerName();
    target.layout = device.pageLayout();
    target.layout.setOrientation(QPageLayout::Portrait);
    return Status::success();
}

} // namespace

} // namespace platform::print

extern "C" __attribute__((visibility("default"))) const platform::print::detail::PrintApi* bridgeclubPrintApi()
{
    using namespace platform::print;
    static const detail::PrintApi api{renderPdf, renderPrinter, printerLayout, setupDialog};
    return &api;
}
