/*
 * Collects the measures of a new table and keeps a list of column widths in step with the column
 * count. A change of the column spin box runs columnsSpinBoxValueChanged, which adds or removes
 * items at the end of the list. Widths are edited in the list through a delegate that opens a spin
 * box and writes its value back to the item. The dialog computes no result of its own: the caller
 * reads the widgets, which the dialog goes on owning.
 */
#include "gui/dialog/inserttabledialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

int const DefaultCount = 1;
int const DefaultSpacing = 1;
// Kept as text because it becomes the text of a list item; as a number it must lie within the
// range below, or the editor would open on a different width.
char const* const DefaultColumnWidth = "100";
int const MinimumColumnWidth = 20;
int const MaximumColumnWidth = 1000;

// Edits a column width with a spin box, so that only a whole number of 20 to
// 1000 pixels can reach the item.
class ColumnWidthDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, QStyleOptionViewItem const&, QModelIndex const&) const override
    {
        QSpinBox* const editor = new QSpinBox(parent);
        editor->setRange(MinimumColumnWidth, MaximumColumnWidth);
        // editingFinished comes on Return and on loss of focus, so either of them stores the
        // width.
        connect(editor, &QSpinBox::editingFinished, this, &ColumnWidthDelegate::commitAndCloseEditor);
        return editor;
    }

    void setEditorData(QWidget* editor, QModelIndex const& index) const override
    {
        // The item's text is turned into a number, \"100\" into 100. Text that is no number gives
        // 0, which the spin box raises to its minimum of 20.
        static_cast<QSpinBox*>(editor)->setValue(index.data(Qt::DisplayRole).toInt());
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, QModelIndex const& index) const override
    {
        QSpinBox* const spinBox = static_cast<QSpinBox*>(editor);
        // The typed text becomes the value first, clamped to the range.
        spinBox->interpretText();
        // A list item keeps the edit and display roles as one value, so the new width is also what
        // the list shows and what its text returns.
        model->setData(index, spinBox->value(), Qt::EditRole);
    }

private slots:
    void commitAndCloseEditor()
    {
        // One slot serves every editor the delegate creates, so the sender tells which one is
        // finished; it is null when the slot is not called by a signal.
        QSpinBox* const editor = qobject_cast<QSpinBox*>(sender());
        if (!editor) {
            return;
        }
        // The commit must come before the close, since the view reads the value from the editor
        // that closing discards.
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
};

} // namespace

InsertTableDialog::InsertTableDialog(QWidget* parent)
    : QDialog(parent)
    , m_alignmentComboBox(new QComboBox)
    , m_cellPaddingSpinBox(new QSpinBox)
    , m_cellSpacingSpinBox(new QSpinBox)
    , m_rowsSpinBox(new QSpinBox)
    , m_columnsSpinBox(new QSpinBox)
    , m_columnsListWidget(new QListWidget)
    , m_okPushButton(new QPushButton(tr("Ok")))
    , m_cancelPushButton(new QPushButton(tr("Cancel")))
{
    setWindowTitle(tr("InsertTableDialogTitle"));
    initializeWidgets();
    initializeLayout();
}

QComboBox* InsertTableDialog::getAlignmentComboBox() const
{
    return m_alignmentComboBox;
}

QSpinBox* InsertTableDialog::getCellPaddingSpinBox() const
{
    return m_cellPaddingSpinBox;
}

QSpinBox* InsertTableDialog::getCellSpacingSpinBox() const
{
    return m_cellSpacingSpinBox;
}

QSpinBox* InsertTableDialog::getRowsSpinBox() const
{
    return m_rowsSpinBox;
}

QSpinBox* InsertTableDialog::getColumnsSpinBox() const
{
    return m_columnsSpinBox;
}

QListWidget* InsertTableDialog::getColumnsListWidget() const
{
    return m_columnsListWidget;
}

void InsertTableDialog::initializeWidgets()
{
    // The alignment names are fixed texts: the caller reads the index only.
    m_alignmentComboBox->addItems({"Left", "Right", "Centered", "Justified"});
    // Padding and spacing keep the spin box's default range of 0 to 99, so 0 can be chosen. Rows
    // and columns below get a minimum of 1, so the table cannot be empty.
    m_cellPaddingSpinBox->setValue(DefaultSpacing);
    m_cellSpacingSpinBox->setValue(DefaultSpacing);
    m_rowsSpinBox->setMinimum(DefaultCount);
    m_rowsSpinBox->setValue(DefaultCount);
    m_columnsSpinBox->setMinimum(DefaultCount);
    m_columnsSpinBox->setValue(DefaultCount);
    // The first width is added by hand because the column spin box is not connected yet. Were it
    // connected before its minimum is set, the step from 0 to 1 would already add an item, and
    // this call would make two for one column.
    appendColumn();
    // The view does not take ownership of a delegate, so the list is made its parent.
    m_columnsListWidget->setItemDelegate(new ColumnWidthDelegate(m_columnsListWidget));

    connect(m_columnsSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &InsertTableDialog::columnsSpinBoxValueChanged);
    connect(m_okPushButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelPushButton, &QPushButton::clicked, this, &QDialog::reject);
}

void InsertTableDialog::initializeLayout()
{
    QFormLayout* const form = new QFormLayout;
    form->addRow(tr("Alignment"), m_alignmentComboBox);
    form->addRow(tr("CellPadding"), m_cellPaddingSpinBox);
    form->addRow(tr("CellSpacing"), m_cellSpacingSpinBox);
    form->addRow(tr("Rows"), m_rowsSpinBox);
    form->addRow(tr("Columns"), m_columnsSpinBox);

    QGroupBox* const widths = new QGroupBox(tr("ColumnWidths"));
    QVBoxLayout* const widthsLayout = new QVBoxLayout(widths);
    widthsLayout->addWidget(m_columnsListWidget);

    QHBoxLayout* const buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okPushButton);
    buttons->addWidget(m_cancelPushButton);

    // The layout is installed on the dialog, so the controls and group box created without a
    // parent become its children.
    QVBoxLayout* const layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(widths);
    layout->addLayout(buttons);
}

// Works from the difference between list and count, so the remaining columns keep their edited
// widths. Going from 1 to 4 adds three items of 100; going back to 2 drops the last two.
void InsertTableDialog::columnsSpinBoxValueChanged(int value)
{
    while (m_columnsListWidget->count() > value) {
        // takeItem() hands the item over to the caller, so it has to be deleted here.
        delete m_columnsListWidget->takeItem(m_columnsListWidget->count() - 1);
    }
    while (m_columnsListWidget->count() < value) {
        appendColumn();
    }
}

void InsertTableDialog::appendColumn()
{
    // Passing the list to the constructor appends the item and gives the list ownership of it.
    QListWidgetItem* const item = new QListWidgetItem(DefaultColumnWidth, m_columnsListWidget);
    // List items are not editable by default; without this flag the width delegate would never
    // open an editor.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
}

#include "inserttabledialog.moc"
