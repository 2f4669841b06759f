#include "gui/abstract/abstracttextreader.h"

#include "gui/abstract/editingdialog.h"
#include "gui/abstract/finddialog.h"
#include "gui/abstract/formattedprint.h"
#include "gui/abstract/keptinput.h"
#include "gui/abstract/modalchild.h"
#include "gui/abstract/printdocument.h"
#include "gui/abstract/printprogress.h"
#include "gui/abstract/printrun.h"
#include "gui/abstract/textdocument.h"
#include "gui/abstract/textformprint.h"
#include "gui/body/bodygate.h"
#include "gui/body/boundedbody.h"
#include "gui/body/cheaprule.h"
#include "gui/layoutprobe/layoutprobe.h"
#include "gui/layoutprobe/linearlistdocument.h"
#include "gui/lib/settings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPaintEngine>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QTextDocumentWriter>
#include <QWheelEvent>
#include <QtConcurrent/QtConcurrentRun>

#include <functional>
#include <memory>

namespace {

// How long a body being measured leaves the widget empty before its text is
// shown: an ordinary body is measured sooner, and shown formatted at once.
std::chrono::milliseconds const PendingTextDelay{250};

// The width a body is measured at by a widget not shown yet, which has no
// width of its own.
int const UnshownMeasuredWidth = 480;

// The room, in average characters, the line over a text-only body needs
// beside the Show Formatting button; narrower, the button goes under it.
int const NoticeLineWidthBeside = 24;

// The longest markup a body is read from at once, in UTF-16 units (about
// a tenth of a second): a longer one is read away from the event loop.
int const LongestMarkupReadAtOnce = 1024 * 1024;

// How long after the last resize a body shown formatted is measured at the
// widget's new width: a splitter dragged resizes it many times.
std::chrono::milliseconds const WidthDelay{300};

// The selection on its way out of the widget by a path the text edit takes
// itself (a drag, the primary selection). It is counted when it is first
// read, that is when the text actually leaves: the primary selection is
// offered at every change of the selection and is mostly never read.
class CountedMimeData : public QMimeData
{
public:
    CountedMimeData(std::unique_ptr<QMimeData> payload, std::function<void()> count)
        : m_payload(std::move(payload))
        , m_count(std::move(count))
    {
    }

    QStringList formats() const override { return m_payload->formats(); }

protected:
    QVariant retrieveData(QString const& mimeType, QVariant::Type type) const override
    {
        if (m_count) {
            std::function<void()> const count = std::move(m_count);
            m_count = nullptr;
            count();
        }
        Q_UNUSED(type)
        return m_payload->data(mimeType);
    }

private:
    std::unique_ptr<QMimeData> const m_payload;
    mutable std::function<void()> m_count;
};

// The print preview makes its print dialog itself, when the user prints from
// it, as a child of the preview. The guard follows the preview's new children
// and gives a print dialog among them the "Print to File" option the user's
// PDF right allows, before the dialog first shows its printers.
class PrintToFileGuard : public QObject
{
public:
    PrintToFileGuard(QPrintPreviewDialog* preview, bool printToFile)
        : QObject(preview)
        , m_printToFile(printToFile)
    {
        preview->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded && qobject_cast<QPrintPreviewDialog*>(watched)) {
            static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
        } else if (QPrintDialog* const dialog = qobject_cast<QPrintDialog*>(watched)) {
            dialog->setOption(QAbstractPrintDialog::PrintToFile, m_printToFile);
        }
        return false;
    }

private:
    bool const m_printToFile;
};

// Runs a function once, when the widget it watches is first painted: the
// widget is seen then, however long the window system took to show it.
class FirstPaint : public QObject
{
public:
    FirstPaint(QWidget* widget, std::function<void()> painted)
        : QObject(widget)
        , m_painted(std::move(painted))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_painted) {
            std::function<void()> const painted = std::move(m_painted);
            m_painted = nullptr;
            painted();
        }
        return false;
    }

private:
    std::function<void()> m_painted;
};

// Why a body measured as `check` is shown as its text only.
TextDocument::TextReason TextReasonOf(bodygate::BodyCheck const& check)
{
    if (check.outcome() == bodygate::Outcome::Unchecked) {
        return TextDocument::TextReason::NotChecked;
    }
    return check.isTooCostlyToEdit() ? TextDocument::TextReason::TooCostlyToEdit : TextDocument::TextReason::TooComplex;
}

// Whether `printer` paints the pages of a print preview: their pictures.
bool IsPreviewing(QPrinter& printer)
{
    QPaintEngine const* const engine = printer.paintEngine();
    return engine && engine->type() == QPaintEngine::Picture;
}

// The text-only form of a selection of a text shown
// (QTextCursor::selectedText): its paragraphs, their text escaped.
QString TextForm(QString const& selected)
{
    QStringList paragraphs = selected.split(QChar::ParagraphSeparator);
    for (QString& paragraph : paragraphs) {
        paragraph = paragraph.toHtmlEscaped();
    }
    return paragraphs.join(QStringLiteral("<p>"));
}

// What a record's name may propose as an export file: a bare name (no
// directories, no leading dots or blanks, no control characters) in the
// user's documents directory (the home directory when there is none), ending
// in the suffix of the export's format.
QString ProposedExportPath(QString const& pathName, QString const& suffix)
{
    QString name;
    for (QChar const c : pathName) {
        if (c != QLatin1Char('/') && c != QLatin1Char('\\') && c.category() != QChar::Other_Control) {
            name += c;
        }
    }
    int start = 0;
    while (start < name.size() && (name.at(start) == QLatin1Char('.') || name.at(start).isSpace())) {
        ++start;
    }
    name = name.mid(start).trimmed();
    QString directory = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(directory).isDir()) {
        directory = QDir::homePath();
    }
    if (name.isEmpty()) {
        return directory;
    }
    QString const dottedSuffix = QLatin1Char('.') + suffix;
    if (!name.endsWith(dottedSuffix, Qt::CaseInsensitive)) {
        name += dottedSuffix;
    }
    return QDir(directory).filePath(name);
}

// Runs `box`, shown over a modal dialog as a window of that dialog's, until
// it is accepted, rejected, cancelled or deleted; true when it was accepted.
bool RunOverDialog(QProgressDialog* box)
{
    QPointer<QProgressDialog> const running(box);
    QEventLoop loop;
    QObject::connect(box, &QDialog::finished, &loop, &QEventLoop::quit);
    QObject::connect(box, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
    QObject::connect(box, &QObject::destroyed, &loop, &QEventLoop::quit);
    box->show();
    loop.exec(QEventLoop::DialogExec);
    return running && running->result() == QDialog::Accepted;
}

} // namespace

