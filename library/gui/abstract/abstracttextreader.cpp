#include "gui/abstract/abstracttextreader.h"

#include "gui/abstract/finddialog.h"
#include "gui/abstract/modalchild.h"
#include "gui/abstract/textdocument.h"
#include "gui/body/boundedbody.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextDocumentWriter>

#include <functional>
#include <memory>

namespace {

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
    , m_textOnlyNotice(new QLabel(tr("FormattingTooComplex"), this))
{
    m_textOnlyNotice->setObjectName(QStringLiteral("textOnlyNotice"));
    m_textOnlyNotice->setTextFormat(Qt::PlainText);
    m_textOnlyNotice->setWordWrap(true);
    m_textOnlyNotice->setMargin(4);
    m_textOnlyNotice->setAutoFillBackground(true);
    m_textOnlyNotice->setBackgroundRole(QPalette::ToolTipBase);
    m_textOnlyNotice->setForegroundRole(QPalette::ToolTipText);
    m_textOnlyNotice->hide();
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
    bodygate::BoundedBody const body = bodygate::Bounded(html);
    // A body taller than the widget brings the scroll bar up only once its
    // layout has found it so tall; the text, narrower then, is laid out
    // again from the top, which doubled what a long first paragraph or
    // table costs. A body that is most likely tall goes in with the bar up
    // (what was shown goes first, so that it is not laid out again for the
    // bar), and keeps it.
    Qt::ScrollBarPolicy const policy = verticalScrollBarPolicy();
    bool const barUp = body.tall && policy == Qt::ScrollBarAsNeeded && !verticalScrollBar()->isVisible();
    if (barUp) {
        QTextEdit::setPlainText(QString());
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    QTextEdit::setHtml(body.html);
    if (barUp) {
        setVerticalScrollBarPolicy(policy);
    }
    if (TextDocument* const shown = qobject_cast<TextDocument*>(document())) {
        shown->setTextOnly(body.textOnly);
    }
}

bool AbstractTextReader::isShowingTextOnly() const
{
    TextDocument const* const shown = qobject_cast<TextDocument const*>(document());
    return shown && shown->isTextOnly();
}

void AbstractTextReader::setDocument(TextDocument* document)
{
    bool const wasTextOnly = isShowingTextOnly();
    disconnect(m_textOnlyConnection);
    QTextEdit::setDocument(document);
    m_textOnlyConnection = connect(document, &TextDocument::textOnlyChanged, this, [this](bool textOnly) {
        updateTextOnlyNotice();
        emit showingTextOnlyChanged(textOnly);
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
    exportDocument(
        tr("ExportToPdfFile"), pathName, QStringLiteral("PDF Files (*.pdf)"), QStringLiteral("pdf"),
        [this](QString const& fileName) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFileName(fileName);
            printer.setOutputFormat(QPrinter::PdfFormat);
            // The whole document, whatever is selected.
            document()->print(&printer);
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
    QTextEdit::print(&printer);
    reportPrint(printer);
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
    QTextEdit::print(printer);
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
    int const height = m_textOnlyNotice->heightForWidth(text.width());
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
