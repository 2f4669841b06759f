#include "view/editorsbeforedeletion.h"

#include "view/documenteditorview.h"
#include "view/messageeditorview.h"

#include <QApplication>
#include <QList>
#include <QPointer>

namespace {

// Each question runs an event loop in which windows may close, so the
// editors are collected first and each is asked only while it lives.
template <typename Editor, typename Shows>
bool SettleOpenEditors(Shows shows)
{
    QList<QPointer<Editor>> found;
    for (QWidget* const window : QApplication::topLevelWidgets()) {
        Editor* const editor = qobject_cast<Editor*>(window);
        if (editor && editor->isVisible() && shows(*editor)) {
            found.append(editor);
        }
    }
    for (QPointer<Editor> const& editor : found) {
        if (editor && !editor->settleChangesBeforeDeletion()) {
            return false;
        }
    }
    return true;
}

} // namespace

namespace deletion {

bool SettleDocumentEditors(std::uint32_t documentId)
{
    return SettleOpenEditors<DocumentEditorView>(
        [documentId](DocumentEditorView const& editor) { return editor.getDocument().document_id() == documentId; });
}

bool SettleMessageEditors(std::uint32_t messageId)
{
    return SettleOpenEditors<MessageEditorView>(
        [messageId](MessageEditorView const& editor) { return editor.getMessage().message_id() == messageId; });
}

} // namespace deletion
