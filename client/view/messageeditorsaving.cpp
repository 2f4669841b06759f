#include "view/messageeditorview.h"

#include <QCloseEvent>

MessageEditorView* MessageEditorView::m_activeView = nullptr;

bool MessageEditorView::isActiveView() const
{
    return m_activeView == this;
}

void MessageEditorView::setActiveView(bool active)
{
    if (active) {
        m_activeView = this;
    } else if (m_activeView == this) {
        m_activeView = nullptr;
    }
}

void MessageEditorView::modificationChanged(bool)
{
}

void MessageEditorView::saveMessage()
{
}

void MessageEditorView::send()
{
}

void MessageEditorView::discard()
{
}

void MessageEditorView::closeEvent(QCloseEvent*)
{
}

void MessageEditorView::processReply(common::Opcode const, common::Opcode const, std::string const&, std::string const&)
{
}

void MessageEditorView::receiveError(common::Opcode const,
                                     common::Opcode const,
                                     std::string const&,
                                     common::Ercode const,
                                     common::Ercode const,
                                     std::string const&)
{
}

void MessageEditorView::handleUpdateMessage(common::Opcode, common::Opcode, std::string const&, std::string const&)
{
}

void MessageEditorView::handleDeleteMessageError(std::string const&, common::Ercode, common::Ercode, std::string const&)
{
}
