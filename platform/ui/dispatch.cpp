#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "platform/ui/uicore.h"

#include <algorithm>
#include <memory>

namespace platform::ui {

int keyCodeForChar(unsigned char c)
{
    if (c >= 'a' && c <= 'z') {
        return c - 32;
    }
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        return c;
    }
    switch (c) {
    case key::Backspace:
    case key::Tab:
    case key::Enter:
    case key::Escape:
    case key::Space:
        return c;
    case '*':
        return key::Multiply;
    case '+':
        return key::Add;
    case ';':
        return 186;
    case '=':
        return 187;
    case ',':
        return 188;
    case '-':
        return 189;
    case '.':
        return 190;
    case '/':
        return 191;
    case '`':
        return 192;
    case '[':
        return 219;
    case '\\':
        return 220;
    case ']':
        return 221;
    case '\'':
        return 222;
    default:
        return 0;
    }
}

} // namespace platform::ui

namespace platform::ui::detail {

int asciiForKey(int code, int shift)
{
    const bool withShift = shift & shift::Shift;
    const bool ctrl = shift & shift::Ctrl;
    if (shift & shift::Alt) {
        return -1; // Alt combinations are commands, never characters
    }
    switch (code) {
    case key::Enter:
        return ctrl ? 10 : 13;
    case key::Escape:
        return 27;
    case key::Backspace:
        return ctrl ? 127 : 8;
    case key::Tab:
        return ctrl ? -1 : 9;
    case key::Space:
        return 32;
    default:
        break;
    }
    if (code >= 'A' && code <= 'Z') {
        return ctrl ? code - 64 : withShift ? code : code + 32;
    }
    if (code >= '0' && code <= '9') {
        return ctrl ? -1 : code;
    }
    if (code >= key::Numpad0 && code <= key::Numpad0 + 9) {
        return '0' + code - key::Numpad0;
    }
    switch (code) {
    case key::Multiply:
        return '*';
    case key::Add:
        return '+';
    case key::Subtract:
        return '-';
    case key::Decimal:
        return '.';
    case key::Divide:
        return '/';
    default:
        return -1;
    }
}

namespace {

std::shared_ptr<Control> sharedOf(const Form& form, const Control* control)
{
    for (const auto& owned : form.controls()) {
        if (owned.get() == control) {
            return owned;
        }
    }
    return nullptr;
}

bool usable(const Control& control)
{
    return control.visible() && control.enabled();
}

// Tab and Shift+Tab move the focus among the controls that take it.
bool moveFocus(Form& form, int shift)
{
    std::vector<Control*> order;
    for (const auto& control : form.controls()) {
        if (control->acceptsFocus() && control->tabStop() && usable(*control)) {
            order.push_back(control.get());
        }
    }
    if (order.size() < 2) {
        return false;
    }
    auto at = std::find(order.begin(), order.end(), form.focusedControl());
    std::ptrdiff_t index = at == order.end() ? 0 : at - order.begin();
    const auto count = static_cast<std::ptrdiff_t>(order.size());
    index = (index + ((shift & shift::Shift) ? count - 1 : 1)) % count;
    form.setFocus(*order[static_cast<std::size_t>(index)]);
    return true;
}

std::weak_ptr<Control> captured; // the control the mouse was pressed on
bool afterDoubleClick = false;   // the release that ends a double click is no click

} // namespace

bool Dispatcher::stillTarget(const Form& form, std::uint64_t loads)
{
    return form.m_loaded && form.m_visible && form.m_loadCount == loads && UiCore::get().top() == &form;
}

Control* Dispatcher::controlAt(Form& form, double x, double y)
{
    for (auto it = form.m_controls.rbegin(); it != form.m_controls.rend(); ++it) {
        if (usable(**it) && (*it)->contains(x, y)) {
            return it->get();
        }
    }
    return nullptr;
}

void Dispatcher::key(Form& form, const InputEvent& event)
{
    const std::uint64_t loads = form.m_loadCount;
    std::shared_ptr<Control> focus = sharedOf(form, form.m_focus);
    if (focus && !usable(*focus)) {
        focus = nullptr;
    }
    const bool plainTab = event.code == key::Tab && !(event.shift & (shift::Ctrl | shift::Alt));
    if (focus && plainTab && event.keyDown && moveFocus(form, event.shift)) {
        return;
    }
    auto focusStill = [&] { return focus && stillTarget(form, loads) && form.m_focus == focus.get(); };
    if (event.keyDown) {
        int code = event.code;
        if (!focus || form.m_keyPreview) {
            form.Form_KeyDown(code, event.shift);
        }
        if (code != 0 && focusStill() && focus->onKeyDown) {
            focus->onKeyDown(code, event.shift);
        }
        if (code != 0 && focusStill()) {
            focus->defaultKeyDown(code, event.shift);
        }
    }
    if (event.ascii >= 0 && stillTarget(form, loads)) {
        int ascii = event.ascii;
        if (!focus || form.m_keyPreview) {
            form.Form_KeyPress(ascii);
        }
        if (ascii != 0 && focusStill() && focus->onKeyPress) {
            focus->onKeyPress(ascii);
        }
        if (ascii != 0 && focusStill()) {
            focus->defaultKeyPress(ascii);
        }
    }
    if (event.keyUp && stillTarget(form, loads)) {
        int code = event.code;
        if (!focus || form.m_keyPreview) {
            form.Form_KeyUp(code, event.shift);
        }
        if (code != 0 && focusStill() && focus->onKeyUp) {
            focus->onKeyUp(code, event.shift);
        }
    }
}

void Dispatcher::mouse(Form& form, const InputEvent& event)
{
    using Kind = InputEvent::Kind;
    double x = event.x;
    double y = event.y;
    if (event.pixels) {
        const double left = static_cast<double>(form.left()) / twipsPerPixel;
        const double top = static_cast<double>(form.top()) / twipsPerPixel;
        if (event.x < left || event.y < top || event.x >= left + form.pixelWidth()
            || event.y >= top + form.pixelHeight()) {
            return; // outside the form on top: the other forms wait for it
        }
        x = (event.x - left) * form.scaleWidth() / form.pixelWidth();
        y = (event.y - top) * form.scaleHeight() / form.pixelHeight();
    }
    const std::uint64_t loads = form.m_loadCount;
    const int button = event.button;
    const int shift = event.shift;

    if (event.kind == Kind::Wheel) {
        const int direction = event.count > 0 ? 1 : -1;
        for (int i = 0; i < std::abs(event.count) && stillTarget(form, loads); ++i) {
            form.Form_MouseWheel(direction);
        }
        return;
    }

    auto move = [&] {
        if (auto control = sharedOf(form, controlAt(form, x, y))) {
            if (control->onMouseMove) {
                control->onMouseMove(0, shift, x - control->left(), y - control->top());
            }
        } else {
            form.Form_MouseMove(0, shift, x, y);
        }
    };
    auto down = [&] {
        afterDoubleClick = false;
        auto control = sharedOf(form, controlAt(form, x, y));
        captured = control;
        if (!control) {
            form.Form_MouseDown(button, shift, x, y);
            return;
        }
        if (control->acceptsFocus()) {
            form.setFocus(*control);
        }
        if (control->onMouseDown) {
            control->onMouseDown(button, shift, x - control->left(), y - control->top());
        }
        if (stillTarget(form, loads)) {
            control->defaultMouseDown(button, x - control->left(), y - control->top());
        }
    };
    auto up = [&](bool click) {
        auto control = captured.lock();
        captured.reset();
        if (control && &control->form() != &form) {
            control = nullptr;
        }
        if (!control) {
            form.Form_MouseUp(button, shift, x, y);
            if (click && stillTarget(form, loads)) {
                form.Form_Click();
            }
            return;
        }
        if (control->onMouseUp) {
            control->onMouseUp(button, shift, x - control->left(), y - control->top());
        }
        if (click && button == button::Left && stillTarget(form, loads) && control->contains(x, y)) {
            control->defaultClick();
        }
    };
    auto doubleClick = [&] {
        auto control = sharedOf(form, controlAt(form, x, y));
        if (control) {
            control->defaultDblClick();
        } else {
            form.Form_DblClick();
        }
    };

    switch (event.kind) {
    case Kind::MouseMove:
        move();
        break;
    case Kind::MouseDown:
        down();
        break;
    case Kind::MouseUp:
        up(!afterDoubleClick);
        afterDoubleClick = false;
        break;
    case Kind::Click:
    case Kind::DoubleClick:
        if (!event.pixels) {
            move();
            if (stillTarget(form, loads))
                down();
            if (stillTarget(form, loads))
                up(true);
            if (event.kind == Kind::DoubleClick && stillTarget(form, loads)) {
                doubleClick();
                if (stillTarget(form, loads))
                    up(false);
            }
        } else {
            doubleClick();
            afterDoubleClick = true;
        }
        break;
    default:
        break;
    }
}

} // namespace platform::ui::detail
