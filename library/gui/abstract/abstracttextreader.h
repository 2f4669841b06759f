#ifndef QUORVANE_GUI_ABSTRACT_ABSTRACTTEXTREADER_H
#define QUORVANE_GUI_ABSTRACT_ABSTRACTTEXTREADER_H

#include <QPointer>
#include <QTextEdit>

#include <functional>

class QAction;
class QLabel;
class QPrinter;
class TextDocument;

// The rich-text widget of a reader of confidential text: find, export to a
// text or a PDF file, print, print preview and copy. Every operation that lets
// text leave the program emits the number of UTF-16 code units of plain text
// concerned (the whole document for exports and prints, the selection for a
// copy), which the owning window turns into an audit request.
//
// The owning window decides what the user may do: it enables or disables its
// own Copy and Export PDF actions and hands them to the widget. Every way out
// for the selection (the Copy action, the keyboard, dragging it out and the
// X11 primary selection) asks the one question isCopyPermitted() and is
// counted; print dialogs offer "Print to File" only where the PDF export is
// permitted too. A failed export or print shows a warning and counts nothing.
//
// A body whose formatting would take too long to lay out is shown as its
// text only, under a line that says so; isShowingTextOnly() and
// showingTextOnlyChanged() tell the window, which must then not let the
// body be edited or saved.
class AbstractTextReader : public QTextEdit
{
    Q_OBJECT

public:
    explicit AbstractTextReader(QWidget* parent);
    ~AbstractTextReader() override;

    // True while the widget has a selection that may be copied.
    bool getCopyAvailable() const;

    // The owner's actions whose enabled state carries the user's copy and PDF
    // export rights. Without an action the right is refused.
    void setCopyAction(QAction* copyAction);
    void setExportToPdfFileAction(QAction* exportToPdfFileAction);

    bool isCopyPermitted() const;
    bool isExportToPdfFilePermitted() const;

    // True while the document shown holds a body shown as its text only:
    // its formatting would have cost more than the layout's budget. Set by
    // setHtml() before it returns, and cleared by clear() and by the next
    // body within the budget.
    bool isShowingTextOnly() const;

    // Replaces QTextEdit's own: the widget shows every body in a
    // TextDocument, and follows whether the document shown holds a body
    // shown as its text only.
    void setDocument(TextDocument* document);

public slots:
    // Shows a body. It replaces QTextEdit's own, so that every body shown in
    // a reader or an editor passes the layout's budget (bodygate::Bounded)
    // before it is laid out: a body within the budget is shown exactly as
    // given (its nesting bounded), one over it as its text only, with the
    // line that says so. Bodies never go in by setText, append or
    // insertHtml, which would skip the budget.
    void setHtml(QString const& html);

signals:
    // The document shown now holds a body shown as its text only, or no
    // longer does.
    void showingTextOnlyChanged(bool textOnly);
    void focusIn(QFocusEvent* focusEvent);
    void exportBytesToTextFile(uint bytesOut);
    void exportBytesToPdfFile(uint bytesOut);
    void printBytes(uint bytesOut);
    void copyBytesToClipboard(uint bytesOut);

protected slots:
    virtual void findText();
    virtual void exportToTextFile(QString const& pathName);
    virtual void exportToPdfFile(QString const& pathName);
    virtual void print(QString const& fileName);
    virtual void printPreview(QString const& fileName);
    virtual void printPreview(QPrinter* printer);
    virtual void copyToClipboard();

private slots:
    void updateCopyAvailable(bool yes);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The keyboard's Copy takes the path of copyToClipboard(), or does nothing
    // without the copy right.
    void keyPressEvent(QKeyEvent* event) override;
    // The selection's payload for every way out that the text edit itself
    // takes (dragging, the primary selection, the standard copy and cut):
    // empty without the copy right; otherwise counted as a copy when it is
    // first read, unless it leaves inside withPayloadCounted().
    QMimeData* createMimeDataFromSelection() const override;

    // Runs `transfer` (the standard copy or cut) for an operation that has
    // counted the selection itself, so that its payload is not counted again.
    void withPayloadCounted(std::function<void()> const& transfer);

private:
    // Shows the line over the text while the document shown holds a body
    // shown as its text only.
    void updateTextOnlyNotice();
    void placeTextOnlyNotice();

    // The UTF-16 length of the whole document's plain text, the count of
    // exports and prints.
    uint getDocumentLength() const;
    // Asks for the name of an export file, proposing `pathName` reduced to a
    // bare file name in the user's documents directory (the dialog adds
    // `suffix` to a name typed without one), writes the document with `write`
    // and emits `exported` with its length; a failed write is shown instead.
    // Nothing happens when the dialog is cancelled.
    void exportDocument(QString const& caption,
                        QString const& pathName,
                        QString const& filter,
                        QString const& suffix,
                        std::function<bool(QString const&)> const& write,
                        void (AbstractTextReader::*exported)(uint));
    // A print dialog or print preview over `printer` ended accepted: counts
    // the print unless the printer failed, which is shown instead.
    void reportPrint(QPrinter const& printer);
    void warn(QString const& title, QString const& text);
    static QString notWrittenText(QString const& fileName);

    bool m_copyAvailable;
    QPointer<QAction> m_copyAction;
    QPointer<QAction> m_exportToPdfFileAction;
    bool m_payloadCounted;
    QLabel* const m_textOnlyNotice;
    // Tells of the text-only state of the document shown.
    QMetaObject::Connection m_textOnlyConnection;
};

#endif
