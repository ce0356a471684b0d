// The yardstick of the launch benchmark: the least a Qt Widgets program with
// Chinese text costs, one window with one label, nothing else. With --clock
// the label shows the time and is updated once a second: the least a window
// with a ticking clock costs while it sits idle.
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("今日提醒：无"));
    label.setWindowTitle(QStringLiteral("BareWindow"));
    label.resize(320, 120);
    QTimer clock;
    if (QCoreApplication::arguments().contains(QStringLiteral("--clock"))) {
        clock.setTimerType(Qt::PreciseTimer);
        QObject::connect(&clock, &QTimer::timeout, &label, [&label] {
            label.setText(QStringLiteral("现在时间:")
                          + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        });
        clock.start(1000);
    }
    label.show();
    return QApplication::exec();
}
