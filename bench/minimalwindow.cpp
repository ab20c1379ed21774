// The reference of the whole-process benchmark: the least a Qt program of
// the program's kind does, opening one window of the script runner's screen
// size (1024 x 768), painting it once and ending.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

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

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    OnePaintWindow window;
    window.setGeometry(0, 0, 1024, 768);
    window.show();
    // A window that is never painted is a failure, not a wait without end.
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(1); });
    return QApplication::exec();
}
