#include "gui/abstract/abstracttextreader.h"

#include "gui/abstract/finddialog.h"
#include "gui/abstract/modalchild.h"
#include "gui/abstract/textdocument.h"
#include "gui/body/bodygate.h"
#include "gui/body/boundedbody.h"
#include "gui/body/cheaprule.h"
#include "gui/layoutprobe/layoutprobe.h"
#include "gui/lib/settings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QTextDocumentWriter>

#include <functional>
#include <memory>

namespace {

// How long a body being measured leaves the widget empty before its text is
// shown: an ordinary body is measured sooner, and shown formatted at once.
std::chrono::milliseconds const PendingTextDelay{250};

// The width a body is measured at by a widget not shown yet, which has no
// width of its own.
int const UnshownMeasuredWidth = 480;

// How much narrower than a body was measured at a widget may lay it out
// again: a layout costs about what its lines do, a few more lines are paid
// within the time a window may take, and a body measured at a width keeps
// that width below this share of it, its text scrolling sideways.
int const NarrowerPercent = 75;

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
    connect(&m_pendingText, &QTimer::timeout, this, [this] { layOut(TextDocument::BodyForm::Pending, true); });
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
    m_check.reset();
    m_pendingText.stop();
    m_measuredWidth = 0;
    setLineWrapMode(QTextEdit::WidgetWidth);
    m_body = bodygate::Bounded(html, bodygate::Layout::Measured);
    if (m_body.textOnly) {
        // Far over the budget by the estimate alone: not worth a probe
        // unless the user asks.
        layOut(TextDocument::BodyForm::TextOnly, true);
        return;
    }
    if (bodygate::IsTriviallyCheap(m_body)) {
        layOut(TextDocument::BodyForm::Formatted, m_body.tall);
        m_body = bodygate::BoundedBody();
        return;
    }
    layoutprobe::LayoutRequest const request = screenRequest(m_body.html);
    m_checkedWidth = request.textWidth;
    m_check = bodygate::BodyGate::Instance().check(request, bodygate::BodyGate::ShowingTimeLimit);
    if (m_check->outcome() != bodygate::Outcome::Pending) {
        takeShowingCheck();
        return;
    }
    connect(m_check.get(), &bodygate::BodyCheck::decided, this, &AbstractTextReader::takeShowingCheck);
    if (TextDocument* const shown = qobject_cast<TextDocument*>(document())) {
        shown->replaceBody(TextDocument::BodyForm::Pending, [this] { QTextEdit::setPlainText(QString()); });
    }
    m_pendingText.start();
}

void AbstractTextReader::takeShowingCheck()
{
    m_pendingText.stop();
    // Let go of later: this may run inside the check's own signal.
    bodygate::BodyCheck* const check = m_check.release();
    check->deleteLater();
    if (check->outcome() == bodygate::Outcome::Formatted) {
        layOut(TextDocument::BodyForm::Formatted, check->height() > viewport()->height());
        m_measuredWidth = m_checkedWidth;
        m_body = bodygate::BoundedBody();
        keepMeasuredWidth();
        return;
    }
    TextDocument* const shown = qobject_cast<TextDocument*>(document());
    if (shown && shown->form() == TextDocument::BodyForm::Pending && !shown->isEmpty()) {
        // Its text is shown already: laying it out again would cost as long
        // as showing it did.
        shown->setForm(TextDocument::BodyForm::TextOnly);
        return;
    }
    layOut(TextDocument::BodyForm::TextOnly, true);
}

