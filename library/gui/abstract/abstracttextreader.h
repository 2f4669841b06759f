#ifndef QUORVANE_GUI_ABSTRACT_ABSTRACTTEXTREADER_H
#define QUORVANE_GUI_ABSTRACT_ABSTRACTTEXTREADER_H

#include "gui/abstract/pagepainter.h"
#include "gui/abstract/printrun.h"
#include "gui/abstract/textdocument.h"
#include "gui/layoutprobe/layoutrequest.h"

#include <QPointer>
#include <QTextEdit>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace bodygate {
class BodyCheck;
enum class Outcome;
} // namespace bodygate

class QAction;
template <typename T>
class QFutureWatcher;
class QLabel;
class QPageLayout;
class QPagedPaintDevice;
class PrintProgress;
class QPrinter;
class QPushButton;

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
// permitted too. A failed export or print shows a warning and counts nothing,
// as does a print of a range of pages past its last page, saying so.
//
// A body's formatting is laid out only where that costs little: a small
// plain body at once, at any width (where the user may edit it, only one
// whose paragraphs are short too: bodygate::IsTriviallyCheapToEdit); any
// other once the layout probe has laid it out within its limits
// (bodygate::BodyGate), at the width it was measured at only. A long body's markup is read away from the event loop
// first. Until the probe answers, the widget answers input and,
// after a moment, shows the body's text under a line that says its
// formatting is being checked; a body over the limits (or one the probe
// could not measure) stays as its text only, under a line that says so.
// The text goes in a piece at a time, and only as far as a window can lay
// it out: the line says when only its beginning is shown.
// isShowingTextOnly() and showingTextOnlyChanged() tell the window, which
// must then not let the body be edited or saved. Where the window offers it
// (setFormattingOffered()), the line has a button that measures the body
// again under a longer limit and, within it, shows it formatted; such a
// window lets the user edit the body, so a body is shown formatted there
// only where an edit of it, at each key and each blink of the cursor, costs
// little too. A body
// shown formatted at a width keeps it while the widget is narrowed or
// widened, until it is measured at the new width. Printing and the PDF
// export, which lay the body out again on pages, are measured too when
// they start (what is printed: the selection only, where the user chose
// that), a long body printed in parts. What they print does not depend on
// what the window's screen made of the body: a body shown as its text is
// printed from the body given, with its pictures, as one shown formatted.
// A print that would be of the body's text (an item of it too tall for the
// pages, the probe over its limits, or a selection made in a body shown as
// its text) asks first, saying why, and may be cancelled; one that prints
// as its text only once laid out, which the probe did not measure, says so
// after the print.
// They lay out and paint their pages away from the event loop, the widget
// answering meanwhile, under a dialog that tells their progress and can
// cancel them; a cancelled export leaves no file and, like a cancelled
// print, counts nothing, unless the print went to a printer, which takes
// no page back, and a cancelled preview closes.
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

    // True while the document shown does not hold the body's formatting:
    // while it is measured, and for a body whose formatting costs too much.
    // Set by setHtml() before it returns, and cleared by clear() and once a
    // body is shown formatted.
    bool isShowingTextOnly() const;

    // Whether a body shown as its text only offers, on its line, to be
    // measured again under a longer limit and shown formatted (for a
    // document the user may edit). Off unless set. It tells too whether the
    // user may edit the body: every body laid out in a widget that offers
    // it is measured for what an edit costs as well (the request's editable
    // mark), and shown as its text only where an edit costs too much. A
    // body shown formatted before, for reading only, is measured again
    // (shown as a body given now) once it is offered; a measurement under
    // way is made again for the widget as it is now.
    void setFormattingOffered(bool offered);

    // Replaces QTextEdit's own: the widget shows every body in a
    // TextDocument, which keeps the form its body is shown in, the width it
    // is laid out at, and the body to measure again, so that a document
    // swapped back in is shown as it was. A measurement under way is the
    // previous document's: it is left behind.
    void setDocument(TextDocument* document);

