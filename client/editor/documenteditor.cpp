/*
 * Hands the view to TextEditor and adds no behaviour of its own.
 */
#include "editor/documenteditor.h"

DocumentEditor::DocumentEditor(AbstractTextEditorView* view)
    : TextEditor(view)
{
}

DocumentEditor::~DocumentEditor() = default;
