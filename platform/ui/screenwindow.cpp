/*
 * Paints the program's screen inside its Qt window and turns the window's real input into
 * InputEvents on UiCore's queue. InputFilter::eventFilter passes key, mouse and wheel events to
 * its own methods, which translate them with the helpers at the top, enqueue the result and return
 * true so that Qt delivers them no further. Painting and input share the window's origin:
 * paintEvent shifts the drawing by it, and mouse and wheel subtract it again, so a click lands on
 * what was painted there.
 */
#include "platform/ui/screenwindow.h"

#include "platform/text/codepage.h"
#include "platform/ui/keys.h"
#include "platform/ui/painter.h"
#include "platform/ui/uicore.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

namespace platform::ui::detail {
namespace {

// A plain mouse move carries no button and gives 0, like any button not listed.
int buttonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return button::Left;
    case Qt::RightButton:
        return button::Right;
    case Qt::MiddleButton:
        return button::Middle;
    default:
        return 0;
    }
}

int shiftOf(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? shift::Shift : 0) | (modifiers & Qt::ControlModifier ? shift::Ctrl : 0)
        | (modifiers & Qt::AltModifier ? shift::Alt : 0);
}

// The program's key code of a Qt key; 0 for keys the screens never see
// (modifiers alone, dead keys).
int keyCodeOf(const QKeyEvent& event)
{
    const int k = event.key();
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) {
        // Counts on key::F1 and its followers being consecutive, as Qt's are: F5 gives key::F1 +
        // 4.
        return key::F1 + (k - Qt::Key_F1);
    }
    switch (k) {
    case Qt::Key_Escape:
        return key::Escape;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return key::Enter;
    case Qt::Key_Backspace:
        return key::Backspace;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own. It becomes Tab here, and the Shift is told apart
    // by shiftOf.
    case Qt::Key_Backtab:
        return key::Tab;
    case Qt::Key_Space:
        return key::Space;
    case Qt::Key_PageUp:
        return key::PageUp;
    case Qt::Key_PageDown:
        return key::PageDown;
    case Qt::Key_End:
        return key::End;
    case Qt::Key_Home:
        return key::Home;
    case Qt::Key_Left:
        return key::Left;
    case Qt::Key_Up:
        return key::Up;
    case Qt::Key_Right:
        return key::Right;
    case Qt::Key_Down:
        return key::Down;
    case Qt::Key_Print:
        return key::PrintScreen;
    case Qt::Key_Pause:
        return key::Pause;
    case Qt::Key_Insert:
        return key::Insert;
    case Qt::Key_Delete:
        return key::Delete;
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
        return 0;
    default:
        break;
    }
    // Tested before the plain digits below: 5 on the keypad gives Numpad0 + 5, while 5 on the main
    // row gives its ordinary code. Keypad arrows, Home and the like were already settled by the
    // first switch.
    if (event.modifiers() & Qt::KeypadModifier) {
        if (k >= Qt::Key_0 && k <= Qt::Key_9) {
            return key::Numpad0 + (k - Qt::Key_0);
        }
        switch (k) {
        case Qt::Key_Asterisk:
            return key::Multiply;
        case Qt::Key_Plus:
            return key::Add;
        case Qt::Key_Minus:
            return key::Subtract;
        case Qt::Key_Period:
        // The keypad's decimal key sends a point or a comma depending on the keyboard layout.
        case Qt::Key_Comma:
            return key::Decimal;
        case Qt::Key_Slash:
            return key::Divide;
        default:
            break;
        }
    }
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) {
        // Qt's codes for these keys are the ASCII codes of the capitals and digits, so the A key
        // gives 65 with or without Shift.
        return k;
    }
    // Other keys go by the character they typed. One that does not come out as a single byte in
    // the code page has no key code.
    const std::string bytes = text::fromUtf8(event.text().toStdString());
    return bytes.size() == 1 ? keyCodeForChar(static_cast<unsigned char>(bytes[0])) : 0;
}

