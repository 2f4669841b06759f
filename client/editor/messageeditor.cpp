/*
 * Passes the view on to TextEditor, which does all the work.
 */
#include "editor/messageeditor.h"

MessageEditor::MessageEditor(AbstractTextEditorView* view)
    : TextEditor(view)
{
}

MessageEditor::~MessageEditor() = default;