AbstractTextReader::AbstractTextReader(QWidget* parent)
    : QTextEdit(parent)
    , m_copyAvailable(false)
    , m_payloadCounted(false)
    , m_textOnlyNotice(new QWidget(this))
    , m_textOnlyLine(new QLabel(m_textOnlyNotice))
    , m_showFormattingButton(new QPushButton(tr("ShowFormatting"), m_textOnlyNotice))
{
    m_textOnlyNotice->setObjectName(QStringLiteral("textOnlyNotice"));
    m_textOnlyNotice->setAutoFillBackground(true);
    m_textOnlyNotice->setBackgroundRole(QPalette::ToolTipBase);
    m_textOnlyNotice->setForegroundRole(QPalette::ToolTipText);
    m_textOnlyLine->setObjectName(QStringLiteral("textOnlyLine"));
    m_textOnlyLine->setTextFormat(Qt::PlainText);
    m_textOnlyLine->setWordWrap(true);
    m_textOnlyLine->setForegroundRole(QPalette::ToolTipText);
    m_showFormattingButton->setObjectName(QStringLiteral("showFormattingButton"));
    m_showFormattingButton->setFocusPolicy(Qt::NoFocus);
    auto* const layout = new QHBoxLayout(m_textOnlyNotice);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_textOnlyLine, 1);
    layout->addWidget(m_showFormattingButton, 0, Qt::AlignVCenter);
    m_textOnlyNotice->hide();
    connect(m_showFormattingButton, &QPushButton::clicked, this, &AbstractTextReader::showFormatting);
    m_pendingText.setSingleShot(true);
    m_pendingText.setInterval(PendingTextDelay);
    connect(&m_pendingText, &QTimer::timeout, this, [this] { showText(TextDocument::BodyForm::Pending); });
    m_widthDelay.setSingleShot(true);
    m_widthDelay.setInterval(WidthDelay);
    connect(&m_widthDelay, &QTimer::timeout, this, &AbstractTextReader::measureAtWidth);
    m_measureWhenShown.setSingleShot(true);
    m_measureWhenShown.setInterval(0);
    connect(&m_measureWhenShown, &QTimer::timeout, this, [this] {
        if (TextDocument const* const shown = shownDocument()) {
            measureBody(screenRequest(shown->body().html));
        }
    });
    setDocument(new TextDocument(this));
    setFocusPolicy(Qt::ClickFocus);
    connect(this, &QTextEdit::copyAvailable, this, &AbstractTextReader::updateCopyAvailable);
}

AbstractTextReader::~AbstractTextReader()
{
    // A dialog still open over this widget (its window was closed while the
    // dialog ran) goes first, while the text it works on still exists.
    qDeleteAll(findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly));
}

void AbstractTextReader::setHtml(QString const& html)
{
    m_measureWhenShown.stop();
    m_check.reset();
    m_widthCheck.reset();
    m_pendingText.stop();
    m_widthDelay.stop();
    m_bounding.reset();
    TextDocument* const shown = shownDocument();
    if (!shown || html.size() <= LongestMarkupReadAtOnce) {
        showBounded(bodygate::Bounded(html, bodygate::Layout::Measured));
        return;
    }
    // Reading the markup takes time in proportion to its length, and a
    // chain of long messages is read as one: the window answers meanwhile,
    // its line saying the formatting is being checked.
    holdPendingBody(*shown, bodygate::BoundedBody());
    m_bounding = std::make_unique<QFutureWatcher<bodygate::BoundedBody>>();
    connect(m_bounding.get(), &QFutureWatcherBase::finished, this, &AbstractTextReader::finishBounding);
    m_bounding->setFuture(QtConcurrent::run([html] { return bodygate::Bounded(html, bodygate::Layout::Measured); }));
}

void AbstractTextReader::finishBounding()
{
    if (!m_bounding) {
        return;
    }
    // Let go of through the event loop, since this may run inside the
    // watcher's own signal, and heard no more of, since showing the body
    // may start another reading.
    QFutureWatcher<bodygate::BoundedBody>* const done = m_bounding.release();
    done->setParent(this);
    done->deleteLater();
    disconnect(done, nullptr, this, nullptr);
    done->waitForFinished();
    showBounded(done->result());
}

void AbstractTextReader::showBounded(bodygate::BoundedBody body)
{
    TextDocument* const shown = shownDocument();
    if (!shown) {
        QTextEdit::setHtml(body.textOnly ? body.text : body.html);
        return;
    }
    if (bodygate::IsTriviallyCheapToEdit(body)) {
        // Small enough, its paragraphs short enough, for any edit to cost
        // little.
        showFormatted(body.html, 0, true);
        return;
    }
    if (!m_formattingOffered && bodygate::IsTriviallyCheap(body)) {
        // Cheap to read, at any width: measured before it may be edited.
        showFormatted(body.html, 0, false);
        return;
    }
    bool const farOverBudget = body.textOnly;
    holdPendingBody(*shown, std::move(body));
    if (farOverBudget) {
        // Far over the budget by the estimate alone: not worth a probe
        // unless the user asks.
        showText(TextDocument::BodyForm::TextOnly);
        return;
    }
    m_pendingText.start();
    if (isVisible()) {
        measureBody(screenRequest(shown->body().html));
    } else {
        // A window mostly gives a widget its body before it shows it: the
        // body is measured once the window is shown, at the width it is
        // shown at, rather than measured twice.
        m_measureWhenShown.start();
    }
}

void AbstractTextReader::holdPendingBody(TextDocument& shown, bodygate::BoundedBody body)
{
    shown.replaceBody(TextDocument::BodyForm::Pending, [this] { QTextEdit::setPlainText(QString()); });
    shown.setLayoutWidth(0);
    shown.holdBody(std::move(body));
    shown.setTextReason(TextDocument::TextReason::TooComplex);
}

bool AbstractTextReader::isMeasuringBody() const
{
    return m_check && m_check->outcome() == bodygate::Outcome::Pending;
}

