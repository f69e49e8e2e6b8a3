// The yardstick of the start-up harness: a plain Qt window with the client area of the reminder
// window, shown the same way and nothing else, so what the harness measures above it is the
// program's own work.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(686, 295);
    window.move(0, 0);
    window.setWindowTitle(QStringLiteral("Kvetolík bare window"));
    window.show();
    return application.exec();
}
