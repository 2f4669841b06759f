#ifndef QUORVANE_GUI_ABSTRACT_TEXTDOCUMENT_H
#define QUORVANE_GUI_ABSTRACT_TEXTDOCUMENT_H

#include "gui/body/bodyresources.h"
#include "gui/body/boundedbody.h"

#include "gui/layoutprobe/linearlistdocument.h"
#include <QPointer>

#include <QTextDocument>

#include <functional>

namespace textform {
class Fill;
}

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
// remembers in which form it holds the body, why, at which width it may be
// laid out, and the body itself while it may be measured again, so that
// whichever widget shows it shows it right: a window that shows its
// documents in turn (an editor and a revision) keeps each one's.
class TextDocument : public LinearListDocument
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
        // The text alone of a body whose formatting costs too much, or
        // could not be measured.
        TextOnly
    };

    // Why a body's text is shown alone.
    enum class TextReason
    {
        // Its formatting costs more than a window may spend on it.
        TooComplex,
        // Its formatting is laid out within the limits, but an edit of it,
        // in a widget that lets the user edit it, would cost more than one
        // may (bodygate::BodyCheck::isTooCostlyToEdit).
        TooCostlyToEdit,
        // What its formatting costs could not be measured (no layout probe
        // could be started).
        NotChecked
    };

    explicit TextDocument(QObject* parent);

    BodyForm form() const { return m_form; }
    void setForm(BodyForm form);
    // Runs `replace`, which puts a body in `form` into the document, with
    // clear() keeping the form meanwhile, so that the form changes once;
    // a text still going in stops first.
    void replaceBody(BodyForm form, std::function<void()> const& replace);

    // True while the document does not hold a body as written (Pending or
    // TextOnly): such a body must never be edited or saved over the stored
    // one. A cleared document holds none.
    bool isTextOnly() const { return m_form != BodyForm::Formatted; }

    TextReason textReason() const { return m_textReason; }
    void setTextReason(TextReason reason);

    // The width the document must be laid out at, in pixels: that at which
    // its body's formatting was measured, or its text put in (no narrower
    // than that: see textform::Fill); 0 where any width will do (a body
    // cheap at any width, or one the program did not show).
    int layoutWidth() const { return m_layoutWidth; }
    void setLayoutWidth(int width) { m_layoutWidth = width; }

    // The body shown formatted at its layout width was measured for
    // editing too (bodygate::BodyGate::EditingTimeLimit): shown formatted
    // in a widget that let it be edited; or, shown at any width, it is
    // cheap to edit (bodygate::IsTriviallyCheapToEdit). One measured, or
    // cheap, for reading only is measured again before a widget lets it be
    // edited.
    bool isMeasuredForEditing() const { return m_measuredForEditing; }
    void setMeasuredForEditing(bool measured) { m_measuredForEditing = measured; }

    // The body, as bounded, while it may be measured again: while only its
    // text is shown (to show it formatted), while its formatting is shown
    // at the width it was measured at (to measure it at another), and while
    // it is shown for reading only (to measure it for editing).
    bodygate::BoundedBody const& body() const { return m_body; }
    void holdBody(bodygate::BoundedBody body) { m_body = std::move(body); }

    // Puts the body's text (body().text) into the document, which the
    // caller has emptied and given the width it is shown at, in steps from
    // the event loop, until all of it is in or more would make the document
    // taller than `heightLimit`.
    void putText(qreal heightLimit);
    // Stops putting the text in, leaving what is in: the text is then not
    // put (isTextPut()) until it is put in again.
    void stopPuttingText();
    // The text was put in, or is going in: since the body came, or since
    // the document was emptied.
    bool hasText() const { return m_fill != nullptr; }
    bool isPuttingText() const;
    // Only the beginning of the text is in: the rest would have made the
    // document too tall.
    bool isTextCut() const;
    // All the text that goes in is in: there is none to put, or it is in,
    // whole or cut, neither still going in nor stopped before its end.
    bool isTextPut() const;

    void clear() override;

signals:
    void formChanged(TextDocument::BodyForm form);
    // isTextOnly() changed.
    void textOnlyChanged(bool textOnly);
    // The reason for the text alone, or whether it is cut, changed.
    void textNoticeChanged();
    // The text is in, as far as it goes: isTextPut().
    void textPut();

protected:
    QVariant loadResource(int type, QUrl const& name) override;

private:
    void resetBody();
    void dropFill();
    // The pictures counted go with the body they were loaded for:
    // followBody() watches that body, releasePictures() lets go of them.
    void followBody();
    void releasePictures();

    BodyForm m_form = BodyForm::Formatted;
    TextReason m_textReason = TextReason::TooComplex;
    int m_layoutWidth = 0;
    bool m_measuredForEditing = false;
    bodygate::BoundedBody m_body;
    // A child, let go of with deleteLater(): it may be let go of inside
    // its own signal.
    textform::Fill* m_fill = nullptr;
    bool m_replacing = false;
    bodyresources::DocumentPictures m_pictures;
    // The root frame of the body whose pictures are counted.
    QPointer<QTextFrame> m_picturesBody;
};

#endif
