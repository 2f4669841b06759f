#ifndef QUORVANE_GUI_DIALOG_INSERTTABLEDIALOG_H
#define QUORVANE_GUI_DIALOG_INSERTTABLEDIALOG_H

#include <QDialog>

class QComboBox;
class QListWidget;
class QPushButton;
class QSpinBox;

// Describes a table before the editor inserts it: alignment, cell padding
// and spacing, rows, columns and the width of every column in pixels. The
// editor runs it modally and, when it is accepted, reads the widgets through
// the accessors. The width list always holds one item per column; a width
// is edited in place with a spin box of 20 to 1000 pixels.
class InsertTableDialog : public QDialog
{
    Q_OBJECT

public:
    explicit InsertTableDialog(QWidget* parent);

    // Index 0 left, 1 right, 2 centred, 3 justified.
    QComboBox* getAlignmentComboBox() const;
    QSpinBox* getCellPaddingSpinBox() const;
    QSpinBox* getCellSpacingSpinBox() const;
    QSpinBox* getRowsSpinBox() const;
    QSpinBox* getColumnsSpinBox() const;
    // One item per column in column order, its text the width in pixels.
    QListWidget* getColumnsListWidget() const;

private slots:
    void columnsSpinBoxValueChanged(int value);

private:
    void initializeWidgets();
    void initializeLayout();
    void appendColumn();

    QComboBox* const m_alignmentComboBox;
    QSpinBox* const m_cellPaddingSpinBox;
    QSpinBox* const m_cellSpacingSpinBox;
    QSpinBox* const m_rowsSpinBox;
    QSpinBox* const m_columnsSpinBox;
    QListWidget* const m_columnsListWidget;
    QPushButton* const m_okPushButton;
    QPushButton* const m_cancelPushButton;
};

#endif
