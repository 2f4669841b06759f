#ifndef QUORVANE_GUI_SEARCH_ABSTRACTSEARCHDIALOG_H
#define QUORVANE_GUI_SEARCH_ABSTRACTSEARCHDIALOG_H

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>

// The frame of every search: the choice between all and any of the
// criteria, the criteria table T, the result table and the buttons Open,
// Search, Reset and Close, connected here. The concrete dialogs run the
// search.
template <typename T>
class AbstractSearchDialog : public QDialog
{
public:
    explicit AbstractSearchDialog(QWidget* parent);

    // Open is enabled exactly while the result table has a selection.
    void itemSelectionChanged();
    // One fresh criterion row and no results; the all/any choice stays.
    void reset();
    virtual void search() = 0;

protected:
    static QString translate(char const* key) { return QApplication::translate("QDialog", key); }

    bool allOfTheFollowing() const { return m_allOfTheFollowing->isChecked(); }
    QTableWidget* resultTable() const { return m_resultTable; }
    T* searchTable() const { return m_searchTable; }
    QHBoxLayout* choiceLayout() const { return m_choiceLayout; }
    QPushButton* button(QDialogButtonBox::StandardButton which) const { return m_buttonBox->button(which); }

    void setResultColumns(QStringList const& headers);

    // Takes the focus away from the criterion editors first, so that a text
    // still being typed reaches the criteria model before it is read.
    void focusResults() { m_resultTable->setFocus(Qt::OtherFocusReason); }
    void resizeResults();
    // A search that failed leaves no rows that could pass for its result,
    // and says so.
    void failSearch(char const* warningKey);

private:
    QRadioButton* m_allOfTheFollowing;
    QRadioButton* m_anyOfTheFollowing;
    QTableWidget* m_resultTable;
    QDialogButtonBox* m_buttonBox;
    T* m_searchTable;
    QHBoxLayout* m_choiceLayout;
};

template <typename T>
AbstractSearchDialog<T>::AbstractSearchDialog(QWidget* parent)
    : QDialog(parent)
    , m_allOfTheFollowing(new QRadioButton(translate("AllOfTheFollowing")))
    , m_anyOfTheFollowing(new QRadioButton(translate("AnyOfTheFollowing")))
    , m_resultTable(new QTableWidget(this))
    // In the dialog's tree from the start, so that the focus given to Search
    // below is the dialog's when it opens.
    , m_buttonBox(new QDialogButtonBox(
          QDialogButtonBox::Ok | QDialogButtonBox::Close | QDialogButtonBox::Apply | QDialogButtonBox::Reset, this))
    , m_searchTable(new T(this))
    , m_choiceLayout(new QHBoxLayout)
{
    m_allOfTheFollowing->setChecked(true);

    button(QDialogButtonBox::Apply)->setText(translate("Search"));
    button(QDialogButtonBox::Ok)->setText(translate("Open"));
    button(QDialogButtonBox::Ok)->setEnabled(false);
    button(QDialogButtonBox::Apply)->setFocus();

    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &AbstractSearchDialog::search);
    connect(button(QDialogButtonBox::Reset), &QPushButton::clicked, this, &AbstractSearchDialog::reset);
    connect(m_resultTable, &QTableWidget::itemSelectionChanged, this, &AbstractSearchDialog::itemSelectionChanged);

    m_resultTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_resultTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_resultTable->setSelectionMode(QAbstractItemView::MultiSelection);
    m_resultTable->setSortingEnabled(true);

    setMinimumWidth(640);
    setMinimumHeight(480);

    m_choiceLayout->addWidget(m_allOfTheFollowing);
    m_choiceLayout->addWidget(m_anyOfTheFollowing);
    m_choiceLayout->addStretch();
    auto* const searchFor = new QGroupBox(translate("SearchFor"));
    searchFor->setLayout(m_choiceLayout);

    auto* const layout = new QVBoxLayout;
    layout->addWidget(searchFor);
    layout->addWidget(m_searchTable);
    layout->addWidget(m_resultTable);
    layout->addWidget(m_buttonBox);
    setLayout(layout);
}

template <typename T>
void AbstractSearchDialog<T>::itemSelectionChanged()
{
    button(QDialogButtonBox::Ok)->setEnabled(!m_resultTable->selectedItems().isEmpty());
}

template <typename T>
void AbstractSearchDialog<T>::reset()
{
    QStandardItemModel* const criteria = m_searchTable->getStandardItemModel();
    criteria->removeRows(0, criteria->rowCount());
    criteria->insertRow(0);
    m_resultTable->model()->removeRows(0, m_resultTable->rowCount());
}

template <typename T>
void AbstractSearchDialog<T>::setResultColumns(QStringList const& headers)
{
    m_resultTable->setColumnCount(headers.size());
    m_resultTable->setHorizontalHeaderLabels(headers);
    m_resultTable->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
}

template <typename T>
void AbstractSearchDialog<T>::resizeResults()
{
    if (m_resultTable->rowCount() > 0) {
        m_resultTable->resizeColumnsToContents();
    }
}

template <typename T>
void AbstractSearchDialog<T>::failSearch(char const* warningKey)
{
    m_resultTable->setRowCount(0);
    QMessageBox::warning(this, translate("SearchFailedTitle"), translate(warningKey));
}

#endif
