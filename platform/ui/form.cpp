#include "platform/ui/form.h"

#include "platform/ui/controls.h"
#include "platform/ui/timer.h"
#include "platform/ui/uicore.h"

#include <algorithm>

namespace platform::ui {

using detail::UiCore;

Form::Form(std::string name)
    : m_name(std::move(name))
{
}

Form::~Form()
{
    UiCore::get().formDestroyed(*this);
}

void Form::load()
{
    if (m_loaded) {
        return;
    }
    resetCanvas();
    m_keyPreview = false;
    m_fullScreen = true;
    m_loaded = true;
    ++m_loadCount;
    UiCore::get().formLoaded(*this);
    detail::Dispatcher::load(*this);
}

void Form::show(ShowMode mode)
{
    load();
    if (!m_loaded) {
        return; // Form_Load unloaded it
    }
    if (!m_visible) {
        m_visible = true;
    }
    if (!m_focus) {
        for (const auto& control : m_controls) {
            if (control->acceptsFocus() && control->visible() && control->enabled()) {
                setFocus(*control);
                break;
            }
        }
    }
    UiCore::get().formShown(*this);
    if (mode == ShowMode::Modal) {
        UiCore::get().runModal(*this);
    }
}

void Form::hide()
{
    ++m_hideCount;
    if (!m_visible) {
        return;
    }
    m_visible = false;
    UiCore::get().formHidden(*this);
}

void Form::unload()
{
    if (!m_loaded) {
        return;
    }
    detail::Dispatcher::unload(*this);
    hide();
    m_loaded = false;
    UiCore::get().removeTimersOf(*this);
    for (const auto& timer : m_timers) {
        timer->stop();
    }
    m_timers.clear();
    m_controls.clear();
    m_focus = nullptr;
    resetCanvas();
    UiCore::get().formUnloaded(*this);
}

void Form::setBounds(int left, int top, int width, int height)
{
    m_fullScreen = false;
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    drawingChanged();
}

void Form::setFullScreen()
{
    m_fullScreen = true;
    drawingChanged();
}

int Form::left() const
{
    return m_fullScreen ? 0 : m_left;
}

int Form::top() const
{
    return m_fullScreen ? 0 : m_top;
}

int Form::width() const
{
    return m_fullScreen ? screenWidthTwips() : m_width;
}

int Form::height() const
{
    return m_fullScreen ? screenHeightTwips() : m_height;
}

double Form::pixelWidth() const
{
    return static_cast<double>(width()) / twipsPerPixel;
}

double Form::pixelHeight() const
{
    return static_cast<double>(height()) / twipsPerPixel;
}

template<typename T>
T& Form::addControl()
{
    auto control = std::make_shared<T>(*this);
    T& ref = *control;
    m_controls.push_back(std::move(control));
    drawingChanged();
    return ref;
}

Label& Form::addLabel()
{
    return addControl<Label>();
}

TextBox& Form::addTextBox()
{
    return addControl<TextBox>();
}

Button& Form::addButton()
{
    return addControl<Button>();
}

ProgressBar& Form::addProgressBar()
{
    return addControl<ProgressBar>();
}

DatePicker& Form::addDatePicker()
{
    return addControl<DatePicker>();
}

Timer& Form::addTimer(int intervalMs)
{
    auto timer = std::make_shared<Timer>(*this);
    m_timers.push_back(timer);
    UiCore::get().addTimer(timer);
    timer->setInterval(intervalMs);
    return *timer;
}

void Form::setFocus(Control& control)
{
    if (m_focus != &control) {
        m_focus = &control;
        drawingChanged();
        if (control.onGotFocus) {
            control.onGotFocus();
        }
        if (m_focus == &control) {
            control.focusArrived();
        }
    }
}

std::vector<std::string> Form::snapshotLines() const
{
    std::vector<std::string> lines;
    for (const TextItem& text : displayList().texts()) {
        lines.push_back(snapshotLine(text));
    }
    for (const auto& control : m_controls) {
        const std::string text = control->snapshotText();
        if (!control->visible() || text.empty()) {
            continue;
        }
        TextItem item;
        item.x = control->left();
        item.y = control->top();
        item.colour = control->foreColor();
        item.font = control->font();
        item.text = text;
        lines.push_back(snapshotLine(item));
    }
    return lines;
}

void Form::drawingChanged()
{
    if (m_visible) {
        UiCore::get().requestRepaint();
    }
}

} // namespace platform::ui
