#include "platform/ui/onepaintwindow.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace platform::ui {
namespace {

class OnePaintWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("BRIDGE"));
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
};

} // namespace

int paintOneWindow(int& argc, char** argv, int width, int height)
{
    QApplication application(argc, argv);
    OnePaintWindow window;
    window.setGeometry(0, 0, width, height);
    window.show();
    // A window that is never painted is a failure, not a wait without end.
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(1); });
    return QApplication::exec();
}

} // namespace platform::ui
