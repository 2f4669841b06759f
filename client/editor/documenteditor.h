#ifndef QUORVANE_CLIENT_EDITOR_DOCUMENTEDITOR_H
#define QUORVANE_CLIENT_EDITOR_DOCUMENTEDITOR_H

#include "editor/texteditor.h"

// The editor of the document editor window: a type of its own for the window
// template.
class DocumentEditor : public TextEditor
{
    Q_OBJECT

public:
    explicit DocumentEditor(AbstractTextEditorView* view);
    ~DocumentEditor() override;
};

#endif