bool AbstractTextReader::showFormatting()
{
    if (!isShowingTextOnly() || m_body.html.isEmpty()) {
        return !isShowingTextOnly();
    }
    m_check.reset();
    m_pendingText.stop();
    layoutprobe::LayoutRequest const request = screenRequest(m_body.html);
    std::unique_ptr<bodygate::BodyCheck> const check =
        bodygate::BodyGate::Instance().check(request, bodygate::BodyGate::AskedTimeLimit);
    if (!waitFor(*check, tr("LayingOutFormatting"))) {
        return false;
    }
    if (check->outcome() != bodygate::Outcome::Formatted) {
        warn(tr("ShowFormatting"), tr("FormattingNotLaidOut"));
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    layOut(TextDocument::BodyForm::Formatted, check->height() > viewport()->height());
    QApplication::restoreOverrideCursor();
    m_measuredWidth = request.textWidth;
    m_body = bodygate::BoundedBody();
    keepMeasuredWidth();
    return true;
}

void AbstractTextReader::layOut(TextDocument::BodyForm form, bool tall)
{
    TextDocument* const shown = qobject_cast<TextDocument*>(document());
    QString const& html = form == TextDocument::BodyForm::Formatted ? m_body.html : m_body.text;
    // A body taller than the widget brings the scroll bar up only once its
    // layout has found it so tall; the text, narrower then, is laid out
    // again from the top, which doubled what a long first paragraph or
    // table costs. A body that is most likely tall goes in with the bar up
    // (what was shown goes first, so that it is not laid out again for the
    // bar), and keeps it.
    Qt::ScrollBarPolicy const policy = verticalScrollBarPolicy();
    bool const barUp = tall && policy == Qt::ScrollBarAsNeeded && !verticalScrollBar()->isVisible();
    auto const replace = [this, &html, barUp] {
        if (barUp) {
            QTextEdit::setPlainText(QString());
            setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        }
        QTextEdit::setHtml(html);
    };
    if (shown) {
        shown->replaceBody(form, replace);
    } else {
        replace();
    }
    if (barUp) {
        setVerticalScrollBarPolicy(policy);
    }
}

layoutprobe::LayoutRequest AbstractTextReader::screenRequest(QString const& html) const
{
    layoutprobe::LayoutRequest request;
    request.mode = layoutprobe::LayoutMode::Screen;
    // As wide as the text will be with the vertical scroll bar up, which a
    // body worth measuring mostly needs.
    int const bar = verticalScrollBar()->isVisible() ? 0 : style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    request.textWidth = isVisible() ? qMax(viewport()->width() - bar, 1) : UnshownMeasuredWidth;
    // The height without the line over a body shown as its text: the same
    // request, and the verdict remembered for it, whether the line shows or
    // not (Show Formatting asks again for a body measured without it).
    request.viewportHeight = qMax(viewport()->height() + viewportMargins().top(), 1);
    request.dotsPerInch = layoutprobe::LayoutProbe::DocumentDotsPerInch();
    request.defaultFont = document()->defaultFont().toString();
    request.pictureDirectories = TheSettings::instance()->getPictureSearchPaths();
    request.html = html;
    return request;
}

void AbstractTextReader::keepMeasuredWidth()
{
    bool const narrower = m_measuredWidth > 0 && viewport()->width() * 100 < m_measuredWidth * NarrowerPercent;
    if (narrower) {
        if (lineWrapMode() != QTextEdit::FixedPixelWidth || lineWrapColumnOrWidth() != m_measuredWidth) {
            setLineWrapMode(QTextEdit::FixedPixelWidth);
            setLineWrapColumnOrWidth(m_measuredWidth);
        }
    } else if (lineWrapMode() == QTextEdit::FixedPixelWidth) {
        setLineWrapMode(QTextEdit::WidgetWidth);
    }
}

bool AbstractTextReader::waitFor(bodygate::BodyCheck& check, QString const& label)
{
    if (check.outcome() != bodygate::Outcome::Pending) {
        return true;
    }
    ModalChild<QProgressDialog> dialog(new QProgressDialog(label, tr("Cancel"), 0, 0, this));
    dialog->setObjectName(QStringLiteral("measuringDialog"));
    dialog->setWindowTitle(tr("ShowFormatting"));
    dialog->setMinimumDuration(0);
    connect(&check, &bodygate::BodyCheck::decided, dialog.get(), &QDialog::accept);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    bool const decided = dialog.exec();
    QApplication::restoreOverrideCursor();
    return decided && check.outcome() != bodygate::Outcome::Pending;
}

QTextDocument* AbstractTextReader::printable(QPrinter const& printer, std::unique_ptr<QTextDocument>& textOnly)
{
    if (isShowingTextOnly()) {
        if (m_pendingText.isActive()) {
            m_pendingText.stop();
            layOut(TextDocument::BodyForm::Pending, true);
        }
        return document();
    }
    if (m_measuredWidth == 0) {
        return document();
    }
    layoutprobe::LayoutRequest request;
    request.mode = layoutprobe::LayoutMode::Print;
    request.pageLayout = printer.pageLayout();
    request.resolution = printer.resolution();
    request.dotsPerInch = layoutprobe::LayoutProbe::DocumentDotsPerInch();
    request.defaultFont = document()->defaultFont().toString();
    request.pictureDirectories = TheSettings::instance()->getPictureSearchPaths();
    request.html = document()->toHtml();
    std::unique_ptr<bodygate::BodyCheck> const check =
        bodygate::BodyGate::Instance().check(request, bodygate::BodyGate::ShowingTimeLimit);
    if (!waitFor(*check, tr("CheckingPrintLayout"))) {
        return nullptr;
    }
    if (check->outcome() == bodygate::Outcome::Formatted) {
        return document();
    }
    textOnly = std::make_unique<TextDocument>(nullptr);
    textOnly->setHtml(bodygate::Bounded(request.html, bodygate::Layout::Measured).text);
    return textOnly.get();
}

bool AbstractTextReader::printWholeDocument(QPrinter* printer)
{
    std::unique_ptr<QTextDocument> textOnly;
    QTextDocument* const pages = printable(*printer, textOnly);
    if (!pages) {
        return false;
    }
    if (pages == document()) {
        // Only the selection where the user chose that range.
        QTextEdit::print(printer);
    } else {
        pages->print(printer);
    }
    return true;
}

bool AbstractTextReader::isShowingTextOnly() const
{
    TextDocument const* const shown = qobject_cast<TextDocument const*>(document());
    return shown && shown->isTextOnly();
}

void AbstractTextReader::setFormattingOffered(bool offered)
{
    m_formattingOffered = offered;
    updateTextOnlyNotice();
}

void AbstractTextReader::setDocument(TextDocument* document)
{
    bool const wasTextOnly = isShowingTextOnly();
    // What was measured or held belongs to the document shown until now.
    m_check.reset();
    m_pendingText.stop();
    m_body = bodygate::BoundedBody();
    m_measuredWidth = 0;
    disconnect(m_textOnlyConnection);
    disconnect(m_formConnection);
    QTextEdit::setDocument(document);
    keepMeasuredWidth();
    m_textOnlyConnection = connect(document, &TextDocument::textOnlyChanged, this,
                                   [this](bool textOnly) { emit showingTextOnlyChanged(textOnly); });
    m_formConnection = connect(document, &TextDocument::formChanged, this, [this](TextDocument::BodyForm form) {
        if (form == TextDocument::BodyForm::Formatted && m_check) {
            // Cleared or given other text while the body was measured.
            m_check.reset();
            m_pendingText.stop();
            m_body = bodygate::BoundedBody();
        }
        updateTextOnlyNotice();
    });
    updateTextOnlyNotice();
    if (isShowingTextOnly() != wasTextOnly) {
        emit showingTextOnlyChanged(!wasTextOnly);
    }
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
            return QTextDocumentWriter(fileName).write(document());
        },
        &AbstractTextReader::exportBytesToTextFile);
}

