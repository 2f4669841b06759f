#include "editor/texteditor.h"

#include "gui/abstract/modalchild.h"
#include "gui/abstract/replacedialog.h"
#include "gui/dialog/inserttabledialog.h"
#include "gui/dialog/spellcheckerdialog.h"
#include "gui/lib/settings.h"
#include "gui/log/logger.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QInputDialog>
#include <QListWidget>
#include <QPalette>
#include <QPointer>
#include <QSpinBox>
#include <QTextImageFormat>
#include <QTextTable>

namespace {

char const* const PicturesPrefix = "pictures";
int const MinimumColumnWidth = 20;
int const MaximumColumnWidth = 9999;

// The directory the picture dialog opens in: the last picture's directory
// while it exists, else the user's picture folder as it was at the first
// look, else the working directory.
QString GetPictureDirectory(QString& lastDirectory)
{
    if (!lastDirectory.isEmpty() && !QFileInfo(lastDirectory).isDir()) {
        lastDirectory.clear();
    }
    if (!lastDirectory.isEmpty()) {
        return lastDirectory;
    }
    static const QString homeDirectory = TheSettings::instance()->getHomePictureDirectory();
    return homeDirectory.isEmpty() ? QString(".") : homeDirectory;
}

} // namespace

TextEditor::TextEditor(AbstractTextEditorView* view)
    : AbstractTextEditor(view)
{
    setLineWrapMode(QTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette selection = palette();
    for (QPalette::ColorGroup const group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        selection.setColor(group, QPalette::Highlight, Qt::lightGray);
        selection.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    setPalette(selection);
}

TextEditor::~TextEditor() = default;

void TextEditor::insertPicture()
{
    if (!isEditable()) {
        return;
    }
    static QString lastDirectory;
    const QString fileName =
        QFileDialog::getOpenFileName(this, tr("SelectPicture"), GetPictureDirectory(lastDirectory), tr("PictureFiles"));
    const QFileInfo file(fileName);
    if (fileName.isEmpty() || !file.exists()) {
        return;
    }
    QImageReader reader(fileName);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        return;
    }
    // The document keeps the bare name only: the file is looked up in the
    // picture directories wherever the document is shown. Its directory is
    // one of them while the picture is measured, so that what is measured
    // is the picture, and stays one once it went in.
    const QString directory = file.absoluteDir().canonicalPath();
    Settings& settings = *TheSettings::instance();
    QStringList const directories = settings.getPictureDirectories();
    QStringList const searchPaths = QDir::searchPaths(PicturesPrefix);
    if (!directories.contains(directory)) {
        settings.addPictureDirectory(directory);
        QDir::addSearchPath(PicturesPrefix, directory);
    }
    QTextImageFormat format;
    format.setWidth(image.width());
    format.setHeight(image.height());
    format.setName(QString(PicturesPrefix) + ":" + file.fileName());
    if (!putImage(format)) {
        settings.setPictureDirectories(directories);
        QDir::setSearchPaths(PicturesPrefix, searchPaths);
        return;
    }
    lastDirectory = directory;
}

void TextEditor::insertTable()
{
    if (!isEditable()) {
        return;
    }
    ModalChild<InsertTableDialog> dialog(new InsertTableDialog(this));
    if (!dialog.exec()) {
        return;
    }
    QVector<QTextLength> widths;
    QListWidget const* const widthList = dialog->getColumnsListWidget();
    for (int row = 0; row < widthList->count(); ++row) {
        // The dialog's width editor commits integers only.
        bool ok = false;
        int const width = widthList->item(row)->text().toInt(&ok, 10);
        QUORVANE_ASSERT(true == ok);
        widths.append(QTextLength(QTextLength::FixedLength, width));
    }
    static Qt::Alignment const Alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify};
    int const alignment = dialog->getAlignmentComboBox()->currentIndex();
    QTextTableFormat format;
    format.setAlignment(Alignments[qBound(0, alignment, 3)]);
    format.setCellPadding(dialog->getCellPaddingSpinBox()->value());
    format.setCellSpacing(dialog->getCellSpacingSpinBox()->value());
    format.setColumnWidthConstraints(widths);
    int const rows = dialog->getRowsSpinBox()->value();
    int const columns = dialog->getColumnsSpinBox()->value();
    int const position = textCursor().position();
    int firstCell = -1;
    bool const made = makeMeasuredEdit(
        [position, rows, columns, format, &firstCell](QTextCursor& cursor) {
            cursor.setPosition(position);
            cursor.insertTable(rows, columns, format);
            firstCell = cursor.position();
        },
        ChangedText{position, position});
    if (made) {
        // Typing goes on in the first cell.
        QTextCursor cursor(document());
        cursor.setPosition(firstCell);
        setTextCursor(cursor);
    }
}

void TextEditor::setColumnWidth()
{
    QTextTable* table = nullptr;
    QTextTableCell cell;
    if (!getTableCell(table, cell)) {
        return;
    }
    bool accepted = false;
    int const width = QInputDialog::getInt(this, AbstractTextEditor::tr("SetColumnWidthDialogTitle"), QString(),
                                           MinimumColumnWidth, MinimumColumnWidth, MaximumColumnWidth, 1, &accepted);
    if (!accepted || !getTableCell(table, cell)) {
        return;
    }
    // A narrower column breaks its cells' text into more lines, which every
    // key typed in the table lays out again.
    int const column = cell.column();
    editTableAtCursor([column, width](QTextTable& edited) {
        // A table that did not come from the insert-table dialog may list
        // fewer widths than it has columns: the missing ones stay free.
        QTextTableFormat format = edited.format();
        QVector<QTextLength> widths = format.columnWidthConstraints();
        while (widths.size() < edited.columns()) {
            widths.append(QTextLength(QTextLength::VariableLength, 0));
        }
        widths[column] = QTextLength(QTextLength::FixedLength, width);
        format.setColumnWidthConstraints(widths);
        edited.setFormat(format);
    });
}

void TextEditor::replaceText()
{
    if (!isEditable()) {
        return;
    }
    // Replace All is made as the editor makes every edit of much text.
    ModalChild<ReplaceDialog> dialog(
        new ReplaceDialog(*this, this, [this](qint64 changedUnits, DocumentEdit const& edit, ChangedText changed) {
            return makeEdit(changedUnits, edit, changed);
        }));
    dialog.exec();
}

void TextEditor::checkSpelling()
{
    if (!isEditable()) {
        return;
    }
    const QTextCursor before = textCursor();
    QPointer<TextEditor> const self(this);
    {
        // Its changes are made as the editor makes every edit of much text.
        ModalChild<SpellCheckerDialog> dialog(new SpellCheckerDialog(
            *this, this, [this](qint64 changedUnits, DocumentEdit const& edit, ChangedText changed) {
                return makeEdit(changedUnits, edit, changed);
            }));
        dialog.exec();
    }
    // The window may have gone with the run.
    if (self) {
        setTextCursor(before);
        ensureCursorVisible();
    }
}

void TextEditor::hidePane()
{
    hide();
}

void TextEditor::showPane()
{
    moveCursor(QTextCursor::Start);
    ensureCursorVisible();
    show();
}

void TextEditor::resetPane()
{
    document()->clear();
}
