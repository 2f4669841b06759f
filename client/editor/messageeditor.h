#ifndef QUORVANE_CLIENT_EDITOR_MESSAGEEDITOR_H
#define QUORVANE_CLIENT_EDITOR_MESSAGEEDITOR_H

#include "editor/texteditor.h"

// The editor of the message editor window: a type of its own for the window
// template.
class MessageEditor : public TextEditor
{
    Q_OBJECT

    // The window connects its export, print and clipboard signals to the
    // widget's slots of the same names.
    friend class MessageEditorView;

public:
    explicit MessageEditor(AbstractTextEditorView* view);
    ~MessageEditor() override;
};

#endif
