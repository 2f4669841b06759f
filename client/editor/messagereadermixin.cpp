/*
 * Sets up the chain panel as inert and creates the filter boxes, which the window places and
 * connects. They start without a parent, so they belong to the window once it lays them out and to
 * the destructor until then. keepFilterRowWhole needs the window's layout to be in place.
 */
#include "editor/messagereadermixin.h"

#include "gui/abstract/textdocument.h"
#include "gui/abstract/textreader.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>

MessageReaderMixin::MessageReaderMixin()
    : m_filterContentsLabel(new QLabel(QObject::tr("FilterContentsLabel")))
    , m_filterContentsCopiedToClipboard(new QCheckBox(QObject::tr("FilterContentsCopiedToClipboard")))
    , m_filterContentsExportedToTextFile(new QCheckBox(QObject::tr("FilterContentsExportedToTextFile")))
    , m_filterContentsExportedToPdfFile(new QCheckBox(QObject::tr("FilterContentsExportedToPdfFile")))
    , m_filterContentsPrinted(new QCheckBox(QObject::tr("FilterContentsPrinted")))
    , m_unownedWidgets{m_filterContentsLabel, m_filterContentsCopiedToClipboard, m_filterContentsExportedToTextFile,
                       m_filterContentsExportedToPdfFile, m_filterContentsPrinted}
{
    m_messageReader->setDocument(new TextDocument(m_messageReader));
    m_messageReader->setReadOnly(true);
    // In Qt, setReadOnly chooses interaction flags of its own, so removing them all has to come
    // after it.
    m_messageReader->setTextInteractionFlags(Qt::NoTextInteraction);
}

MessageReaderMixin::~MessageReaderMixin()
{
    // A window that laid the filter row out owns and deletes it.
    for (QPointer<QWidget> const& widget : m_unownedWidgets) {
        // The pointer is null if the window has already deleted the widget.
        if (widget && !widget->parent()) {
            delete widget;
        }
    }
}

void MessageReaderMixin::execMessageReaderContextMenu(
    QWidget* window, QPoint const& point, QAction* copyAction, QAction* selectAllAction, QAction* findAction) const
{
    QMenu menu(window);
    menu.addAction(copyAction);
    menu.addSeparator();
    menu.addAction(selectAllAction);
    menu.addSeparator();
    menu.addAction(findAction);
    // The menu only borrows the actions, so they outlive it.
    menu.exec(m_messageReader->mapToGlobal(point));
}

void MessageReaderMixin::keepFilterRowWhole(QWidget* window)
{
    // The larger value counts in each direction: 800x300 against a layout's 950x200 gives 950x300.
    window->setMinimumSize(window->minimumSize().expandedTo(window->layout()->minimumSize()));
}
