#include "gui/layoutprobe/linearlistdocument.h"

#include "gui/layoutprobe/lineartextlist.h"

LinearListDocument::LinearListDocument(QObject* parent)
    : QTextDocument(parent)
{
}

QTextObject* LinearListDocument::createObject(QTextFormat const& format)
{
    if (format.isListFormat()) {
        // Owned by the document, as every object Qt makes for a format.
        return new LinearTextList(this);
    }
    return QTextDocument::createObject(format);
}
