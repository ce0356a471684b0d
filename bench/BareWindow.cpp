// The yardstick of the launch benchmark: the least a Qt Widgets program with
// Chinese text costs, one window with one label, nothing else.
#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("今日提醒：无"));
    label.setWindowTitle(QStringLiteral("BareWindow"));
    label.resize(320, 120);
    label.show();
    return QApplication::exec();
}
