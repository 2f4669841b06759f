#include "view/messageeditorview.h"

void MessageEditorView::addressLineEditTextChanged(QString const&)
{
}

void MessageEditorView::addUsersTo()
{
}

void MessageEditorView::addUsersCc()
{
}

void MessageEditorView::addUsersBcc()
{
}

bool MessageEditorView::addUsers(vesk::Message const&, QString&, MessageUser_ufield)
{
    return false;
}

void MessageEditorView::insertUsers(vesk::Message const&, std::vector<User> const&, MessageUser_ufield)
{
}

void MessageEditorView::deleteUsers(vesk::Message const&, std::vector<User> const&)
{
}

void MessageEditorView::editSubject()
{
}

void MessageEditorView::attachDocument()
{
}

void MessageEditorView::detachDocument()
{
}

void MessageEditorView::handleDeleteMessageDocument(common::Opcode,
                                                    common::Opcode,
                                                    std::string const&,
                                                    std::string const&)
{
}

void MessageEditorView::openDocument(QListWidgetItem*)
{
}

void MessageEditorView::verifyDocumentKeys(int)
{
}