void AbstractTextReader::takeShowingCheck()
{
    m_pendingText.stop();
    TextDocument* const shown = shownDocument();
    // The check stays held until the next body: this may run inside its
    // own signal.
    if (!m_check || !shown) {
        return;
    }
    bodygate::Outcome const outcome = m_check->outcome();
    if (outcome == bodygate::Outcome::Formatted) {
        showFormatted(shown->body().html, m_checkedWidth, m_checkedForEditing);
        return;
    }
    shown->setTextReason(TextReasonOf(*m_check));
    if (shown->form() == TextDocument::BodyForm::Pending && shown->hasText()) {
        // Its text is going in, or in, already, at the width the widget had
        // then.
        shown->setForm(TextDocument::BodyForm::TextOnly);
        followWidth();
        return;
    }
    showText(TextDocument::BodyForm::TextOnly);
}

bool AbstractTextReader::showFormatting()
{
    TextDocument* const shown = shownDocument();
    if (!isShowingTextOnly() || !shown || shown->body().html.isEmpty()) {
        return !isShowingTextOnly();
    }
    m_check.reset();
    m_pendingText.stop();
    layoutprobe::LayoutRequest const request = screenRequest(shown->body().html);
    std::unique_ptr<bodygate::BodyCheck> const check =
        bodygate::BodyGate::Instance().check(request, bodygate::BodyGate::AskedTimeLimit);
    if (!waitFor(*check, tr("LayingOutFormatting")) || shownDocument() != shown) {
        return false;
    }
    if (check->outcome() == bodygate::Outcome::Unchecked) {
        warn(tr("ShowFormatting"), tr("FormattingNotChecked"));
        return false;
    }
    if (check->outcome() != bodygate::Outcome::Formatted) {
        shown->setTextReason(TextReasonOf(*check));
        warn(tr("ShowFormatting"),
             check->isTooCostlyToEdit() ? tr("FormattingTooCostlyToEdit") : tr("FormattingNotLaidOut"));
        return false;
    }
    QString const html = shown->body().html;
    auto const layOut = [this, shown, &html, &request] {
        if (shownDocument() == shown) {
            showFormatted(html, request.textWidth, request.editable);
        }
    };
    bodygate::BodyGate const& gate = bodygate::BodyGate::Instance();
    if (check->layoutMilliseconds() <= double(gate.scaled(bodygate::BodyGate::ShowingTimeLimit).count())) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        layOut();
        QApplication::restoreOverrideCursor();
        return true;
    }
    // As long as the probe took: the window lays it out behind a busy
    // dialog, once the dialog is seen.
    return layOutBehindDialog(layOut) && shownDocument() == shown;
}

bool AbstractTextReader::layOutBehindDialog(std::function<void()> const& layOut)
{
    ModalChild<QProgressDialog> dialog(new QProgressDialog(tr("LayingOutFormatting"), QString(), 0, 0, this));
    dialog->setObjectName(QStringLiteral("layingOutDialog"));
    dialog->setWindowTitle(tr("ShowFormatting"));
    dialog->setMinimumDuration(0);
    KeptInput const kept(dialog.get());
    QPointer<QProgressDialog> const shownDialog(dialog.get());
    // The layout holds the event loop: it starts from the loop once the
    // dialog has been painted, and ends the dialog.
    new FirstPaint(dialog.get(), [this, shownDialog, &layOut] {
        QMetaObject::invokeMethod(
            this,
            [shownDialog, &layOut] {
                if (shownDialog && shownDialog->isVisible()) {
                    layOut();
                    shownDialog->accept();
                }
            },
            Qt::QueuedConnection);
    });
    QApplication::setOverrideCursor(Qt::BusyCursor);
    bool const laidOut = dialog.exec() == QDialog::Accepted;
    QApplication::restoreOverrideCursor();
    return laidOut;
}

void AbstractTextReader::showFormatted(QString const& html, int width, bool measuredForEditing)
{
    TextDocument* const shown = shownDocument();
    // Emptied first, so that the width changes without a layout, and the
    // body is laid out once, at its width.
    auto const replace = [this, &html, width] {
        QTextEdit::setPlainText(QString());
        if (TextDocument* const document = shownDocument()) {
            document->setLayoutWidth(width);
        }
        applyLayoutWidth();
        QTextEdit::setHtml(html);
    };
    if (!shown) {
        replace();
        return;
    }
    bodygate::BoundedBody held;
    if (width > 0 || !measuredForEditing) {
        // Kept to be measured at another width, or for editing.
        held.html = html;
    }
    shown->replaceBody(TextDocument::BodyForm::Formatted, replace);
    shown->holdBody(std::move(held));
    shown->setLayoutWidth(width);
    shown->setMeasuredForEditing(measuredForEditing);
    followWidth();
}

void AbstractTextReader::showText(TextDocument::BodyForm form)
{
    TextDocument* const shown = shownDocument();
    if (!shown) {
        return;
    }
    int const width = textWidth();
    m_topOnceTextPut = -1;
    shown->replaceBody(form, [this, shown, width] {
        QTextEdit::setPlainText(QString());
        shown->setLayoutWidth(width);
        applyLayoutWidth();
    });
    shown->setLayoutWidth(width);
    shown->putText(bodygate::BodyGate::MaximumScreenHeight);
    // The cursor goes back to the top, before the pieces still to come,
    // which then leave it, and the view, where they are.
    setTextCursor(QTextCursor(document()));
}

void AbstractTextReader::applyLayoutWidth()
{
    applyLayoutWidthOf(shownDocument());
}

