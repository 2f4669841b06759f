/*
 * A list pane that can tell its selected item and ignores whatever its receive slots are given.
 */
#include "gui/abstract/abstractpanelistwidget.h"
#include "gui/abstract/soleselecteditem.h"

// Adding the pane to a splitter changes its QWidget parent; m_parentWidget still points to the
// widget given here, so the two may differ.
AbstractPaneListWidget::AbstractPaneListWidget(QWidget* parent)
    : QListWidget(parent)
    , m_parentWidget(parent)
{
}

AbstractPaneListWidget::~AbstractPaneListWidget() = default;

QListWidgetItem* AbstractPaneListWidget::getSelectedListWidgetItem() const
{
    return SoleSelectedItem(selectedItems());
}

// The three receive slots have empty bodies: arguments are dropped and nothing is answered.
void AbstractPaneListWidget::receiveEvent(common::Evcode const, common::Evcode const, std::string const&)
{
}

void AbstractPaneListWidget::receiveReply(common::Opcode const,
                                          common::Opcode const,
                                          std::string const&,
                                          common::Ercode const,
                                          common::Ercode const,
                                          std::string const&)
{
}

void AbstractPaneListWidget::receiveRequest(common::Opcode const, common::Opcode const, std::string const&)
{
}
