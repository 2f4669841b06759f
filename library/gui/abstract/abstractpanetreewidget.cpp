/*
 * A tree pane that can tell its selected item and ignores whatever its receive slots are given.
 */
#include "gui/abstract/abstractpanetreewidget.h"
#include "gui/abstract/soleselecteditem.h"

// parentWidget() follows a later move into a splitter; m_parentWidget does not, and so still leads
// to the widget given here.
AbstractPaneTreeWidget::AbstractPaneTreeWidget(QWidget* parent)
    : QTreeWidget(parent)
    , m_parentWidget(parent)
{
}

AbstractPaneTreeWidget::~AbstractPaneTreeWidget() = default;

QTreeWidgetItem* AbstractPaneTreeWidget::getSelectedTreeWidgetItem() const
{
    return SoleSelectedItem(selectedItems());
}

// The three receive slots are empty overrides; a derived pane that must react overrides them
// again.
void AbstractPaneTreeWidget::receiveEvent(common::Evcode const, common::Evcode const, std::string const&)
{
}

void AbstractPaneTreeWidget::receiveReply(common::Opcode const,
                                          common::Opcode const,
                                          std::string const&,
                                          common::Ercode const,
                                          common::Ercode const,
                                          std::string const&)
{
}

void AbstractPaneTreeWidget::receiveRequest(common::Opcode const, common::Opcode const, std::string const&)
{
}