void AbstractTextReader::applyLayoutWidthOf(TextDocument const* shown)
{
    int width = shown ? shown->layoutWidth() : 0;
    if (width > 0 && shown->hasText() && shown->isTextPut()) {
        // A text is no taller wider than it was put in at.
        width = qMax(width, textWidth());
    }
    if (width <= 0) {
        if (m_barHeldUp) {
            m_barHeldUp = false;
            setVerticalScrollBarPolicy(m_ownBarPolicy);
        }
        if (lineWrapMode() != QTextEdit::WidgetWidth) {
            setLineWrapMode(QTextEdit::WidgetWidth);
        }
        return;
    }
    // The text edit lays its document out again whenever its vertical
    // scroll bar comes or goes, whatever its width: a document laid out at a
    // width of its own has the bar up all the time.
    if (!m_barHeldUp) {
        m_barHeldUp = true;
        m_ownBarPolicy = verticalScrollBarPolicy();
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    if (lineWrapMode() != QTextEdit::FixedPixelWidth) {
        setLineWrapColumnOrWidth(width);
        setLineWrapMode(QTextEdit::FixedPixelWidth);
    } else if (lineWrapColumnOrWidth() != width) {
        setLineWrapColumnOrWidth(width);
    }
}

void AbstractTextReader::followWidth(bool now)
{
    TextDocument const* const shown = shownDocument();
    if (!shown) {
        return;
    }
    if (isMeasuringBody()) {
        // Not laid out yet: measured at the width it will be shown at.
        if (textWidth() == m_checkedWidth) {
            m_widthDelay.stop();
        } else if (now) {
            measureAtWidth();
        } else {
            m_widthDelay.start();
        }
        return;
    }
    if (shown->layoutWidth() <= 0) {
        return;
    }
    if (shown->isTextOnly()) {
        m_widthCheck.reset();
        // Wider, a text put in is laid out again there; narrower, it is put
        // in again, a while after the last resize.
        if (shown->hasText() && textWidth() < shown->layoutWidth()) {
            m_widthDelay.start();
        } else {
            m_widthDelay.stop();
        }
        applyLayoutWidth();
        return;
    }
    bool const measuring = m_widthCheck && m_widthCheck->outcome() == bodygate::Outcome::Pending;
    if (textWidth() == shown->layoutWidth() && !measuring) {
        m_widthDelay.stop();
        return;
    }
    m_widthCheck.reset();
    m_widthDelay.start();
}

void AbstractTextReader::measureAtWidth()
{
    TextDocument* const shown = shownDocument();
    int const width = textWidth();
    if (shown && isMeasuringBody()) {
        if (width != m_checkedWidth) {
            m_check.reset();
            measureBody(screenRequest(shown->body().html, width));
        }
        return;
    }
    if (shown && shown->isTextOnly() && shown->hasText() && width < shown->layoutWidth()) {
        putTextAgain();
        return;
    }
    if (!shown || shown->isTextOnly() || shown->layoutWidth() <= 0 || width == shown->layoutWidth()) {
        return;
    }
    // An editor's body as it stands, edits included.
    QString const html = shown->isModified() || shown->body().html.isEmpty()
        ? bodygate::Bounded(shown->toHtml(), bodygate::Layout::Measured).html
        : shown->body().html;
    m_widthCheckWidth = width;
    layoutprobe::LayoutRequest const request = screenRequest(html, width);
    m_widthCheckForEditing = request.editable;
    measure(m_widthCheck, request, &AbstractTextReader::takeWidthCheck);
}

void AbstractTextReader::putTextAgain()
{
    TextDocument* const shown = shownDocument();
    // The text read at the top of the view is brought back there once the
    // text is in again.
    int const top = cursorForPosition(QPoint(0, 0)).position();
    showText(shown->form());
    m_topOnceTextPut = top > 0 ? top : -1;
}

void AbstractTextReader::takeTextPut()
{
    applyLayoutWidth();
    if (m_topOnceTextPut < 0) {
        return;
    }
    QTextCursor top(document());
    top.setPosition(qMin(m_topOnceTextPut, document()->characterCount() - 1));
    m_topOnceTextPut = -1;
    verticalScrollBar()->setValue(verticalScrollBar()->value() + cursorRect(top).top());
}

void AbstractTextReader::measureBody(layoutprobe::LayoutRequest const& request)
{
    m_checkedWidth = request.textWidth;
    m_checkedForEditing = request.editable;
    measure(m_check, request, &AbstractTextReader::takeShowingCheck);
}

void AbstractTextReader::measure(std::unique_ptr<bodygate::BodyCheck>& check,
                                 layoutprobe::LayoutRequest const& request,
                                 void (AbstractTextReader::*take)())
{
    check = bodygate::BodyGate::Instance().check(request, bodygate::BodyGate::ShowingTimeLimit);
    if (check->outcome() != bodygate::Outcome::Pending) {
        (this->*take)();
        return;
    }
    connect(check.get(), &bodygate::BodyCheck::decided, this, take);
}

void AbstractTextReader::takeWidthCheck()
{
    TextDocument* const shown = shownDocument();
    if (!m_widthCheck || !shown || shown->isTextOnly() || shown->layoutWidth() <= 0) {
        return;
    }
    if (m_widthCheck->outcome() != bodygate::Outcome::Formatted) {
        // Too costly at this width: it keeps the width it was measured at.
        return;
    }
    shown->setLayoutWidth(m_widthCheckWidth);
    shown->setMeasuredForEditing(m_widthCheckForEditing);
    applyLayoutWidth();
    if (textWidth() != m_widthCheckWidth) {
        followWidth();
    }
}

int AbstractTextReader::textWidth() const
{
    if (!isVisible()) {
        return UnshownMeasuredWidth;
    }
    int const bar = verticalScrollBar()->isVisible() ? 0 : style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return qMax(viewport()->width() - bar, 1);
}

TextDocument* AbstractTextReader::shownDocument() const
{
    return qobject_cast<TextDocument*>(document());
}

layoutprobe::LayoutRequest AbstractTextReader::screenRequest(QString const& html, int width) const
{
    layoutprobe::LayoutRequest request;
    request.mode = layoutprobe::LayoutMode::Screen;
    request.textWidth = width > 0 ? width : textWidth();
    // The height without the line over a body shown as its text: the same
    // request, and the verdict remembered for it, whether the line shows or
    // not (Show Formatting asks again for a body measured without it).
    request.viewportHeight = qMax(viewport()->height() + viewportMargins().top(), 1);
    request.dotsPerInch = layoutprobe::LayoutProbe::DocumentDotsPerInch();
    request.defaultFont = document()->defaultFont().toString();
    request.pictureDirectories = TheSettings::instance()->getPictureSearchPaths();
    request.html = html;
    // In a widget whose user may edit the body, so is every body laid out
    // there, and an edit must cost little too.
    request.editable = m_formattingOffered;
    return request;
}

bool AbstractTextReader::waitFor(bodygate::BodyCheck& check, QString const& label)
{
    if (check.outcome() != bodygate::Outcome::Pending) {
        return true;
    }
    // Asked from a dialog this widget runs to change its text (Replace All),
    // the box is that dialog's own and not modal, and the dialog's close
    // cancels it: a modal box would block the dialog, whose Close, Escape and
    // window close would then go nowhere while the change went on.
    EditingDialog* const asking = qobject_cast<EditingDialog*>(QApplication::activeModalWidget());
    bool const overDialog = asking && asking->parentWidget() == this;
    ModalChild<QProgressDialog> dialog(
        new QProgressDialog(label, tr("Cancel"), 0, 0, overDialog ? static_cast<QWidget*>(asking) : this));
    dialog->setObjectName(QStringLiteral("measuringDialog"));
    dialog->setWindowTitle(tr("ShowFormatting"));
    dialog->setMinimumDuration(0);
    KeptInput const kept(dialog.get());
    connect(&check, &bodygate::BodyCheck::decided, dialog.get(), &QDialog::accept);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    bool decided = false;
    if (overDialog) {
        connect(asking, &QDialog::finished, dialog.get(), &QDialog::reject);
        decided = RunOverDialog(dialog.get());
    } else {
        decided = dialog.exec();
    }
    QApplication::restoreOverrideCursor();
    return decided && check.outcome() != bodygate::Outcome::Pending;
}

std::unique_ptr<bodygate::BodyCheck> AbstractTextReader::measureEdit(QString const& html, QString const& label)
{
    layoutprobe::LayoutRequest const request = screenRequest(html);
    m_editMeasuredWidth = request.textWidth;
    std::unique_ptr<bodygate::BodyCheck> check =
        bodygate::BodyGate::Instance().check(request, bodygate::BodyGate::EditedLayoutTimeLimit);
    if (!waitFor(*check, label)) {
        return nullptr;
    }
    return check;
}

void AbstractTextReader::keepMeasuredWidth()
{
    TextDocument* const shown = shownDocument();
    if (!shown || shown->layoutWidth() > 0 || m_editMeasuredWidth <= 0) {
        return;
    }
    shown->setLayoutWidth(m_editMeasuredWidth);
    shown->setMeasuredForEditing(m_formattingOffered);
    applyLayoutWidth();
}

AbstractTextReader::PrintPlan AbstractTextReader::planPrint(
    QPageLayout const& pageLayout, int resolution, bool selectionOnly, QWidget* over, AsText& asText)
{
    finishBounding();
    PrintPlan plan;
    bool const selection = selectionOnly && textCursor().hasSelection();
    bodygate::BoundedBody body;
    if (isShowingTextOnly()) {
        if (selection) {
            // Made in the text shown, which holds none of the body's
            // formatting, and no part of the body's markup that could be
            // found again: its text is what may be printed.
            plan.textOnly = true;
            plan.text = TextForm(textCursor().selectedText());
            plan.cancelled = !agreesToPrintAsText(tr("PrintSelectionOfText"), over, asText);
            return plan;
        }
        // Printed from the body the window was given, as a body shown
        // formatted is, whatever the window's screen made of it, and
        // whether it is still measured for it or not: what the screen could
        // not show in time (its layout, a screen's paint, an edit at each
        // key) is no cost of the pages, which are measured below.
        body = shownDocument()->body();
        plan.html = body.html;
        plan.picturesShown = false;
    } else {
        plan.html = selection ? textCursor().selection().toHtml() : document()->toHtml();
        body = bodygate::Bounded(plan.html, bodygate::Layout::Measured);
    }
    plan.text = body.text;
    if (bodygate::IsTriviallyCheap(body)) {
        plan.quick = true;
        return plan;
    }
    QString reason = tr("PrintTooComplex");
    if (!body.textOnly) {
        layoutprobe::LayoutRequest request;
        request.mode = layoutprobe::LayoutMode::Print;
        request.pageLayout = pageLayout;
        request.resolution = resolution;
        request.dotsPerInch = layoutprobe::LayoutProbe::DocumentDotsPerInch();
        request.defaultFont = document()->defaultFont().toString();
        request.pictureDirectories = TheSettings::instance()->getPictureSearchPaths();
        request.html = plan.html;
        std::unique_ptr<bodygate::BodyCheck> const check =
            bodygate::BodyGate::Instance().check(request, bodygate::BodyGate::PrintingTimeLimit);
        if (!waitFor(*check, tr("CheckingPrintLayout"))) {
            plan.cancelled = true;
            return plan;
        }
        switch (check->outcome()) {
        case bodygate::Outcome::Formatted:
            return plan;
        case bodygate::Outcome::Unchecked:
            reason = tr("PrintNotChecked");
            break;
        default:
            if (check->isTooTall()) {
                reason = tr("PrintItemTooTall");
            }
            break;
        }
    }
    plan.textOnly = true;
    plan.cancelled = !agreesToPrintAsText(reason, over, asText);
    return plan;
}

bool AbstractTextReader::agreesToPrintAsText(QString const& reason, QWidget* over, AsText& asText)
{
    if (asText == AsText::Agreed) {
        return true;
    }
    ModalChild<QMessageBox> box(new QMessageBox(QMessageBox::Question, tr("PrintDialog"),
                                                tr("PrintAsTextQuestion").arg(reason), QMessageBox::Cancel, over));
    box->setObjectName(QStringLiteral("printAsTextQuestion"));
    QPushButton* const printText = box->addButton(tr("PrintText"), QMessageBox::AcceptRole);
    box->setDefaultButton(printText);
    box->exec();
    if (!box.get() || box->clickedButton() != printText) {
        return false;
    }
    asText = AsText::Agreed;
    return true;
}

printing::Work AbstractTextReader::printWork(PrintPlan const& plan,
                                             QPagedPaintDevice& device,
                                             printing::PageRange const& range) const
{
    // A font of its own: the copies of a font share what it loads, and the
    // print's thread loads its own.
    QFont font;
    font.fromString(document()->defaultFont().toString());
    printing::PrintSetup const setup{font, range, layoutprobe::LayoutProbe::DocumentDotsPerInch()};
    if (!plan.textOnly) {
        printing::FormattedBody body;
        body.html = plan.html;
        body.textOption = document()->defaultTextOption();
        if (plan.picturesShown) {
            body.pictures = PrintDocument::PicturesOf(*document());
        } else {
            body.pictureDirectories = TheSettings::instance()->getPictureSearchPaths();
        }
        body.text = plan.text;
        return [body, &device, setup](PrintProgress& progress) {
            return printing::PrintFormatted(body, device, setup, progress);
        };
    }
    return [text = plan.text, &device, setup](PrintProgress& progress) {
        return textform::Print(text, device, setup, progress);
    };
}

printing::Outcome AbstractTextReader::printOn(QPrinter& printer, QWidget* over, PrintProgress& progress, AsText& asText)
{
    QPageLayout const pageLayout = printer.pageLayout();
    PrintPlan const plan =
        planPrint(pageLayout, printer.resolution(), printer.printRange() == QPrinter::Selection, over, asText);
    if (plan.cancelled) {
        return printing::Outcome::Cancelled;
    }
    printing::PageRange const range = printing::PageRange::Of(printer);
    bool const previewing = IsPreviewing(printer);
    if (!previewing && printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        return printToPdfFile(plan, printer.outputFileName(), pageLayout, printer.resolution(), range, over, progress);
    }
    printing::Outcome const outcome = printing::Run(printWork(plan, printer, range), progress, over, !plan.quick);
    return previewing ? outcome : printing::OnPrinter(outcome, progress);
}

printing::Outcome AbstractTextReader::printToPdfFile(PrintPlan const& plan,
                                                     QString const& fileName,
                                                     QPageLayout const& pageLayout,
                                                     int resolution,
                                                     printing::PageRange const& range,
                                                     QWidget* over,
                                                     PrintProgress& progress)
{
    if (plan.cancelled) {
        return printing::Outcome::Cancelled;
    }
    // Written to a file beside it, which takes its name once written whole
    // (and on the disk, which takes a while: in the print's thread too), and
    // is removed otherwise: a file it would replace is left as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        return printing::Outcome::Failed;
    }
    QPdfWriter writer(&file);
    writer.setResolution(resolution);
    writer.setPageLayout(pageLayout);
    printing::Work const print = printWork(plan, writer, range);
    printing::Outcome const outcome = printing::Run(
        [&print, &file](PrintProgress& progress) {
            printing::Outcome const printed = print(progress);
            return printing::IsPrinted(printed) && !file.commit() ? printing::Outcome::Failed : printed;
        },
        progress, over, !plan.quick);
    if (!printing::IsPrinted(outcome)) {
        file.cancelWriting();
    }
    return outcome;
}