void AbstractTextReader::exportToPdfFile(QString const& pathName)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The whole document, whatever is selected, measured on its pages first.
    std::unique_ptr<QTextDocument> textOnly;
    QTextDocument* const pages = printable(printer, textOnly);
    if (!pages) {
        return;
    }
    exportDocument(
        tr("ExportToPdfFile"), pathName, QStringLiteral("PDF Files (*.pdf)"), QStringLiteral("pdf"),
        [&printer, pages](QString const& fileName) {
            printer.setOutputFileName(fileName);
            pages->print(&printer);
            return printer.printerState() != QPrinter::Error;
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
    if (printWholeDocument(&printer)) {
        reportPrint(printer);
    }
}

void AbstractTextReader::printPreview(QString const&)
{
    QPrinter printer(QPrinter::HighResolution);
    ModalChild<QPrintPreviewDialog> dialog(new QPrintPreviewDialog(&printer, this));
    new PrintToFileGuard(dialog.get(), isExportToPdfFilePermitted());
    connect(dialog.get(), &QPrintPreviewDialog::paintRequested, this,
            static_cast<void (AbstractTextReader::*)(QPrinter*)>(&AbstractTextReader::printPreview));
    if (!dialog.exec()) {
        return;
    }
    reportPrint(printer);
}

void AbstractTextReader::printPreview(QPrinter* printer)
{
    printWholeDocument(printer);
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

void AbstractTextReader::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    keepMeasuredWidth();
    placeTextOnlyNotice();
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
    TextDocument const* const shown = qobject_cast<TextDocument const*>(document());
    bool const pending = shown && shown->form() == TextDocument::BodyForm::Pending;
    m_textOnlyLine->setText(pending ? tr("FormattingBeingChecked") : tr("FormattingTooComplex"));
    m_showFormattingButton->setVisible(!pending && m_formattingOffered && !m_body.html.isEmpty());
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
    int const height = qMax(m_textOnlyNotice->heightForWidth(text.width()), m_textOnlyNotice->sizeHint().height());
    m_textOnlyNotice->setGeometry(text.left(), inside.top(), text.width(), height);
    setViewportMargins(0, height, 0, 0);
}

uint AbstractTextReader::getDocumentLength() const
{
    return document()->toPlainText().length();
}

void AbstractTextReader::exportDocument(QString const& caption,
                                        QString const& pathName,
                                        QString const& filter,
                                        QString const& suffix,
                                        std::function<bool(QString const&)> const& write,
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
    if (!write(fileName)) {
        warn(caption, notWrittenText(fileName));
        return;
    }
    emit(this->*exported)(getDocumentLength());
}

void AbstractTextReader::reportPrint(QPrinter const& printer)
{
    QString const fileName = printer.outputFileName();
    // Without a printer installed, the printer is a PDF writer with no file
    // to write, and prints nowhere.
    bool const nowhere = printer.outputFormat() == QPrinter::PdfFormat && fileName.isEmpty();
    if (nowhere || printer.printerState() == QPrinter::Error) {
        warn(tr("PrintDialog"), fileName.isEmpty() ? tr("NotPrinted") : notWrittenText(fileName));
        return;
    }
    emit printBytes(getDocumentLength());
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
