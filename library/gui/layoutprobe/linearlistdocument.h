#ifndef QUORVANE_GUI_LAYOUTPROBE_LINEARLISTDOCUMENT_H
#define QUORVANE_GUI_LAYOUTPROBE_LINEARLISTDOCUMENT_H

#include <QTextDocument>

// A text document whose lists are LinearTextList: a long list is read,
// copied and edited in time that grows with its length, not with its square.
// Every document the program reads a body into, lays one out in, or copies
// one into is one of these, the layout probe's too, so that what the probe
// measures is what the window pays.
class LinearListDocument : public QTextDocument
{
    Q_OBJECT

public:
    explicit LinearListDocument(QObject* parent = nullptr);

protected:
    QTextObject* createObject(QTextFormat const& format) override;
};

#endif