bool AbstractTextReader::isShowingTextOnly() const
{
    TextDocument const* const shown = shownDocument();
    return shown && shown->isTextOnly();
}

void AbstractTextReader::setFormattingOffered(bool offered)
{
    bool const changed = offered != m_formattingOffered;
    m_formattingOffered = offered;
    updateTextOnlyNotice();
    TextDocument* const shown = shownDocument();
    if (!changed || !shown) {
        return;
    }
    if (isMeasuringBody()) {
        // Measured for what the widget now lets the user do with it.
        m_check.reset();
        measureBody(screenRequest(shown->body().html, m_checkedWidth));
        return;
    }
    measureForEditing();
}

void AbstractTextReader::measureForEditing()
{
    TextDocument const* const shown = shownDocument();
    if (!m_formattingOffered || !shown || shown->form() != TextDocument::BodyForm::Formatted
        || shown->isMeasuredForEditing() || shown->body().html.isEmpty()) {
        return;
    }
    // Shown formatted to be read only, measured or cheap to read: it is
    // measured for editing, as a body given now, before it may be edited. A
    // width check under way was for reading.
    m_widthCheck.reset();
    m_widthDelay.stop();
    showBounded(bodygate::Bounded(shown->body().html, bodygate::Layout::Measured));
}

void AbstractTextReader::setDocument(TextDocument* document)
{
    // The body being read belongs to the document shown until now.
    finishBounding();
    bool const wasTextOnly = isShowingTextOnly();
    // What is measured or put in belongs to the document shown until now.
    m_measureWhenShown.stop();
    m_check.reset();
    m_widthCheck.reset();
    m_pendingText.stop();
    m_widthDelay.stop();
    if (TextDocument* const previous = shownDocument()) {
        previous->stopPuttingText();
    }
    disconnect(m_textOnlyConnection);
    disconnect(m_formConnection);
    disconnect(m_noticeConnection);
    disconnect(m_textPutConnection);
    // The lines take the new document's width while nothing is shown, so
    // that it is laid out once, at that width.
    QTextEdit::setDocument(&m_swapping);
    applyLayoutWidthOf(document);
    QTextEdit::setDocument(document);
    m_textOnlyConnection = connect(document, &TextDocument::textOnlyChanged, this,
                                   [this](bool textOnly) { emit showingTextOnlyChanged(textOnly); });
    m_formConnection = connect(document, &TextDocument::formChanged, this, [this](TextDocument::BodyForm form) {
        if (form == TextDocument::BodyForm::Formatted) {
            // Cleared or given other text while the body was read or
            // measured.
            m_bounding.reset();
            m_measureWhenShown.stop();
            if (isMeasuringBody()) {
                m_check.reset();
                m_pendingText.stop();
            }
        }
        updateTextOnlyNotice();
    });
    m_noticeConnection =
        connect(document, &TextDocument::textNoticeChanged, this, &AbstractTextReader::updateTextOnlyNotice);
    m_textPutConnection = connect(document, &TextDocument::textPut, this, &AbstractTextReader::takeTextPut);
    updateTextOnlyNotice();
    if (isShowingTextOnly() != wasTextOnly) {
        emit showingTextOnlyChanged(!wasTextOnly);
    }
    if (document->isTextOnly() && !document->isTextPut()) {
        // Its text was still going in when it was last swapped out.
        showText(document->form());
    }
    measureForEditing();
}

