#ifndef QUORVANE_GUI_DIALOG_OFFEREDTEXT_H
#define QUORVANE_GUI_DIALOG_OFFEREDTEXT_H

#include <QString>
#include <QStringView>

class QMimeData;

// The text a paste or a drop offers a secret's field, read once from the
// clipboard's or the drag's data, and wiped with every copy of it that the
// program holds there. Data the program holds itself (put on the clipboard
// or dragged by one of its own widgets) hands out values that share their
// blocks with its own: each of its formats is overwritten in place. Data
// the platform reads from another program on request is read anew each
// time, into copies that the platform's code lets go of unwiped: only the
// text is read.
class OfferedText
{
public:
    explicit OfferedText(QMimeData const& offered);
    // Wipes what wipe() has not.
    ~OfferedText();

    OfferedText(OfferedText const&) = delete;
    OfferedText& operator=(OfferedText const&) = delete;

    // Null when no text is offered.
    QStringView text() const;
    // Wipes the text, and where the program holds the data that offered it,
    // every format of that; tells whether that data was overwritten, and so
    // offers nothing any more. Then the text is empty.
    bool wipe();

private:
    QMimeData const& m_offered;
    QString m_text;
};

#endif
