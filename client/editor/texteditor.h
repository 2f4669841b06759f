#ifndef QUORVANE_CLIENT_EDITOR_TEXTEDITOR_H
#define QUORVANE_CLIENT_EDITOR_TEXTEDITOR_H

#include "gui/abstract/abstracttexteditor.h"

// The editing widget the editor windows hold: the rich-text editor with
// pictures, tables with column widths, find and replace and spell checking.
// A selection looks the same whether or not the window is active. Like every
// editing slot of the widget, these change nothing in a read-only widget.
class TextEditor : public AbstractTextEditor
{
    Q_OBJECT

    template <class Editor>
    friend class TextEditorView;

public:
    explicit TextEditor(AbstractTextEditorView* view);
    ~TextEditor() override;

protected slots:
    // Inserts a picture file by its bare name, to be found through the
    // "pictures" search path, and remembers the picture's directory in the
    // settings and for the next insertion.
    virtual void insertPicture();
    // Inserts the table the insert-table dialog describes, its columns of
    // fixed widths.
    virtual void insertTable();
    virtual void setColumnWidth();
    virtual void replaceText();
    virtual void checkSpelling();

private slots:
    void hidePane();
    void showPane();
    void resetPane();
};

#endif
