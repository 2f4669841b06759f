#include <QApplication>
#include <QMainWindow>

// What the program's start-up is set against: an application object and an
// empty main window shown, nothing else. With --raster the window draws
// without OpenGL, as the program's windows do until its first browser
// window, and so is made without the OpenGL driver.
int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--raster") == 0) {
        QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    }
    QApplication application(argc, argv);
    QMainWindow window;
    window.show();
    return application.exec();
}
