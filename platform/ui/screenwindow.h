#pragma once

#include <QObject>
#include <QPoint>
#include <QWidget>

class QEvent;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

// The Qt side of the screen: the one top-level window the forms are painted
// in, and the filter that turns the window's real keys, clicks and wheel
// turns into the program's input queue (platform/ui/uicore.h). Private to
// platform/ui.
namespace platform::ui::detail {

// The one top-level window: it paints the forms and hands real input to the
// queue instead of to any widget.
class ScreenWindow : public QWidget
{
public:
    QPoint origin; // top-left corner of the program's screen inside the window

protected:
    void paintEvent(QPaintEvent*) override;
    void closeEvent(QCloseEvent* event) override;
};

// Queues the window's keys (as the program's key codes), mouse events (in
// pixels of the program's screen) and wheel notches.
class InputFilter : public QObject
{
public:
    explicit InputFilter(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool key(const QKeyEvent& event);
    bool mouse(const QMouseEvent& event);
    bool wheel(const QWheelEvent& event);

    QWidget* m_window;
    int m_wheel = 0;
};

} // namespace platform::ui::detail
