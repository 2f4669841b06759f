#ifndef QUORVANE_GUI_ABSTRACT_ABSTRACTTEXTEDITORVIEW_H
#define QUORVANE_GUI_ABSTRACT_ABSTRACTTEXTEDITORVIEW_H

#include "gui/abstract/abstractmainwindow.h"

class QAction;

// The frame of every window that edits rich text. Its Edit actions carry the
// user's rights: the editor widget it holds lets text in and out only while
// the window keeps Copy and Paste enabled, and shows Undo, Redo, Cut, Copy
// and Paste in its context menu.
class AbstractTextEditorView : public AbstractMainWindow
{
    Q_OBJECT

public:
    explicit AbstractTextEditorView(QWidget* parent);
    ~AbstractTextEditorView() override;

    // Read by the editor widget and by the concrete windows, which connect
    // Cut, Copy and Paste to slots of their own.
    QAction* const m_undoAction;
    QAction* const m_redoAction;
    QAction* const m_cutAction;
    QAction* const m_copyAction;
    QAction* const m_pasteAction;
};

#endif
