#ifndef QUORVANE_CLIENT_WIZARD_SELECTACTIVEHOURSWIZARDPAGE_H
#define QUORVANE_CLIENT_WIZARD_SELECTACTIVEHOURSWIZARDPAGE_H

#include <QWizardPage>

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;
class QTime;
class QTimeEdit;

// Whether a new key is active all day or only between two times of day in
// a region of the time-zone table. Fields: "restrictedHours" (bool),
// "fromTime" and "toTime" (QDateTime, the time edits' default property:
// read their time of day with toTime()) and "region" (QString). While the
// hours are restricted the page shows the times, the region and a table of
// every region with its abbreviations and the chosen period on its clock,
// filtered by continent or abbreviation.
class SelectActiveHoursWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit SelectActiveHoursWizardPage(QWidget* parent);

    void cleanupPage() override;
    // Restricted hours must begin strictly before they end and name a
    // region; equal times would otherwise make an all-day key out of a
    // restricted choice.
    bool isComplete() const override;

signals:
    void invalidateTableFilter();

private slots:
    void toggleRestrictedHours(bool state);
    void fromTimeChanged(QTime const& time);
    void toTimeChanged(QTime const& time);
    void regionChanged(QString const& region);
    void toggleTableFilter(bool state);
    void toggleFilterTableByContinent(bool state);
    void filterTableByContinentActivated(QString const& continent);
    void toggleFilterTableByTimezone(bool state);
    void filterTableByTimezoneActivated(QString const& abbreviation);

private:
    void initializeWidgets();
    void initializeLayout();
    void initializeTable();
    void fillComboBoxes();
    void connectWidgets();
    void updateTable(QString const& region);
    void showAllRows();
    QList<QWidget*> timeWidgets() const;
    QList<QWidget*> tableWidgets() const;

    QRadioButton* const m_unrestrictedRadioButton;
    QRadioButton* const m_restrictedRadioButton;
    QLabel* const m_fromLabel;
    QTimeEdit* const m_fromTimeEdit;
    QLabel* const m_toLabel;
    QTimeEdit* const m_toTimeEdit;
    QLabel* const m_regionLabel;
    QComboBox* const m_regionComboBox;
    QLabel* const m_line1;
    QLabel* const m_line2;
    QGroupBox* const m_filterGroupBox;
    QRadioButton* const m_continentRadioButton;
    QComboBox* const m_continentComboBox;
    QRadioButton* const m_timezoneRadioButton;
    QComboBox* const m_timezoneComboBox;
    QTableView* const m_tableView;
    QStandardItemModel* const m_model;
    QSortFilterProxyModel* const m_proxyModel;
};

#endif