// The character a real key types: the text the keyboard gave, in the
// program's code page, or the control character of Enter, Esc, Ctrl+letter.
int asciiOf(const QKeyEvent& event, int code, int shift)
{
    const QString text = event.text();
    // Only a single printable character counts as typed text. Enter, whose text is a control
    // character, and Ctrl or Alt combinations fall through to asciiForKey.
    if (!(shift & (shift::Ctrl | shift::Alt)) && text.size() == 1 && text[0].unicode() >= 32
        && text[0].unicode() != 127) {
        const std::string bytes = text::fromUtf8(text.toStdString());
        // A character that is not one byte in the code page gives -1, the value key() also uses
        // for a release.
        return bytes.size() == 1 ? static_cast<unsigned char>(bytes[0]) : -1;
    }
    return asciiForKey(code, shift);
}

} // namespace

void ScreenWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The whole window is blackened before the shift, so the margins around the program's screen
    // are covered too.
    painter.fillRect(rect(), Qt::black);
    painter.translate(origin);
    paintScreen(painter);
}

void ScreenWindow::closeEvent(QCloseEvent* event)
{
    // Closing the window (Alt+F4 through a window manager) ends the program.
    event->accept();
    endProgram(0);
}

InputFilter::InputFilter(QWidget* window)
    : m_window(window)
{
}

bool InputFilter::eventFilter(QObject* watched, QEvent* event)
{
    // False lets Qt deliver the event as usual. Paint and close events take that way too, through
    // the default below, and so reach ScreenWindow.
    if (watched != m_window) {
        return false;
    }
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return key(static_cast<QKeyEvent&>(*event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return mouse(static_cast<QMouseEvent&>(*event));
    case QEvent::Wheel:
        return wheel(static_cast<QWheelEvent&>(*event));
    default:
        return false;
    }
}

bool InputFilter::key(const QKeyEvent& event)
{
    const int code = keyCodeOf(event);
    const int shift = shiftOf(event.modifiers());
    // Modifiers and dead keys end here, consumed but not queued. A key without a code that did
    // type something goes on, for its character's sake.
    if (code == 0 && event.text().isEmpty()) {
        return true;
    }
    InputEvent input;
    input.code = code;
    input.shift = shift;
    if (event.type() == QEvent::KeyPress) {
        input.ascii = asciiOf(event, code, shift);
        // A real key comes as two events, so the press clears the release half of its InputEvent
        // and the release clears the press half.
        input.keyUp = false;
    } else {
        // Qt sends a release before each repeat of a held key. Dropping those leaves a run of
        // presses and one release at the end.
        if (event.isAutoRepeat()) {
            return true;
        }
        input.keyDown = false;
        input.ascii = -1;
    }
    UiCore::get().enqueue(input);
    return true;
}

bool InputFilter::mouse(const QMouseEvent& event)
{
    InputEvent input;
    input.pixels = true;
    // With the origin at (160, 0), a click at (200, 50) in the window is (40, 50) on the program's
    // screen. The cast requires the widget given to the constructor to be a ScreenWindow.
    const QPointF at = event.position() - QPointF(static_cast<ScreenWindow*>(m_window)->origin);
    input.x = at.x();
    input.y = at.y();
    input.shift = shiftOf(event.modifiers());
    input.button = buttonOf(event.button());
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        input.kind = InputEvent::Kind::MouseDown;
        break;
    case QEvent::MouseButtonRelease:
        input.kind = InputEvent::Kind::MouseUp;
        break;
    // Qt sends this in place of the second press, so a double click is queued as MouseDown,
    // MouseUp, DoubleClick, MouseUp.
    case QEvent::MouseButtonDblClick:
        input.kind = InputEvent::Kind::DoubleClick;
        break;
    default:
        input.kind = InputEvent::Kind::MouseMove;
        break;
    }
    UiCore::get().enqueue(input);
    return true;
}

bool InputFilter::wheel(const QWheelEvent& event)
{
    // One notch of an ordinary wheel is 120; finer devices send less at a time, so the remainder
    // is kept between events. Three turns of 50 add up to 150: one notch is queued and 30 stays.
    // Division rounds toward zero, so -150 likewise gives -1 and leaves -30.
    m_wheel += event.angleDelta().y();
    const int notches = m_wheel / 120;
    if (notches != 0) {
        m_wheel -= notches * 120;
        InputEvent input;
        input.kind = InputEvent::Kind::Wheel;
        input.count = -notches; // positive: toward the user
        input.pixels = true;
        const QPointF at = event.position() - QPointF(static_cast<ScreenWindow*>(m_window)->origin);
        input.x = at.x();
        input.y = at.y();
        UiCore::get().enqueue(input);
    }
    return true;
}

} // namespace platform::ui::detail
