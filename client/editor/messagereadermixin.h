#ifndef QUORVANE_CLIENT_EDITOR_MESSAGEREADERMIXIN_H
#define QUORVANE_CLIENT_EDITOR_MESSAGEREADERMIXIN_H

#include "editor/messageviewer.h"

#include <QPointer>
#include <QWidget>

#include <array>

class QAction;
class QCheckBox;
class QLabel;
class QPoint;

// The read-only chain panel of the message editor and reader windows: the
// chain viewer with a row of four content filters. Each checked box narrows
// the chain to the messages whose authors allow one use (copied to the
// clipboard, exported to a text file, exported to a PDF file, printed) and is
// what unlocks that use in the window: the chain's text can leave the program
// only while it shows nothing but messages that allow it. The panel starts
// neither selectable nor reachable by keyboard.
//
// The window inherits it beside its window base, lays out the label and the
// boxes (created without parent) and thereby owns them; it connects each
// box's stateChanged first to its redisplay of the chain and then to the
// slot that switches the box's operation.
class MessageReaderMixin : public MessageViewer
{
public:
    MessageReaderMixin();
    ~MessageReaderMixin() override;

protected:
    // Runs the panel's context menu at a point of the panel, over the window:
    // the window's Copy, Select All and Find actions, in the state the
    // filters gave them.
    void execMessageReaderContextMenu(
        QWidget* window, QPoint const& point, QAction* copyAction, QAction* selectAllAction, QAction* findAction) const;
    // Grows the least size of the window, once laid out, so that its filter
    // row, wider than a small window, is never cut.
    static void keepFilterRowWhole(QWidget* window);

    QLabel* const m_filterContentsLabel;
    // In the order of the filter flags of displayMessageChain.
    QCheckBox* const m_filterContentsCopiedToClipboard;
    QCheckBox* const m_filterContentsExportedToTextFile;
    QCheckBox* const m_filterContentsExportedToPdfFile;
    QCheckBox* const m_filterContentsPrinted;

private:
    // Watches the filter row so that one never laid out is not leaked.
    std::array<QPointer<QWidget>, 5> const m_unownedWidgets;
};

#endif
