/*
 * A tree view pane that remembers its first parent and ignores whatever its receive slots are
 * given.
 */
#include "gui/abstract/abstractpanetreeview.h"

// A splitter that takes the pane in becomes its QWidget parent, while m_parentWidget keeps the
// widget passed here.
AbstractPaneTreeView::AbstractPaneTreeView(QWidget* parent)
    : QTreeView(parent)
    , m_parentWidget(parent)
{
}

AbstractPaneTreeView::~AbstractPaneTreeView() = default;

void AbstractPaneTreeView::receiveEvent(common::Evcode const, common::Evcode const, std::string const&)
{
}

void AbstractPaneTreeView::receiveReply(common::Opcode const,
                                        common::Opcode const,
                                        std::string const&,
                                        common::Ercode const,
                                        common::Ercode const,
                                        std::string const&)
{
}

void AbstractPaneTreeView::receiveRequest(common::Opcode const, common::Opcode const, std::string const&)
{
}
