#ifndef QUORVANE_GUI_ABSTRACT_TEXTDOCUMENT_H
#define QUORVANE_GUI_ABSTRACT_TEXTDOCUMENT_H

#include <QTextDocument>

// The document of every rich-text reader and editor of the client: documents
// and messages are written and shown in Verdana, 10 point, unless the text
// says otherwise.
//
// A document may come from another user, so what it names is loaded by the
// rules every body is (bodyresources::Load): a picture is the editor's
// "pictures:NAME", looked up in the picture directories only; compiled-in
// resources and data: URLs are embedded and load as usual; a picture larger
// than bodyresources::MaximumPictureSide is decoded smaller or not at all.
// Any other name shows a stand-in picture (or, for a style sheet, nothing)
// and is logged.
//
// Nor is a body laid out at any cost: the readers and editors over this
// document take a body only through AbstractTextReader::setHtml, which
// bounds what its layout costs first (bodygate::Bounded) and, for a body
// over the budget, shows its text only. The document remembers that, so
// that whichever widget shows it can say so.
class TextDocument : public QTextDocument
{
    Q_OBJECT

public:
    explicit TextDocument(QObject* parent);

    // True while the document holds a body shown as its text only, its
    // formatting left out: such a body must never be saved over the stored
    // one. A cleared document holds none.
    bool isTextOnly() const;
    void setTextOnly(bool textOnly);

    void clear() override;

signals:
    void textOnlyChanged(bool textOnly);

protected:
    QVariant loadResource(int type, QUrl const& name) override;

private:
    bool m_textOnly = false;
};

#endif
