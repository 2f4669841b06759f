#ifndef QUORVANE_GUI_ABSTRACT_EDITHISTORY_H
#define QUORVANE_GUI_ABSTRACT_EDITHISTORY_H

#include "gui/abstract/documentedit.h"

#include <QObject>
#include <QPointer>
#include <QTextDocumentFragment>

#include <optional>
#include <vector>

class QTextCursor;
class QTextDocument;

// What each undo step of an editor's document changes, so that an undo or
// a redo is made as the edit it takes back or makes again was: measured
// first where what it brings back could cost more to lay out than the text
// as it stands. Qt keeps the text of every step, not what laying it out
// costs, and that depends on the width it is laid out at: a join measured
// within the limits in a wide window may never finish its layout in a
// narrow one, and a redo there made it unmeasured. A step's result was
// laid out within the limits at the widths the window had while it was
// the text shown; at any other width, and where it is more than a cheap
// edit makes (editcount::OfParagraphsBetween), it is measured again, as an
// edit that puts its paragraphs back in place of those there now.
//
// The editor tells it of every edit it makes in one step, before and after
// (aboutToEdit(), edited()), and asks it before every undo and redo. A step
// it was not told of (letters typed, which Qt gathers into one step, and
// the steps made before it followed the document) is one key, made at once.
// What a step brings back is kept only where it costs more than a cheap
// edit: the paragraphs it changes, as they were, when the step is made, and
// as they are, when it is undone.
class EditHistory : public QObject
{
    Q_OBJECT

public:
    explicit EditHistory(QObject* parent = nullptr);

    // Follows the steps of `document` from now on, forgetting those of
    // another.
    void follow(QTextDocument* document);
    QTextDocument* document() const { return m_document; }

    // An edit is about to be made in one step, changing the paragraphs
    // around `from` and `to`, positions of the document as it stands
    // (editcount::ParagraphsAround).
    void aboutToEdit(int from, int to);
    // The edit told of is made, or was not.
    void edited();

    // What an undo or a redo needs before it is made.
    struct Bringing
    {
        enum class Need
        {
            Nothing,
            // `edit`, which brings back what it does as an edit of the
            // document as it stands, measured first.
            Measuring,
            // Refusing: it could not be measured (the paragraphs it brings
            // back were too costly to keep, as they are to copy).
            Refusing
        };
        Need need = Need::Nothing;
        DocumentEdit edit;
        // Where `edit` changes the document as it stands.
        ChangedText changed;
    };
    Bringing undoNeeds();
    Bringing redoNeeds();
    // Told just before the undo or the redo is made.
    void undoing();
    void redoing();

private slots:
    void stepAdded();
    void undoAvailable(bool available);
    void redoAvailable(bool available);

private:
    // Paragraphs kept to be brought back: their text, and the formats of
    // the first, which a copy of text from within a document leaves out
    // (but for a list's item) and text put in place of paragraphs takes
    // from those it replaces.
    struct KeptParagraphs
    {
        QTextDocumentFragment text;
        QTextBlockFormat firstFormat;
        QTextCharFormat firstCharFormat;
        bool firstListed = false;
    };

    // What bringing paragraphs back needs kept: nothing where it costs no
    // more than a cheap edit; otherwise the paragraphs, unless they were
    // too costly to keep (`unkept`), as they are to copy.
    struct Kept
    {
        std::optional<KeptParagraphs> paragraphs;
        bool unkept = false;
    };

    struct Step
    {
        bool known = false;
        // The paragraphs the step changes, in the document as it was before
        // it, and the document's length then.
        int from = 0;
        int to = 0;
        int lengthBefore = 0;
        // What undoing and redoing it bring back: the paragraphs as they
        // were when it was made, and as they were when it was first undone
        // (nothing yet before that).
        Kept before;
        std::optional<Kept> after;
    };

    // The width the document is laid out at now.
    qreal width() const;
    // The text shown now is laid out at the width it has.
    void noteShownWidth();
    bool wasLaidOutAt(int state) const;
    // What bringing back `kept`, in place of the paragraphs from `from` to
    // `to`, needs, in a text last laid out at the widths of `state`.
    Bringing needs(int state, bool known, Kept const& kept, int from, int to) const;
    // What bringing back the paragraphs from `from` to `to` needs kept.
    Kept keptToBringBack(int from, int to) const;
    // Forgets every step, the document's and those undone below them.
    void forgetSteps();

    QPointer<QTextDocument> m_document;
    std::vector<Step> m_steps;
    // The widths each text the steps lead to (the one before the first,
    // then each step's) was laid out at while it was shown.
    std::vector<std::vector<qreal>> m_widths;
    // The steps made now, of m_steps; and the steps of the document undone
    // below those it knows.
    std::size_t m_current = 0;
    int m_undoneUnknown = 0;
    std::optional<Step> m_pending;
    std::vector<QMetaObject::Connection> m_connections;
};

#endif
