/*
 * Gives the rest of the program plain functions over the single UiCore object, which holds the
 * window's state, the form stack, the input queue and the handlers. Most calls are passed straight
 * on. The picture functions instead render through QImage and then write a PNG, copy the pixels
 * out, or, in snap, add a text file beside the picture.
 */
#include "platform/ui/screen.h"

#include "platform/ui/painter.h"
#include "platform/ui/png_qt.h"
#include "platform/ui/uicore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace platform::ui {

using detail::UiCore;

void startUi(int& argc, char** argv, const UiOptions& options)
{
    UiCore::get().start(&argc, argv, options);
}

void startUi(const UiOptions& options)
{
    UiCore::get().start(nullptr, nullptr, options);
}

void stopUi()
{
    UiCore::get().stop();
}

bool uiStarted()
{
    return UiCore::get().started();
}

bool isScripted()
{
    return UiCore::get().scripted();
}

const std::string& applicationTitle()
{
    return UiCore::get().title();
}

int screenWidthPixels()
{
    return UiCore::get().screenWidth();
}

int screenHeightPixels()
{
    return UiCore::get().screenHeight();
}

int screenWidthTwips()
{
    return screenWidthPixels() * twipsPerPixel;
}

int screenHeightTwips()
{
    return screenHeightPixels() * twipsPerPixel;
}

void beep()
{
    UiCore::get().beep();
}

int beepCount()
{
    return UiCore::get().beepCount();
}

Form* topForm()
{
    return UiCore::get().top();
}

int runEventLoop()
{
    return UiCore::get().runLoop();
}

void handleWindowEvents()
{
    if (uiStarted() && !isScripted()) {
        // Returns as soon as no event is left, or after about 20 ms, so a computation calling this
        // often is not held up by a steady stream of events.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

void quit(int code)
{
    UiCore::get().quit(code);
}

void endProgram(int code)
{
    // A handler that returns does not prevent the end: only one that leaves by an exception keeps
    // the program running.
    if (auto handler = UiCore::get().endHandler()) {
        handler(code);
    }
    // _Exit runs no destructors or exit handlers and need not flush C streams, so buffered output
    // is written out first.
    std::fflush(nullptr);
    std::_Exit(code);
}

void setEndHandler(std::function<void(int code)> handler)
{
    UiCore::get().setEndHandler(std::move(handler));
}

void postKey(int keyCode, int shift)
{
    detail::InputEvent event;
    event.code = keyCode;
    event.shift = shift;
    // The character is worked out from the key and the shift state, since no keyboard supplies a
    // text here.
    event.ascii = detail::asciiForKey(keyCode, shift);
    UiCore::get().enqueue(event);
}

platform::Status saveScreenPng(const std::string& path)
{
    return detail::writePng(detail::renderScreen(), path);
}

platform::Status saveFormPng(const Form& form, const std::string& path)
{
    return detail::writePng(detail::renderForm(form), path);
}

Pixels formPixels(const Form& form)
{
    // The rendered image has no meaningful alpha byte; the conversion sets it to 0xFF, giving the
    // 0xAARRGGBB values promised.
    const QImage image = detail::renderForm(form).convertToFormat(QImage::Format_ARGB32);
    Pixels pixels;
    pixels.width = image.width();
    pixels.height = image.height();
    pixels.argb.reserve(static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height));
    // Copying by scan line means nothing depends on how QImage lays its rows out in memory.
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        pixels.argb.insert(pixels.argb.end(), row, row + image.width());
    }
    return pixels;
}

// The text goes first, and if it cannot be written no picture is made. Without a top form the text
// file is still written, empty, and the picture follows. A folder that could not be created shows
// up as the failure to open the file.
platform::Status snap(const std::string& folder, const std::string& name)
{
    QDir().mkpath(QString::fromStdString(folder));
    const std::string base = folder + "/" + name;
    std::string text;
    if (const Form* form = topForm()) {
        for (const std::string& line : form->snapshotLines()) {
            text += line;
            text += '\n';
        }
    }
    QFile file(QString::fromStdString(base + ".txt"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
        return makeError(Error::Code::WriteFailed,
                         "impossible d'écrire " + base + ".txt : " + file.errorString().toStdString());
    }
    file.close();
    return saveScreenPng(base + ".png");
}

} // namespace platform::ui
