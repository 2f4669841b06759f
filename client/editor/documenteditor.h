#ifndef QUORVANE_CLIENT_EDITOR_DOCUMENTEDITOR_H
#define QUORVANE_CLIENT_EDITOR_DOCUMENTEDITOR_H

#include "editor/texteditor.h"

class DocumentEditorView;

// The editor of the document editor window: a type of its own for the window
// template.
class DocumentEditor : public TextEditor
{
    Q_OBJECT

    // The window connects its export, print and clipboard signals to the
    // widget's slots of the same names.
    friend class DocumentEditorView;

public:
    explicit DocumentEditor(AbstractTextEditorView* view);
    ~DocumentEditor() override;
};

#endif
