#ifndef QUORVANE_GUI_ABSTRACT_TEXTDOCUMENT_H
#define QUORVANE_GUI_ABSTRACT_TEXTDOCUMENT_H

#include "gui/body/bodyresources.h"

#include <QPointer>
#include <QTextDocument>

#include <functional>

class QTextFrame;

// The document of every rich-text reader and editor of the client: documents
// and messages are written and shown in Verdana, 10 point, unless the text
// says otherwise.
//
// A document may come from another user, so what it names is loaded by the
// rules every body is (bodyresources::Load): a picture is the editor's
// "pictures:NAME", looked up in the picture directories only; compiled-in
// resources and data: URLs are embedded and load as usual; a picture larger
// than bodyresources::MaximumPictureSide is decoded smaller or not at all,
// and the pictures of a body hold bodyresources::MaximumPictureBytes at most
// together. Any other name shows a stand-in picture (or, for a style sheet,
// nothing) and is logged.
//
// Nor is a body laid out at any cost: the readers and editors over this
// document take a body only through AbstractTextReader::setHtml, which
// lays a body's formatting out only where it is cheap or was measured
// within the limits (bodygate::BodyGate), and shows its text only
// otherwise, and while the measurement is under way. The document
// remembers in which form it holds the body, so that whichever widget
// shows it can say so.
class TextDocument : public QTextDocument
{
    Q_OBJECT

public:
    enum class BodyForm
    {
        // The body as written (or nothing).
        Formatted,
        // Waiting for the measurement of its layout: nothing yet, or its
        // text alone.
        Pending,
        // The text alone of a body whose formatting costs too much.
        TextOnly
    };

    explicit TextDocument(QObject* parent);

    BodyForm form() const { return m_form; }
    void setForm(BodyForm form);
    // Runs `replace`, which puts a body in `form` into the document, with
    // clear() keeping the form meanwhile, so that the form changes once.
    void replaceBody(BodyForm form, std::function<void()> const& replace);

    // True while the document does not hold a body as written (Pending or
    // TextOnly): such a body must never be edited or saved over the stored
    // one. A cleared document holds none.
    bool isTextOnly() const { return m_form != BodyForm::Formatted; }

    void clear() override;

signals:
    void formChanged(TextDocument::BodyForm form);
    // isTextOnly() changed.
    void textOnlyChanged(bool textOnly);

protected:
    QVariant loadResource(int type, QUrl const& name) override;

private:
    // The pictures counted go with the body they were loaded for:
    // followBody() watches that body, releasePictures() lets go of them.
    void followBody();
    void releasePictures();

    BodyForm m_form = BodyForm::Formatted;
    bool m_replacing = false;
    bodyresources::DocumentPictures m_pictures;
    // The root frame of the body whose pictures are counted.
    QPointer<QTextFrame> m_picturesBody;
};

#endif
