#include "gui/abstract/textdocument.h"

#include "gui/lib/settings.h"
#include "gui/log/logger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QUrl>

#include <ace/Log_Msg.h>

namespace {

// The scheme of the picture names the editor writes.
QString const PicturesScheme = QStringLiteral("pictures");
int const StandInSize = 12;

// One font shared by every document; built on first use, after the
// application object exists.
QFont const& DefaultFont()
{
    static QFont const font(QStringLiteral("Verdana"), 10, QFont::Normal, false);
    return font;
}

// Shown in place of a picture that may not or cannot be loaded. Without it the
// text layout would try the name as a file of its own.
QImage const& StandInPicture()
{
    static QImage const picture = [] {
        QImage image(StandInSize, StandInSize, QImage::Format_RGB32);
        image.fill(Qt::lightGray);
        return image;
    }();
    return picture;
}

bool IsBareFileName(QString const& name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\\');
}

// The path of a picture named "pictures:NAME" inside the picture directories,
// or empty when the name is not bare or no directory holds it.
QString FindPicture(QUrl const& name)
{
    const QString fileName = name.path(QUrl::FullyDecoded);
    if (!IsBareFileName(fileName) || name.hasQuery() || name.hasFragment()) {
        return QString();
    }
    for (QString const& directory : TheSettings::instance()->getPictureSearchPaths()) {
        const QFileInfo file(QDir(directory), fileName);
        if (file.isFile()) {
            return file.filePath();
        }
    }
    return QString();
}

// The compiled-in resource a ":/path" or "qrc:/path" name means, or empty.
QString CompiledInResource(QUrl const& name)
{
    if (name.scheme().compare(QLatin1String("qrc"), Qt::CaseInsensitive) == 0) {
        return ':' + name.path(QUrl::FullyDecoded);
    }
    const QString text = name.toString();
    return text.startsWith(':') ? text : QString();
}

// What a name the documents may use holds: the picture, or a compiled-in
// resource's content; null for any other name and for what cannot be read.
QVariant ReadPermitted(int type, QUrl const& name)
{
    QString path = CompiledInResource(name);
    if (path.isEmpty() && type == QTextDocument::ImageResource && name.scheme() == PicturesScheme) {
        path = FindPicture(name);
    }
    if (path.isEmpty()) {
        return QVariant();
    }
    if (type == QTextDocument::ImageResource) {
        QImage const picture(path);
        return picture.isNull() ? QVariant() : QVariant(picture);
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QVariant(file.readAll()) : QVariant();
}

} // namespace

TextDocument::TextDocument(QObject* parent)
    : QTextDocument(parent)
{
    setDefaultFont(DefaultFont());
}

bool TextDocument::isTextOnly() const
{
    return m_textOnly;
}

void TextDocument::setTextOnly(bool textOnly)
{
    if (textOnly == m_textOnly) {
        return;
    }
    m_textOnly = textOnly;
    emit textOnlyChanged(textOnly);
}

void TextDocument::clear()
{
    QTextDocument::clear();
    setTextOnly(false);
}

QVariant TextDocument::loadResource(int type, QUrl const& name)
{
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0) {
        return QTextDocument::loadResource(type, name);
    }
    QVariant content = ReadPermitted(type, name);
    if (content.isNull()) {
        ACE_DEBUG((LM_WARNING, ACE_TEXT("[%N:%l] resource not loaded: %s\n"),
                   logger::SanitizedText(name.toString().toStdString()).c_str()));
        if (type != ImageResource) {
            return QVariant();
        }
        content = StandInPicture();
    }
    // Kept, as the base class keeps what it loads: the layout asks again at
    // every paint.
    addResource(type, name, content);
    return content;
}
