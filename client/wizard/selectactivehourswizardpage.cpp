/*
 * Lets the user restrict a key to a daily period and shows that period on the clocks of other
 * regions. The constructor builds the widgets, lays them out, fills the table and the combo boxes,
 * and connects the signals last, so that filling them runs no slot. A change of time or region
 * then goes through updateTable, which rewrites the hours in the source model and reports
 * completeness. The filter slots touch only the proxy model between that source and the view, so
 * hidden rows are kept up to date too.
 */
#include "wizard/selectactivehourswizardpage.h"

#include "core/lib/time.h"
#include "core/lib/timezone.h"
#include "core/lib/timezonedatabase.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <set>
#include <string>
#include <vector>

namespace {

// The numbers index the source model, the proxy's filter key and the view's header alike.
// RegionRow and the header labels list their entries in this order, so a new column has to be
// added in all three places, before ColumnCount.
enum Column
{
    RegionColumn = 0,
    StandardAbbreviationColumn = 1,
    DaylightSavingAbbreviationColumn = 2,
    ActiveHoursColumn = 3,
    DurationColumn = 4,
    ColumnCount = 5
};

// Asks the shared database on each call. The list can be empty, and callers then leave the table
// hidden or its hours unwritten.
std::vector<std::string> Regions()
{
    return TheTimeZoneDatabase::instance()->getTimeZoneDatabase().region_list();
}

QString FromStd(std::string const& text)
{
    return QString::fromStdString(text);
}

// A cell of the reference table: shown, never selected nor edited.
QStandardItem* Cell(QString const& text)
{
    QStandardItem* const item = new QStandardItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

// Builds a complete row of five cells. The last two start blank but must exist, because
// updateActiveHoursTable writes through model.item() without testing for null.
QList<QStandardItem*> RegionRow(std::string const& region)
{
    const TimeZone zone(region);
    QStandardItem* const regionItem = Cell(FromStd(region));
    // updateActiveHoursTable rebuilds the row's time zone from this value, so the region's name is
    // kept apart from the text on show.
    regionItem->setData(FromStd(region), Qt::UserRole);
    QStandardItem* const daylightSavingItem = Cell(FromStd(zone.getTimeZoneDaylightSavingTimeAbbrev()));
    daylightSavingItem->setToolTip(zone.hasDaylightSavingTime() ? FromStd(zone.getDaylightSavingTimePeriod())
                                                                : SelectActiveHoursWizardPage::tr("DSTNotObserved"));
    return {regionItem, Cell(FromStd(zone.getTimeZoneStandardAbbrev())), daylightSavingItem, Cell(QString()),
            Cell(QString())};
}

Time TimeIn(QTime const& time, TimeZone const& zone)
{
    return Time(time.hour(), time.minute(), time.second(), zone);
}

// Shows the period from..to of the region's clock on the clock of every
// region of the table, and its length.
void updateActiveHoursTable(
    QStandardItemModel& model, QTableView& view, QTime const& from, QTime const& to, QString const& region)
{
    // Without a region there is no clock to start from, so the hours already in the cells stay as
    // they are.
    if (Regions().empty() || region.isEmpty()) {
        view.resizeColumnsToContents();
        return;
    }
    const TimeZone zone(region.toStdString());
    // Both ends are fixed on the chosen region's clock once, then converted for each row. For
    // example, 08:00 to 17:00 in Paris reads as 07:00 to 16:00 in London.
    const Time fromTime = TimeIn(from, zone);
    const Time toTime = TimeIn(to, zone);
    // Computed once for the whole table, since moving the period to another clock does not change
    // its length.
    const QString duration = FromStd(toTime - fromTime);
    {
        // One change for the whole table rather than one per cell, each of
        // which the filter and the view would follow on its own.
        const QSignalBlocker blocker(model);
        // Rows are counted in the source model, so neither the sort order nor the filter affects
        // which region receives which hours.
        for (int row = 0; row < model.rowCount(); ++row) {
            const TimeZone rowZone(model.item(row, RegionColumn)->data(Qt::UserRole).toString().toStdString());
            model.item(row, ActiveHoursColumn)
                ->setText(QString("%1 - %2").arg(FromStd(fromTime.getLocalTime(rowZone)),
                                                 FromStd(toTime.getLocalTime(rowZone))));
            model.item(row, DurationColumn)->setText(duration);
        }
    }
    // The blocker has gone out of scope here, so this signal gets through. It spans both rewritten
    // columns from the first row to the last; an empty table has no last row to name and is
    // skipped.
    if (model.rowCount() > 0) {
        emit model.dataChanged(model.index(0, ActiveHoursColumn), model.index(model.rowCount() - 1, DurationColumn),
                               {Qt::DisplayRole});
    }
    // Only these columns changed: measuring every row of the others again
    // would cost as much for nothing.
    view.resizeColumnToContents(ActiveHoursColumn);
    view.resizeColumnToContents(DurationColumn);
}

// The line has no parent yet; it gets one when the page's layout is installed.
QLabel* HorizontalLine()
{
    QLabel* const line = new QLabel;
    line->setFrameStyle(QFrame::HLine | QFrame::Raised);
    return line;
}

} // namespace

SelectActiveHoursWizardPage::SelectActiveHoursWizardPage(QWidget* parent)
    : QWizardPage(parent)
    , m_unrestrictedRadioButton(new QRadioButton(QWizardPage::tr("UnrestrictedHours")))
    , m_restrictedRadioButton(new QRadioButton(QWizardPage::tr("RestrictedHours")))
    , m_fromLabel(new QLabel)
    , m_fromTimeEdit(new QTimeEdit)
    , m_toLabel(new QLabel)
    , m_toTimeEdit(new QTimeEdit)
    , m_regionLabel(new QLabel)
    , m_regionComboBox(new QComboBox)
    , m_line1(HorizontalLine())
    , m_line2(HorizontalLine())
    , m_filterGroupBox(new QGroupBox(tr("TableFilterGroupBoxTitle")))
    , m_continentRadioButton(new QRadioButton(tr("FilterTableByContinent")))
    , m_continentComboBox(new QComboBox)
    , m_timezoneRadioButton(new QRadioButton(tr("FilterTableByTimezone")))
    , m_timezoneComboBox(new QComboBox)
    , m_tableView(new QTableView)
    , m_model(new QStandardItemModel(0, ColumnCount, this))
    , m_proxyModel(new QSortFilterProxyModel(this))
{
    setTitle(QWizardPage::tr("SelectActiveHoursWizardPageTitle"));
    setSubTitle(QWizardPage::tr("SelectActiveHoursWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(":icons/32x32/clock.png"));
    initializeWidgets();
    initializeLayout();
    initializeTable();
    fillComboBoxes();
    // The signals are not connected yet, so the default period has to be written into the table by
    // hand.
    updateActiveHoursTable(*m_model, *m_tableView, m_fromTimeEdit->time(), m_toTimeEdit->time(),
                           m_regionComboBox->currentText());
    connectWidgets();
    // The page starts with unrestricted hours, which need neither group. toggleRestrictedHours
    // shows them again.
    for (QWidget* const widget : timeWidgets() + tableWidgets()) {
        widget->hide();
    }
}

void SelectActiveHoursWizardPage::initializeWidgets()
{
    m_unrestrictedRadioButton->setChecked(true);
    // One field is enough for the pair: the two buttons exclude each other, so false means
    // unrestricted hours.
    registerField("restrictedHours", m_restrictedRadioButton);
    m_fromLabel->setText(QWizardPage::tr("From"));
    m_fromLabel->setBuddy(m_fromTimeEdit);
    m_toLabel->setText(QWizardPage::tr("To"));
    m_toLabel->setBuddy(m_toTimeEdit);
    m_regionLabel->setText(QWizardPage::tr("Region"));
    m_regionLabel->setBuddy(m_regionComboBox);
    for (QLabel* const label : {m_fromLabel, m_toLabel, m_regionLabel}) {
        label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    }
    m_fromTimeEdit->setTime(QTime(8, 0, 0));
    m_toTimeEdit->setTime(QTime(17, 0, 0));
    registerField("fromTime", m_fromTimeEdit);
    registerField("toTime", m_toTimeEdit);
    // The property is named because a combo box registers its current index by default, while the
    // field has to carry the region's name.
    registerField("region", m_regionComboBox, "currentText");
}

// The widgets were created without parents, and the layouts give them one. The continent and
// timezone buttons become children of the group box, so they exclude each other without disturbing
// the unrestricted and restricted pair, which belongs to the page.
void SelectActiveHoursWizardPage::initializeLayout()
{
    QHBoxLayout* const timesRow = new QHBoxLayout;
    for (QWidget* const widget : {static_cast<QWidget*>(m_fromLabel), static_cast<QWidget*>(m_fromTimeEdit),
                                  static_cast<QWidget*>(m_toLabel), static_cast<QWidget*>(m_toTimeEdit),
                                  static_cast<QWidget*>(m_regionLabel), static_cast<QWidget*>(m_regionComboBox)}) {
        timesRow->addWidget(widget);
    }
    timesRow->addStretch();

    m_filterGroupBox->setFlat(false);
    m_filterGroupBox->setCheckable(true);
    // While the box is unchecked Qt disables its contents, so a filter can be chosen only after
    // the box is ticked.
    m_filterGroupBox->setChecked(false);
    QHBoxLayout* const filterRow = new QHBoxLayout(m_filterGroupBox);
    filterRow->addWidget(m_continentRadioButton);
    filterRow->addWidget(m_continentComboBox);
    filterRow->addWidget(m_timezoneRadioButton);
    filterRow->addWidget(m_timezoneComboBox);
    filterRow->addStretch();

    QVBoxLayout* const layout = new QVBoxLayout;
    layout->addWidget(m_unrestrictedRadioButton);
    layout->addWidget(m_restrictedRadioButton);
    layout->addWidget(m_line1);
    layout->addLayout(timesRow);
    layout->addWidget(m_line2);
    layout->addWidget(m_filterGroupBox);
    layout->addWidget(m_tableView);
    setLayout(layout);
}

void SelectActiveHoursWizardPage::initializeTable()
{
    // The view sees only the proxy. Sorting and filtering therefore never reorder or remove rows
    // of the source model.
    m_proxyModel->setSourceModel(m_model);
    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableView->verticalHeader()->hide();
    m_tableView->setModel(m_proxyModel);
    // The regions first appear in the table's order, A to Z.
    m_tableView->horizontalHeader()->setSortIndicator(RegionColumn, Qt::AscendingOrder);
    m_tableView->setSortingEnabled(true);
    m_model->setHorizontalHeaderLabels({QObject::tr("Region"), QObject::tr("STZ"), QObject::tr("DTZ"),
                                        QObject::tr("ActiveHours"), QObject::tr("Duration")});
    for (std::string const& region : Regions()) {
        m_model->appendRow(RegionRow(region));
    }
    // These columns never change; the hours columns follow every update.
    for (int const column : {RegionColumn, StandardAbbreviationColumn, DaylightSavingAbbreviationColumn}) {
        m_tableView->resizeColumnToContents(column);
    }
}

// Derives all three lists from one pass over the regions. "Europe/London" followed by
// "Europe/Paris" adds two regions but one continent, "Europe", the part before the first slash.
// The set drops repeated abbreviations and sorts the rest.
void SelectActiveHoursWizardPage::fillComboBoxes()
{
    const std::vector<std::string> regions = Regions();
    QStringList regionNames;
    QStringList continents;
    std::set<std::string> abbreviations;
    for (std::string const& region : regions) {
        const QString name = FromStd(region);
        regionNames << name;
        // The regions are ordered, so equal continents follow each other.
        const QString continent = name.section('/', 0, 0);
        if (continents.isEmpty() || continents.last() != continent) {
            continents << continent;
        }
        abbreviations.insert(TimeZone(region).getTimeZoneStandardAbbrev());
    }
    m_regionComboBox->addItems(regionNames);
    // findText gives -1 when the default region is not in the list; the first region is then
    // selected instead. An empty list keeps no selection, which isComplete rejects for restricted
    // hours.
    int const defaultIndex =
        m_regionComboBox->findText(FromStd(TheTimeZoneDatabase::instance()->getDefaultTimeZoneRegion()));
    if (m_regionComboBox->count() > 0) {
        m_regionComboBox->setCurrentIndex(defaultIndex >= 0 ? defaultIndex : 0);
    }
    m_continentComboBox->addItems(continents);
    for (std::string const& abbreviation : abbreviations) {
        m_timezoneComboBox->addItem(FromStd(abbreviation));
    }
}

void SelectActiveHoursWizardPage::connectWidgets()
{
    // A direct connection within one thread, so the proxy has been invalidated by the time the
    // emit returns and the new filter is set.
    connect(this, &SelectActiveHoursWizardPage::invalidateTableFilter, m_proxyModel,
            &QSortFilterProxyModel::invalidate);
    connect(m_restrictedRadioButton, &QRadioButton::toggled, this, &SelectActiveHoursWizardPage::toggleRestrictedHours);
    connect(m_fromTimeEdit, &QTimeEdit::timeChanged, this, &SelectActiveHoursWizardPage::fromTimeChanged);
    connect(m_toTimeEdit, &QTimeEdit::timeChanged, this, &SelectActiveHoursWizardPage::toTimeChanged);
    connect(m_regionComboBox, &QComboBox::currentTextChanged, this, &SelectActiveHoursWizardPage::regionChanged);
    connect(m_filterGroupBox, &QGroupBox::toggled, this, &SelectActiveHoursWizardPage::toggleTableFilter);
    connect(m_continentRadioButton, &QRadioButton::toggled, this,
            &SelectActiveHoursWizardPage::toggleFilterTableByContinent);
    // textActivated is sent only when the user picks an entry, even the current one again, whereas
    // the region's currentTextChanged also follows changes made by code.
    connect(m_continentComboBox, &QComboBox::textActivated, this,
            &SelectActiveHoursWizardPage::filterTableByContinentActivated);
    connect(m_timezoneRadioButton, &QRadioButton::toggled, this,
            &SelectActiveHoursWizardPage::toggleFilterTableByTimezone);
    connect(m_timezoneComboBox, &QComboBox::textActivated, this,
            &SelectActiveHoursWizardPage::filterTableByTimezoneActivated);
}

QList<QWidget*> SelectActiveHoursWizardPage::timeWidgets() const
{
    return {m_fromLabel, m_fromTimeEdit, m_toLabel, m_toTimeEdit, m_regionLabel, m_regionComboBox};
}

// The contents of the group box are listed beside it because the constructor hides each one
// itself, and a widget hidden that way stays hidden when its parent is shown. m_line1 is in
// neither list and so remains visible.
QList<QWidget*> SelectActiveHoursWizardPage::tableWidgets() const
{
    return {m_line2,
            m_filterGroupBox,
            m_continentRadioButton,
            m_continentComboBox,
            m_timezoneRadioButton,
            m_timezoneComboBox,
            m_tableView};
}

// Left empty on purpose of behaviour: the base class would reset the page's fields to their
// initial values when the user goes back, and this override keeps the entries.
void SelectActiveHoursWizardPage::cleanupPage()
{
}

bool SelectActiveHoursWizardPage::isComplete() const
{
    if (!m_restrictedRadioButton->isChecked()) {
        return true;
    }
    const QTime from = m_fromTimeEdit->time();
    const QTime to = m_toTimeEdit->time();
    // The default 08:00 to 17:00 passes, 17:00 to 17:00 does not. A period running past midnight,
    // such as 22:00 to 06:00, is not accepted either.
    return from.isValid() && to.isValid() && from < to && !m_regionComboBox->currentText().isEmpty();
}

void SelectActiveHoursWizardPage::toggleRestrictedHours(bool state)
{
    for (QWidget* const widget : timeWidgets()) {
        widget->setVisible(state);
    }
    // Without regions the table and its filter would be empty, so they stay hidden while the times
    // still appear.
    if (!Regions().empty()) {
        for (QWidget* const widget : tableWidgets()) {
            widget->setVisible(state);
        }
    }
    // The answer of isComplete depends on this button, and the wizard asks again only when told.
    emit completeChanged();
}

// Pushes the end along when the start passes it: with 08:00 to 17:00, a start of 18:00 moves the
// end to 18:00. That setTime runs toTimeChanged, which finds the times equal and moves nothing, so
// the two slots cannot chase each other. The page then stays incomplete until the end is later.
void SelectActiveHoursWizardPage::fromTimeChanged(QTime const& time)
{
    if (m_toTimeEdit->time() < time) {
        m_toTimeEdit->setTime(time);
    }
    updateTable(m_regionComboBox->currentText());
}

// The mirror of fromTimeChanged: an end set before the start pulls the start back to the same
// time.
void SelectActiveHoursWizardPage::toTimeChanged(QTime const& time)
{
    if (time < m_fromTimeEdit->time()) {
        m_fromTimeEdit->setTime(time);
    }
    updateTable(m_regionComboBox->currentText());
}

void SelectActiveHoursWizardPage::regionChanged(QString const& region)
{
    updateTable(region);
}

// The common end of the time and region slots. The region is passed in, so regionChanged can use
// the text its signal delivered.
void SelectActiveHoursWizardPage::updateTable(QString const& region)
{
    updateActiveHoursTable(*m_model, *m_tableView, m_fromTimeEdit->time(), m_toTimeEdit->time(), region);
    emit completeChanged();
}

void SelectActiveHoursWizardPage::showAllRows()
{
    emit invalidateTableFilter();
    m_proxyModel->setFilterKeyColumn(RegionColumn);
    // An empty expression matches every row, which removes the filter.
    m_proxyModel->setFilterRegularExpression(QRegularExpression());
    m_tableView->resizeColumnsToContents();
}

// Unticking the box shows all rows but leaves the radio buttons as they are, so ticking it again
// restores the earlier filter. Before either button was ever chosen, all rows stay visible.
void SelectActiveHoursWizardPage::toggleTableFilter(bool state)
{
    if (state && m_continentRadioButton->isChecked()) {
        filterTableByContinentActivated(m_continentComboBox->currentText());
    } else if (state && m_timezoneRadioButton->isChecked()) {
        filterTableByTimezoneActivated(m_timezoneComboBox->currentText());
    } else {
        showAllRows();
    }
}

void SelectActiveHoursWizardPage::filterTableByContinentActivated(QString const& continent)
{
    // Picking a continent also selects its button. If that changes the button, toggled calls this
    // method once more, where the button is already checked and the recursion ends. Unchecking the
    // other button runs showAllRows, so the filter has to be set after this line.
    m_continentRadioButton->setChecked(true);
    emit invalidateTableFilter();
    m_proxyModel->setFilterKeyColumn(RegionColumn);
    // The anchor ties the match to the start of the region's name: "Europe" keeps "Europe/Paris"
    // and hides "Asia/Tokyo". Escaping makes punctuation count literally.
    m_proxyModel->setFilterRegularExpression(QRegularExpression("^" + QRegularExpression::escape(continent)));
    m_tableView->resizeColumnsToContents();
}

// Works like the continent filter, with the same single re-entry through toggled, but compares the
// standard abbreviation and not the daylight-saving one.
void SelectActiveHoursWizardPage::filterTableByTimezoneActivated(QString const& abbreviation)
{
    m_timezoneRadioButton->setChecked(true);
    emit invalidateTableFilter();
    m_proxyModel->setFilterKeyColumn(StandardAbbreviationColumn);
    // An abbreviation such as "+03" would be an invalid expression without the escaping.
    m_proxyModel->setFilterRegularExpression(QRegularExpression(QRegularExpression::escape(abbreviation)));
    m_tableView->resizeColumnsToContents();
}

// Switching to the other button first clears the filter here, then the other button's slot sets
// its own.
void SelectActiveHoursWizardPage::toggleFilterTableByContinent(bool state)
{
    if (state) {
        filterTableByContinentActivated(m_continentComboBox->currentText());
    } else {
        showAllRows();
    }
}

void SelectActiveHoursWizardPage::toggleFilterTableByTimezone(bool state)
{
    if (state) {
        filterTableByTimezoneActivated(m_timezoneComboBox->currentText());
    } else {
        showAllRows();
    }
}
