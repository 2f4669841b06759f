#ifndef QUORVANE_GUI_SEARCH_SEARCHTABLEVIEW_H
#define QUORVANE_GUI_SEARCH_SEARCHTABLEVIEW_H

#include <QStandardItemModel>
#include <QTableView>

// The one-column table of search criteria, one criterion per row, each row
// showing its editor at all times. A click on the "+" header appends a row,
// a click on the "-" header of a row removes it.
class SearchTableView : public QTableView
{
    Q_OBJECT

public:
    explicit SearchTableView(QWidget* parent);
    ~SearchTableView() override;

    // The criteria model; never null, the same for the life of the view.
    QStandardItemModel* getStandardItemModel() const;

protected slots:
    void addRow(int logicalIndex);
    void deleteRow(int logicalIndex);

protected:
    // Every inserted row, whoever inserts it, gets its header and its editor.
    void rowsInserted(QModelIndex const& parent, int start, int end) override;

private:
    QStandardItemModel m_model;
};

class DocumentSearchTableView : public SearchTableView
{
    Q_OBJECT

public:
    explicit DocumentSearchTableView(QWidget* parent);
};

class MessageSearchTableView : public SearchTableView
{
    Q_OBJECT

public:
    explicit MessageSearchTableView(QWidget* parent);
};

#endif