bool AbstractTextReader::getCopyAvailable() const
{
    return m_copyAvailable;
}

void AbstractTextReader::setCopyAction(QAction* copyAction)
{
    m_copyAction = copyAction;
}

void AbstractTextReader::setExportToPdfFileAction(QAction* exportToPdfFileAction)
{
    m_exportToPdfFileAction = exportToPdfFileAction;
}

bool AbstractTextReader::isCopyPermitted() const
{
    return m_copyAction && m_copyAction->isEnabled();
}

bool AbstractTextReader::isExportToPdfFilePermitted() const
{
    return m_exportToPdfFileAction && m_exportToPdfFileAction->isEnabled();
}

void AbstractTextReader::findText()
{
    ModalChild<FindDialog> dialog(new FindDialog(*this, this));
    dialog.exec();
}

void AbstractTextReader::exportToTextFile(QString const& pathName)
{
    exportDocument(
        tr("ExportToTextFile"), pathName, QStringLiteral("Text Files (*.txt)"), QStringLiteral("txt"),
        [this](QString const& fileName) {
            // The format follows the suffix: plain text in UTF-8, HTML or
            // OpenDocument text; a suffix the writer does not know fails.
            std::unique_ptr<QTextDocument> whole;
            return QTextDocumentWriter(fileName).write(&wholeText(whole)) ? Written::Yes : Written::No;
        },
        &AbstractTextReader::exportBytesToTextFile);
}

