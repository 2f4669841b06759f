/*
 * Checks that the network settings dialog turns stored values into valid ones and hands the user's
 * entries back. Each test calls initialize() with a server name, a port and a region, then reads
 * the getters, in some cases after working the widgets directly. The expected regions depend on
 * the zone table that initTestCase() loads before any dialog is built.
 */
#include "core/lib/timezonedatabase.h"
#include "gui/dialog/networksettingsdialog.h"
#include "resources/translations/translations.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTranslator>
#include <QtTest>

namespace {

// Must list the regions of the test zone file in the order the dialog shows them. The first entry
// is also the expected fallback for an unknown region.
const QStringList Regions{"Africa/Abidjan", "America/New_York", "Europe/Berlin", "Pacific/Yap"};

} // namespace

class TestNetworkSettingsDialog : public QObject
{
    Q_OBJECT

private:
    QTranslator m_translator;

private slots:
    void initTestCase()
    {
        QVERIFY(translations::Install(m_translator));
        TheTimeZoneDatabase::instance()->loadFromFile(QUORVANE_TEST_ZONES);
    }

    void firstRunShowsTheDefaults()
    {
        NetworkSettingsDialog dialog(nullptr);
        // What the console passes when nothing is stored yet.
        dialog.initialize(QString(), 0, "America/New_York");

        QCOMPARE(dialog.getServerName(), QString());
        // A stored port of 0 lies below the valid range and is replaced by 1024.
        QCOMPARE(dialog.getServerPort(), 1024);
        QCOMPARE(dialog.getDefaultTimeZone(), QString("America/New_York"));
        QCOMPARE(dialog.windowTitle(), QString("Network Settings"));
    }

    void listsEveryRegionOfTheZoneTableInOrder()
    {
        NetworkSettingsDialog dialog(nullptr);
        dialog.initialize("vesk.example.org", 5000, "Europe/Berlin");

        QComboBox const* const zones = dialog.findChild<QComboBox*>();
        QStringList listed;
        for (int i = 0; i < zones->count(); ++i) {
            listed << zones->itemText(i);
        }
        // Compares the whole list, so a missing, extra or misplaced region fails.
        QCOMPARE(listed, Regions);
        QCOMPARE(dialog.getDefaultTimeZone(), QString("Europe/Berlin"));
        QCOMPARE(dialog.getServerName(), QString("vesk.example.org"));
    }

    void anUnknownRegionSelectsTheFirst()
    {
        NetworkSettingsDialog dialog(nullptr);
        dialog.initialize("vesk.example.org", 5000, "Mars/Olympus_Mons");
        // "Mars/Olympus_Mons" is not in the table, so the selection falls to the first entry,
        // "Africa/Abidjan", and the getter still returns a usable region.
        QCOMPARE(dialog.getDefaultTimeZone(), Regions.first());
    }

    void showsOnlyValidPorts_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown");

        QTest::newRow("none stored") << 0 << 1024;
        QTest::newRow("negative") << -1 << 1024;
        QTest::newRow("privileged") << 1023 << 1024;
        QTest::newRow("lowest") << 1024 << 1024;
        QTest::newRow("ordinary") << 5000 << 5000;
        QTest::newRow("highest") << 65535 << 65535;
        // A stored port beyond the range goes to 1024 and not to the nearest limit: 65536 gives
        // 1024, although 65535 is valid.
        QTest::newRow("beyond") << 65536 << 1024;
    }

    void showsOnlyValidPorts()
    {
        QFETCH(int, stored);
        QFETCH(int, shown);

        NetworkSettingsDialog dialog(nullptr);
        dialog.initialize("vesk.example.org", stored, "America/New_York");
        QCOMPARE(dialog.getServerPort(), shown);
    }

    // Unlike a stored value, one set in the field is held at the nearer limit: 80 becomes 1024 and
    // 70000 becomes 65535. Stepping past either end changes nothing.
    void portFieldStaysWithinTheRange()
    {
        NetworkSettingsDialog dialog(nullptr);
        dialog.initialize("vesk.example.org", 1024, "America/New_York");
        QSpinBox* const port = dialog.findChild<QSpinBox*>();

        port->stepDown();
        QCOMPARE(dialog.getServerPort(), 1024);
        port->setValue(80);
        QCOMPARE(dialog.getServerPort(), 1024);
        port->setValue(70000);
        QCOMPARE(dialog.getServerPort(), 65535);
        port->stepUp();
        QCOMPARE(dialog.getServerPort(), 65535);
    }

    void serverNameLosesSurroundingBlanks()
    {
        NetworkSettingsDialog dialog(nullptr);
        dialog.initialize(QString(), 0, "America/New_York");
        // A spin box contains a line edit of its own, so this relies on findChild() giving the
        // server name field first.
        QLineEdit* const name = dialog.findChild<QLineEdit*>();
        QTest::keyClicks(name, "  vesk.example.org \t");
        QCOMPARE(dialog.getServerName(), QString("vesk.example.org"));
    }

    void buttonsAcceptAndReject_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");

        QTest::newRow("OK") << "OK" << int(QDialog::Accepted);
        QTest::newRow("Cancel") << "Cancel" << int(QDialog::Rejected);
    }

    void buttonsAcceptAndReject()
    {
        QFETCH(QString, button);
        QFETCH(int, result);

        NetworkSettingsDialog dialog(nullptr);
        dialog.initialize(QString(), 0, "America/New_York");
        // The dialog is shown so that the visibility check at the end proves the click closed it.
        dialog.show();
        QPushButton* clicked = nullptr;
        for (QPushButton* const candidate : dialog.findChildren<QPushButton*>()) {
            if (candidate->text() == button) {
                clicked = candidate;
            }
        }
        QVERIFY(clicked);
        // -1 differs from both expected results. Without it the Cancel case would pass even if the
        // click did nothing, since a new dialog's result equals Rejected.
        dialog.setResult(-1);
        QTest::mouseClick(clicked, Qt::LeftButton);
        QCOMPARE(dialog.result(), result);
        QVERIFY(!dialog.isVisible());
    }
};

QTEST_MAIN(TestNetworkSettingsDialog)
#include "tst_networksettingsdialog.moc"
