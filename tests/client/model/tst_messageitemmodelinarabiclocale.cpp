#include "model/messageitemmodel.h"
#include "model/treeitem.h"

#include "core/proxy/messagereader.h"
#include "gui/lib/itemdata.h"
#include "resources/translations/translations.h"

#include <QTranslator>
#include <QtTest>

// Runs under LC_ALL=ar_EG.UTF-8 and UTC (see CMakeLists.txt) with the default
// locale left as the program leaves it, the system's, which writes
// Arabic-Indic digits: the Modified cell must still tell the server's null
// date, which it writes in ASCII digits, from a date it shows.
class TestMessageItemModelInArabicLocale : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void theDefaultLocaleWritesOtherDigits();
    void modifiedCell_data();
    void modifiedCell();

private:
    QTranslator m_translator;
};

void TestMessageItemModelInArabicLocale::initTestCase()
{
    QVERIFY(translations::Install(m_translator));
    RegisterRecordTypes();
}

void TestMessageItemModelInArabicLocale::theDefaultLocaleWritesOtherDigits()
{
    // Without this the rows below would pass whatever locale the check used.
    QCOMPARE(QLocale().name(), QStringLiteral("ar_EG"));
    QCOMPARE(QLocale().toString(QDate(1753, 1, 1), QStringLiteral("yyyy")),
             QString::fromUtf8("\u0661\u0667\u0665\u0663"));
}

void TestMessageItemModelInArabicLocale::modifiedCell_data()
{
    QTest::addColumn<QString>("modificationDate");
    QTest::addColumn<QString>("shown");

    QTest::newRow("null date") << "1753-01-01 00:00:00.000000000000" << QString();
    QTest::newRow("a date, in the locale's digits")
        << "2021-06-07 08:09:10.000000000000"
        << QString::fromUtf8(
               "\u0662\u0660\u0662\u0661-\u0660\u0666-\u0660\u0667 \u0660\u0668:\u0660\u0669:\u0661\u0660");
    QTest::newRow("the day after the null date")
        << "1753-01-02 00:00:00.000000000000"
        << QString::fromUtf8(
               "\u0661\u0667\u0665\u0663-\u0660\u0661-\u0660\u0662 \u0660\u0660:\u0660\u0660:\u0660\u0660");
}

void TestMessageItemModelInArabicLocale::modifiedCell()
{
    QFETCH(QString, modificationDate);
    QFETCH(QString, shown);

    vesk::Message message;
    message.set_message_id(1);
    message.set_message_user_id(7);
    message.set_message_creation_date("2020-01-01 23:30:00.000000000000");
    message.set_message_modification_date(modificationDate.toStdString());

    MessageItemModel model(nullptr);
    QVERIFY(model.insertRows(0, 1));
    MessageItemModel::InitializeTreeItemFromMessage(*model.invisibleRootItem()->getChild(0), message,
                                                    MessageItemModel::RowTexts(), &model.sharedPermissionRows());
    QCOMPARE(model.index(0, MessageItemModel::ModifiedColumn).data().toString(), shown);
}

QTEST_MAIN(TestMessageItemModelInArabicLocale)

#include "tst_messageitemmodelinarabiclocale.moc"
