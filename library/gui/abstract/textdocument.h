#ifndef QUORVANE_GUI_ABSTRACT_TEXTDOCUMENT_H
#define QUORVANE_GUI_ABSTRACT_TEXTDOCUMENT_H

#include <QTextDocument>

// The document of every rich-text reader and editor of the client: documents
// and messages are written and shown in Verdana, 10 point, unless the text
// says otherwise.
class TextDocument : public QTextDocument
{
    Q_OBJECT

public:
    explicit TextDocument(QObject* parent);
};

#endif
