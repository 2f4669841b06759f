#include <QApplication>
#include <QMainWindow>

// What the program's start-up is set against: an application object and an
// empty main window shown, nothing else.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.show();
    return application.exec();
}