public slots:
    // Shows a body. It replaces QTextEdit's own, so that every body shown in
    // a reader or an editor is bounded (bodygate::Bounded) and its layout's
    // cost known before it is laid out: see the class. Bodies never go in by
    // setText, append or insertHtml, which would skip the bound.
    void setHtml(QString const& html);

    // Measures the body shown as its text only under the longer limit, with
    // a busy dialog that can cancel, and shows it formatted within it (and,
    // where the user may edit it, within the limit of an edit); a layout
    // that took the probe longer than a body shown at once may take is
    // made behind a busy dialog too. Returns whether it is shown formatted.
    bool showFormatting();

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
    virtual void copyToClipboard();

private slots:
    void updateCopyAvailable(bool yes);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A body is shown at its document's own font: the widget does not zoom
    // (Qt's Control and wheel), and a font given to the widget, its window
    // or the program is not copied onto the document. Either would lay all
    // of the body out again at a size nobody measured.
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;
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

    // What the probe is asked to lay out for this widget's screen, at
    // `textWidth` (textWidth() unless given), editable where the widget
    // offers Show Formatting (setFormattingOffered()).
    layoutprobe::LayoutRequest screenRequest(QString const& html, int textWidth = 0) const;
    // Runs the event loop under a busy dialog saying `label` until `check`
    // is decided; false when the user cancelled it (or the widget went).
    // Asked from an EditingDialog the widget runs, the busy dialog is that
    // dialog's, and closing that dialog cancels it too. What the user types
    // meanwhile is kept and given to the window after (KeptInput).
    bool waitFor(bodygate::BodyCheck& check, QString const& label);
    // Measures `html`, what an edit the user makes here would have the
    // window lay out (text pasted or dropped, or the whole body after a
    // change to much of it), as a body shown is measured: at the widget's
    // width, under the limit of what an edit lays out again
    // (BodyGate::EditedLayoutTimeLimit), while a busy dialog
    // saying `label` waits and can cancel. The measurement decided, or none
    // when the user cancelled it (or the widget went).
    std::unique_ptr<bodygate::BodyCheck> measureEdit(QString const& html, QString const& label);
    // Keeps the document shown laid out at the width of the last edit
    // measured, which is about to make a body laid out at any width (one
    // cheap to edit) costlier: resized, it is measured again at the new
    // width first, as any measured body. A key in a long paragraph costs
    // several times as much in a narrower window.
    void keepMeasuredWidth();
    // Shows a warning over the widget.
    void warn(QString const& title, QString const& text);

