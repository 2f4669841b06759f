#include "gui/abstract/abstracttexteditorview.h"

#include <QAction>
#include <QIcon>
#include <QMenu>

AbstractTextEditorView::AbstractTextEditorView(QWidget* parent)
    : AbstractMainWindow(parent)
    , m_undoAction(addAction(this, m_editMenu, QIcon(":icons/32x32/undo.png"), tr("Undo"), QString()))
    , m_redoAction(addAction(this, m_editMenu, QIcon(":icons/32x32/redo.png"), tr("Redo"), QString()))
    , m_cutAction(addAction(this, m_editMenu, QIcon(":icons/32x32/cut.png"), tr("Cut"), QString()))
    , m_copyAction(addAction(this, m_editMenu, QIcon(":icons/32x32/copy.png"), tr("Copy"), QString()))
    , m_pasteAction(addAction(this, m_editMenu, QIcon(":icons/32x32/clipboard_paste.png"), tr("Paste"), QString()))
{
}

AbstractTextEditorView::~AbstractTextEditorView() = default;
