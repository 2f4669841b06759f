// Makes every image of the client's image table at build time: the icons
// from the vendored theme pictures, the artwork by the client's own drawing.
//
//   makeimages <table> <theme directory> <output directory>
//
// Each row's image is written below the output directory under its resource
// path. A malformed table or a missing picture is an error, so that a row
// added without its source fails the build at once.

#include "resources/images/imagecomposer.h"
#include "resources/images/imagetable.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    // Only raster painting is needed; no display is ever opened.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 4) {
        err << "usage: makeimages <table> <theme directory> <output directory>\n";
        return 2;
    }
    QString error;
    images::ImageTable table;
    if (!table.load(arguments.at(1), &error)) {
        err << error << "\n";
        return 1;
    }
    const images::ImageComposer composer(table, arguments.at(2));
    const QDir outputDirectory(arguments.at(3));
    for (images::ImageRow const& row : table.rows()) {
        const QImage image = composer.compose(row, &error);
        if (image.isNull()) {
            err << row.path << ": " << error << "\n";
            return 1;
        }
        const QString fileName = outputDirectory.filePath(row.path);
        if (!QDir().mkpath(QFileInfo(fileName).path()) || !image.save(fileName)) {
            err << "cannot write " << fileName << "\n";
            return 1;
        }
    }
    return 0;
}