private:
    // What a print or a PDF export puts on its pages: the document as it is
    // shown (or the selection the user chose), the body a window shows as
    // its text as it was given, or the body's text alone.
    struct PrintPlan
    {
        bool cancelled = false;
        bool textOnly = false;
        // The markup of the document shown, or of the selection printed, or
        // of the body given (none where only its text is), and its text
        // alone: what is printed over the limits, or where the formatting
        // laid out on the pages cannot be printed (see
        // printing::PrintFormatted).
        QString html;
        QString text;
        // The window's document holds the pictures of `html`: not for a body
        // it shows as its text, whose pictures the print loads.
        bool picturesShown = true;
        // Printed without its progress shown: a body the cheap rule passes
        // is printed in a moment.
        bool quick = false;
    };
    // Whether the user agreed, in one operation (a print, a preview and the
    // prints made from it, an export), to print a body as its text: asked
    // once.
    enum class AsText
    {
        Unasked,
        Agreed
    };

    TextDocument* shownDocument() const;
    // The width of the text with the vertical scroll bar up, which a body
    // worth measuring mostly needs; for a widget not shown yet, a usual one.
    int textWidth() const;

    // Shows a body once its markup is read: at once where it is cheap, as
    // its text where it is far over the budget, and otherwise once
    // measured.
    void showBounded(bodygate::BoundedBody body);
    // Reads the rest of a body's markup at once, where what comes next
    // needs the body: printing, an export, or another document swapped in.
    void finishBounding();
    // Empties the document shown and holds `body` there while it waits to
    // be measured or read.
    void holdPendingBody(TextDocument& shown, bodygate::BoundedBody body);
    // Whether the body shown is being measured for the widget's screen.
    bool isMeasuringBody() const;

    // Shows the line over the text while the document shown holds a body
    // shown as its text only.
    void updateTextOnlyNotice();
    void placeTextOnlyNotice();
    void stackTextOnlyNotice(int width);

    // Lays `html` out formatted, at `width` only, or at any width for 0;
    // `measuredForEditing` where an edit of it was measured too, or costs
    // little anyway.
    void showFormatted(QString const& html, int width, bool measuredForEditing);
    // Where the widget offers Show Formatting, a body it shows formatted
    // that was measured for reading only is measured for editing, shown as
    // a body given now meanwhile.
    void measureForEditing();
    // Runs `layOut` from the event loop under a busy dialog, once the dialog
    // is painted; false where the dialog was closed first (the widget went,
    // or the user pressed Escape), and nothing was laid out. What the user
    // types meanwhile is kept and given to the window after (KeptInput).
    bool layOutBehindDialog(std::function<void()> const& layOut);
    // Puts the body's text into the document shown, in `form`.
    void showText(TextDocument::BodyForm form);
    void takeShowingCheck();
    // The lines wrap at the width the document shown may be laid out at:
    // its own, or the widget's where any will do; a text put in keeps its
    // width or takes a wider one once it is all in.
    void applyLayoutWidth();
    void applyLayoutWidthOf(TextDocument const* document);
    // After a resize: a body shown formatted at a width is measured at the
    // new one, a while after the last resize, and laid out at it once it is
    // measured within the limits.
    // A body still being measured is measured at the new width instead,
    // `now` or a while after.
    void followWidth(bool now = false);
    void measureAtWidth();
    void measureBody(layoutprobe::LayoutRequest const& request);
    // Has the gate measure `request` for a window that shows it, in
    // `check`, and runs `take` once the verdict is known: at once where it
    // is known already.
    void measure(std::unique_ptr<bodygate::BodyCheck>& check,
                 layoutprobe::LayoutRequest const& request,
                 void (AbstractTextReader::*take)());
    // A text put in at a width wider than the widget's now is put in again
    // at this one.
    void putTextAgain();
    void takeTextPut();
    void takeWidthCheck();

    // Decides what to print on pages of `pageLayout` at `resolution` when
    // printing starts, of the whole document or of the selection only
    // (`selectionOnly`, where there is one): what is printed is measured on
    // these pages unless its layout costs little, whether the window shows
    // it formatted or as its text (or still measures it): the document
    // shown, or the body given to a window that shows its text. The pages
    // have limits of their own, which a window's screen and keys say
    // nothing of. What would print as its text is asked about first, in a
    // box over `over` that says why: print its text, or cancel. So is a
    // selection of a body shown as its text, whose place in the body's
    // markup is not known: it can be printed as that text only.
    PrintPlan planPrint(
        QPageLayout const& pageLayout, int resolution, bool selectionOnly, QWidget* over, AsText& asText);
    // Whether the user agrees to print a body as its text, where `asText`
    // says they did not already in this operation: asked in a box over
    // `over` that gives `reason`; false for Cancel.
    bool agreesToPrintAsText(QString const& reason, QWidget* over, AsText& asText);
    // The print of what was planned on `device`, its pages of `range`,
    // which runs away from the event loop (printing::Run): what it prints,
    // taken now.
    printing::Work printWork(PrintPlan const& plan, QPagedPaintDevice& device, printing::PageRange const& range) const;
    // Prints the whole document, or the pages and the selection the user
    // chose in a print dialog, on `printer`: a print to a PDF file as a PDF
    // export writes it, anything else on the printer itself. `progress`
    // tells how far it got and how many pages the print has.
    printing::Outcome printOn(QPrinter& printer, QWidget* over, PrintProgress& progress, AsText& asText);
    // Writes the planned pages to a PDF file, beside it first, so that a
    // file it replaces is left as it was unless the print ends written.
    printing::Outcome printToPdfFile(PrintPlan const& plan,
                                     QString const& fileName,
                                     QPageLayout const& pageLayout,
                                     int resolution,
                                     printing::PageRange const& range,
                                     QWidget* over,
                                     PrintProgress& progress);

    // The UTF-16 length of the whole document's plain text, the count of
    // exports and prints.
    uint getDocumentLength() const;
    // Only the beginning of the body's text is in the document shown: the
    // rest would make it too tall, or is still going in.
    bool isTextPartlyIn() const;
    // The document whose text leaves in an export or a print: the one shown,
    // or, where only the beginning of a body's text is in it (cut, or still
    // going in), all of it, in `whole`.
    QTextDocument const& wholeText(std::unique_ptr<QTextDocument>& whole) const;
    enum class Written
    {
        Yes,
        No,
        Cancelled
    };
    // Asks for the name of an export file, proposing `pathName` reduced to a
    // bare file name in the user's documents directory (the dialog adds
    // `suffix` to a name typed without one), writes the document with `write`
    // and emits `exported` with its length; a failed write is shown instead.
    // Nothing happens when the dialog or the writing is cancelled.
    void exportDocument(QString const& caption,
                        QString const& pathName,
                        QString const& filter,
                        QString const& suffix,
                        std::function<Written(QString const&)> const& write,
                        void (AbstractTextReader::*exported)(uint));
    // A print dialog or print preview over `printer` ended accepted: counts
    // the print unless the printer failed, which is shown instead, or no
    // page of the print lay in the range chosen (of its `pages`), which is
    // shown too, or the print was cancelled. A print that ended as the
    // body's text where it was to be formatted says so, and is counted.
    void reportPrint(QPrinter const& printer, printing::Outcome outcome, int pages);
    // Says that a print was printed as the body's text alone.
    void tellPrintedAsText();
    static QString notWrittenText(QString const& fileName);

    bool m_copyAvailable;
    QPointer<QAction> m_copyAction;
    QPointer<QAction> m_exportToPdfFileAction;
    bool m_payloadCounted;
    QWidget* const m_textOnlyNotice;
    QLabel* const m_textOnlyLine;
    QPushButton* const m_showFormattingButton;
    bool m_formattingOffered = false;
    // The width the last edit was measured at (measureEdit).
    int m_editMeasuredWidth = 0;
    // The measurement of the body being shown, at the width it is asked
    // for, and the moment its text is shown meanwhile.
    std::unique_ptr<bodygate::BodyCheck> m_check;
    int m_checkedWidth = 0;
    bool m_checkedForEditing = false;
    // The reading of a long body's markup, away from the event loop.
    std::unique_ptr<QFutureWatcher<bodygate::BoundedBody>> m_bounding;
    // The measurement of a body given to the widget before it is shown,
    // started from the event loop.
    QTimer m_measureWhenShown;
    QTimer m_pendingText;
    // The measurement of a body shown formatted at the widget's new width.
    std::unique_ptr<bodygate::BodyCheck> m_widthCheck;
    int m_widthCheckWidth = 0;
    bool m_widthCheckForEditing = false;
    QTimer m_widthDelay;
    // Where the text read at the top of the view goes back to the top once
    // the text is put in again; -1 for nowhere.
    int m_topOnceTextPut = -1;
    // The vertical scroll bar is held up while the document shown is laid
    // out at a width of its own, and given back its own policy after.
    bool m_barHeldUp = false;
    Qt::ScrollBarPolicy m_ownBarPolicy = Qt::ScrollBarAsNeeded;
    // Shown for a moment while another document is swapped in, so that
    // the wrapping changes without laying out either document.
    QTextDocument m_swapping;
    // Tells of the state of the document shown.
    QMetaObject::Connection m_textOnlyConnection;
    QMetaObject::Connection m_formConnection;
    QMetaObject::Connection m_noticeConnection;
    QMetaObject::Connection m_textPutConnection;
};

#endif