void AbstractTextReader::exportToPdfFile(QString const& pathName)
{
    exportDocument(
        tr("ExportToPdfFile"), pathName, QStringLiteral("PDF Files (*.pdf)"), QStringLiteral("pdf"),
        [this](QString const& fileName) {
            // The whole document, whatever is selected, decided once the
            // file is chosen, on the pages of a PDF printer.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            QPageLayout const pageLayout = printer.pageLayout();
            AsText asText = AsText::Unasked;
            PrintPlan const plan = planPrint(pageLayout, printer.resolution(), false, this, asText);
            PrintProgress progress;
            switch (printToPdfFile(plan, fileName, pageLayout, printer.resolution(), printing::PageRange(), this,
                                   progress)) {
            case printing::Outcome::Printed:
                return Written::Yes;
            case printing::Outcome::PrintedAsText:
                tellPrintedAsText();
                return Written::Yes;
            case printing::Outcome::Cancelled:
                return Written::Cancelled;
            case printing::Outcome::NoPageInRange:
            case printing::Outcome::Failed:
                break;
            }
            return Written::No;
        },
        &AbstractTextReader::exportBytesToPdfFile);
}

void AbstractTextReader::print(QString const&)
{
    QPrinter printer(QPrinter::HighResolution);
    ModalChild<QPrintDialog> dialog(new QPrintDialog(&printer, this));
    dialog->setOption(QAbstractPrintDialog::PrintToFile, isExportToPdfFilePermitted());
    if (textCursor().hasSelection()) {
        dialog->setOption(QAbstractPrintDialog::PrintSelection);
    }
    dialog->setWindowTitle(tr("PrintDialog"));
    if (!dialog.exec()) {
        return;
    }
    // Prints only the selection when the user chose that range; the count is
    // the whole document's all the same.
    PrintProgress progress;
    AsText asText = AsText::Unasked;
    printing::Outcome const printed = printOn(printer, this, progress, asText);
    reportPrint(printer, printed, progress.pageCount());
}

void AbstractTextReader::printPreview(QString const&)
{
    QPrinter printer(QPrinter::HighResolution);
    ModalChild<QPrintPreviewDialog> dialog(new QPrintPreviewDialog(&printer, this));
    new PrintToFileGuard(dialog.get(), isExportToPdfFilePermitted());
    // The preview paints its pages, and prints from its own print dialog,
    // through the same signal; a print from it accepts it.
    printing::Outcome printed = printing::Outcome::Cancelled;
    int pages = 0;
    // Asked once, whether the preview or a print from it asks first.
    AsText asText = AsText::Unasked;
    QPrintPreviewDialog* const preview = dialog.get();
    connect(preview, &QPrintPreviewDialog::paintRequested, this,
            [this, preview, &printed, &pages, &asText](QPrinter* target) {
                bool const previewing = IsPreviewing(*target);
                // The preview lets go of the pages it shows as soon as its
                // new ones are begun: it is not painted meanwhile.
                if (previewing) {
                    preview->setUpdatesEnabled(false);
                }
                PrintProgress progress;
                printed =
                    printOn(*target, preview->isVisible() ? static_cast<QWidget*>(preview) : this, progress, asText);
                pages = progress.pageCount();
                if (previewing) {
                    preview->setUpdatesEnabled(true);
                    // Cancelled, its pages would be those painted so far,
                    // shown as all of them: the preview closes instead, once
                    // this paint of its pages has returned.
                    if (printed == printing::Outcome::Cancelled) {
                        QMetaObject::invokeMethod(preview, &QDialog::reject, Qt::QueuedConnection);
                    }
                }
            });
    if (!dialog.exec()) {
        return;
    }
    reportPrint(printer, printed, pages);
}

void AbstractTextReader::copyToClipboard()
{
    if (!m_copyAvailable || !isCopyPermitted()) {
        return;
    }
    uint const length = textCursor().selectedText().length();
    withPayloadCounted([this]() { copy(); });
    emit copyBytesToClipboard(length);
}

void AbstractTextReader::updateCopyAvailable(bool yes)
{
    m_copyAvailable = yes;
}

void AbstractTextReader::focusInEvent(QFocusEvent* event)
{
    emit focusIn(event);
    QTextEdit::focusInEvent(event);
}

void AbstractTextReader::showEvent(QShowEvent* event)
{
    QTextEdit::showEvent(event);
    followWidth(true);
}

void AbstractTextReader::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    followWidth();
    placeTextOnlyNotice();
}

void AbstractTextReader::wheelEvent(QWheelEvent* event)
{
    // The text edit zooms a read-only text on Control and the wheel, by
    // giving itself a larger font: here that does nothing.
    if ((event->modifiers() & Qt::ControlModifier) && !(textInteractionFlags() & Qt::TextEditable)) {
        event->accept();
        return;
    }
    QTextEdit::wheelEvent(event);
}

void AbstractTextReader::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ApplicationFontChange) {
        // The text edit would give the document the widget's new font.
        QAbstractScrollArea::changeEvent(event);
        return;
    }
    QTextEdit::changeEvent(event);
}

void AbstractTextReader::keyPressEvent(QKeyEvent* event)
{
    if (event == QKeySequence::Copy) {
        copyToClipboard();
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

QMimeData* AbstractTextReader::createMimeDataFromSelection() const
{
    if (!isCopyPermitted()) {
        return new QMimeData;
    }
    std::unique_ptr<QMimeData> payload(QTextEdit::createMimeDataFromSelection());
    if (m_payloadCounted) {
        return payload.release();
    }
    uint const length = textCursor().selectedText().length();
    // The count is this widget's signal, emitted later when the payload is
    // read; the widget may be gone by then.
    QPointer<AbstractTextReader> const reader(const_cast<AbstractTextReader*>(this));
    return new CountedMimeData(std::move(payload), [reader, length]() {
        if (reader) {
            emit reader->copyBytesToClipboard(length);
        }
    });
}

void AbstractTextReader::withPayloadCounted(std::function<void()> const& transfer)
{
    m_payloadCounted = true;
    transfer();
    m_payloadCounted = false;
}

void AbstractTextReader::updateTextOnlyNotice()
{
    TextDocument const* const shown = shownDocument();
    bool const pending = shown && shown->form() == TextDocument::BodyForm::Pending;
    QString line = tr("FormattingTooComplex");
    if (pending) {
        line = tr("FormattingBeingChecked");
    } else if (shown && shown->textReason() == TextDocument::TextReason::NotChecked) {
        line = tr("FormattingNotChecked");
    } else if (shown && shown->textReason() == TextDocument::TextReason::TooCostlyToEdit) {
        line = tr("FormattingTooCostlyToEdit");
    }
    if (shown && shown->isTextCut()) {
        line += QLatin1Char(' ') + tr("TextBeginningShown");
    }
    m_textOnlyLine->setText(line);
    m_showFormattingButton->setVisible(!pending && m_formattingOffered && shown && !shown->body().html.isEmpty());
    m_textOnlyNotice->setVisible(isShowingTextOnly());
    placeTextOnlyNotice();
}

void AbstractTextReader::placeTextOnlyNotice()
{
    if (m_textOnlyNotice->isHidden()) {
        setViewportMargins(0, 0, 0, 0);
        return;
    }
    // The line takes the top of the frame's inside, as wide as the text
    // beside the vertical scroll bar, which runs from the top; the text
    // scrolls below. A scroll bar shown or hidden resizes the viewport, which
    // places the line again.
    QRect const inside = contentsRect();
    QRect const text = viewport()->geometry();
    stackTextOnlyNotice(text.width());
    int const height = qMax(m_textOnlyNotice->heightForWidth(text.width()), m_textOnlyNotice->sizeHint().height());
    m_textOnlyNotice->setGeometry(text.left(), inside.top(), text.width(), height);
    setViewportMargins(0, height, 0, 0);
}

void AbstractTextReader::stackTextOnlyNotice(int width)
{
    // Beside a line too narrow for its words, the button would be cut: a
    // narrow widget puts it under the line, where both have the width.
    auto* const layout = static_cast<QBoxLayout*>(m_textOnlyNotice->layout());
    int const besideWidth = m_showFormattingButton->isHidden()
        ? 0
        : NoticeLineWidthBeside * m_textOnlyLine->fontMetrics().averageCharWidth()
            + m_showFormattingButton->sizeHint().width() + layout->spacing();
    int const margins = layout->contentsMargins().left() + layout->contentsMargins().right();
    bool const stacked = width - margins < besideWidth;
    layout->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    layout->setAlignment(m_showFormattingButton, stacked ? Qt::AlignLeft : Qt::AlignVCenter);
}

uint AbstractTextReader::getDocumentLength() const
{
    // The length of the plain text, which leaves out the end of the last
    // paragraph, without making it: a long body's takes a while.
    if (!isTextPartlyIn()) {
        return uint(document()->characterCount() - 1);
    }
    // Reading the whole of a long text takes a second: it is read away from
    // the event loop, which runs meanwhile without the user's input, in a
    // document that loads nothing.
    QString const text = shownDocument()->body().text;
    QFutureWatcher<uint> reading;
    QEventLoop loop;
    connect(&reading, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    reading.setFuture(QtConcurrent::run([text] {
        PrintDocument whole;
        whole.setHtml(text);
        return uint(whole.characterCount() - 1);
    }));
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return reading.result();
}

bool AbstractTextReader::isTextPartlyIn() const
{
    TextDocument const* const shown = shownDocument();
    return shown && shown->hasText() && (shown->isTextCut() || !shown->isTextPut());
}

QTextDocument const& AbstractTextReader::wholeText(std::unique_ptr<QTextDocument>& whole) const
{
    if (!isTextPartlyIn()) {
        return *document();
    }
    TextDocument const* const shown = shownDocument();
    // Read, not laid out: a document without a width lays nothing out.
    whole = std::make_unique<LinearListDocument>();
    whole->setDefaultFont(document()->defaultFont());
    whole->setHtml(shown->body().text);
    return *whole;
}

void AbstractTextReader::exportDocument(QString const& caption,
                                        QString const& pathName,
                                        QString const& filter,
                                        QString const& suffix,
                                        std::function<Written(QString const&)> const& write,
                                        void (AbstractTextReader::*exported)(uint))
{
    ModalChild<QFileDialog> dialog(new QFileDialog(this, caption, ProposedExportPath(pathName, suffix), filter));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // Save dialogs on Linux add no suffix of their own, and the writers choose
    // the format by the suffix.
    dialog->setDefaultSuffix(suffix);
    if (!dialog.exec() || dialog->selectedFiles().isEmpty()) {
        return;
    }
    QString const fileName = dialog->selectedFiles().first();
    finishBounding();
    Written const written = write(fileName);
    if (written == Written::Cancelled) {
        return;
    }
    if (written == Written::No) {
        warn(caption, notWrittenText(fileName));
        return;
    }
    emit(this->*exported)(getDocumentLength());
}

void AbstractTextReader::reportPrint(QPrinter const& printer, printing::Outcome outcome, int pages)
{
    if (outcome == printing::Outcome::Cancelled) {
        return;
    }
    if (outcome == printing::Outcome::NoPageInRange) {
        warn(tr("PrintDialog"),
             tr("NoPageInRange")
                 .arg(QString::number(printer.fromPage()), QString::number(printer.toPage()), QString::number(pages)));
        return;
    }
    QString const fileName = printer.outputFileName();
    // Without a printer installed, the printer is a PDF writer with no file
    // to write, and prints nowhere.
    bool const nowhere = printer.outputFormat() == QPrinter::PdfFormat && fileName.isEmpty();
    if (nowhere || outcome == printing::Outcome::Failed || printer.printerState() == QPrinter::Error) {
        warn(tr("PrintDialog"), fileName.isEmpty() ? tr("NotPrinted") : notWrittenText(fileName));
        return;
    }
    if (outcome == printing::Outcome::PrintedAsText) {
        tellPrintedAsText();
    }
    emit printBytes(getDocumentLength());
}

void AbstractTextReader::tellPrintedAsText()
{
    ModalChild<QMessageBox> box(
        new QMessageBox(QMessageBox::Information, tr("PrintDialog"), tr("PrintedAsText"), QMessageBox::Ok, this));
    box->setObjectName(QStringLiteral("printedAsTextBox"));
    box.exec();
}

void AbstractTextReader::warn(QString const& title, QString const& text)
{
    ModalChild<QMessageBox> box(new QMessageBox(QMessageBox::Warning, title, QString(), QMessageBox::Ok, this));
    // File names are the user's own text: shown as typed, never as markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    box.exec();
}

QString AbstractTextReader::notWrittenText(QString const& fileName)
{
    return tr("FileNotWritten").arg(QDir::toNativeSeparators(fileName));
}
