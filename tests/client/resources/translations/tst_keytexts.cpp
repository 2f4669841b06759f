#include "core/proxy/documentkeyvalidator.h"
#include "core/proxy/keyclock.h"
#include "resources/translations/translations.h"

#include <QTranslator>
#include <QtTest>

#include <boost/date_time/local_time/tz_database.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <cstdlib>
#include <ctime>

// The texts of a key refusal (box title and reason) and of the permission
// rows come from the program's English translation; a key missing from it
// would show the bare key, a mistyped text would show the typo. These tests
// read them through the compiled-in translation exactly as the program does.
namespace {

// Wednesday 15 July 2026, noon, judged with the computer's clock on UTC.
char const* const Now = "2026-07-15 12:00:00";
constexpr std::uint32_t Active = 0x1;
constexpr std::uint32_t EveryMonth = 0x01FFE;
constexpr std::uint32_t EveryDay = 0xFE000;
constexpr std::uint32_t July = 1u << 7;
constexpr std::uint32_t Wednesday = 1u << 16;
char const* const NeverExpires = "9999-12-31 00:00:00.000000000000";

struct Descriptor
{
    std::uint32_t active;
    std::uint32_t permissions;
    char const* activeFrom;
    char const* activeTo;
    char const* expirationDate;
};

} // namespace

Q_DECLARE_METATYPE(Descriptor)

class TestKeyTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void refusalOfOneCondition_data();
    void refusalOfOneCondition();
    void labels_data();
    void labels();

private:
    QTranslator m_translator;
};

void TestKeyTexts::initTestCase()
{
    QVERIFY(translations::Install(m_translator));
    qputenv("TZ", "UTC0");
    tzset();
    KeyClock::setUniversalTime(boost::posix_time::time_from_string(Now));
}

void TestKeyTexts::cleanupTestCase()
{
    KeyClock::useSystemClock();
}

void TestKeyTexts::refusalOfOneCondition_data()
{
    QTest::addColumn<Descriptor>("descriptor");
    QTest::addColumn<unsigned>("condition");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QString>("text");

    const std::uint32_t always = Active | EveryMonth | EveryDay;
    QTest::newRow("not active") << Descriptor{EveryMonth | EveryDay, 0x1, "00:00:00", "00:00:00", NeverExpires}
                                << unsigned(NotActive) << QByteArray("ConditionKeyNotActive")
                                << "The key is not active.";
    QTest::newRow("not in July") << Descriptor{always & ~July, 0x1, "00:00:00", "00:00:00", NeverExpires}
                                 << unsigned(NotActiveMonth) << QByteArray("ConditionKeyNotActiveMonth")
                                 << "The key is not active during this month.";
    QTest::newRow("not on Wednesday") << Descriptor{always & ~Wednesday, 0x1, "00:00:00", "00:00:00", NeverExpires}
                                      << unsigned(NotActiveDay) << QByteArray("ConditionKeyNotActiveDay")
                                      << "The key is not active today.";
    QTest::newRow("outside its hours") << Descriptor{always, 0x1, "08:00:00", "11:59:59", NeverExpires}
                                       << unsigned(NotActiveNow) << QByteArray("ConditionKeyNotActiveNow")
                                       << "The key is not active at this time.";
    QTest::newRow("expires today") << Descriptor{always, 0x1, "00:00:00", "00:00:00",
                                                 "2026-07-15 00:00:00.000000000000"}
                                   << unsigned(HasExpiredDate) << QByteArray("ConditionKeyHasExpiredDate")
                                   << "The expiration date of the key is invalid.";
    QTest::newRow("viewing not granted") << Descriptor{always, 0xFFE, "00:00:00", "00:00:00", NeverExpires}
                                         << unsigned(ViewPermissionDenied)
                                         << QByteArray("ConditionKeyViewPermissionDenied")
                                         << "The view pemission of the key has been disabled.";
}

void TestKeyTexts::refusalOfOneCondition()
{
    QFETCH(Descriptor, descriptor);
    QFETCH(unsigned, condition);
    QFETCH(QByteArray, key);
    QFETCH(QString, text);

    DocumentKey documentKey;
    SecurityDescriptor& security = *documentKey.mutable_document_key_security_descriptor();
    security.set_active(descriptor.active);
    security.set_permissions(descriptor.permissions);
    security.set_active_from(descriptor.activeFrom);
    security.set_active_to(descriptor.activeTo);
    // A region the (empty) zone table does not hold: the hours are read on UTC.
    security.set_active_region("Etc/Unlisted");
    security.set_expiration_date(descriptor.expirationDate);

    const boost::local_time::tz_database noZones;
    QCOMPARE(DocumentKeyValidator(documentKey, noZones).conditions(), condition);
    QCOMPARE(QObject::tr(key.constData()), text);
}

void TestKeyTexts::labels_data()
{
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QString>("text");

    const struct
    {
        char const* context;
        char const* key;
        char const* text;
    } labels[] = {
        {"QObject", "AccessDenied", "Access Denied"},
        {"QObject", "PermissionViewDocumentContents", "Allow the contents of the document to be viewed"},
        {"QObject", "PermissionUpdateDocument", "Allow the contents of the document to be updated"},
        {"QObject", "PermissionSearchDocumentContents", "Allow the contents of the document to be searched"},
        {"QObject", "PermissionCopyDocumentContentsFromClipboard",
         "Allow the contents of the document to be copied from the clipboard"},
        {"QObject", "PermissionCopyDocumentContentsToClipboard",
         "Allow the contents of the document to be copied to the clipboard"},
        {"QObject", "PermissionExportDocumentContentsToTextFile",
         "Allow the contents of the document to be exported to a text file"},
        {"QObject", "PermissionExportDocumentContentsToPdfFile",
         "Allow the contents of the document to be exported to a PDF file"},
        {"QObject", "PermissionPrintDocumentContents", "Allow the contents of the document to be printed"},
        {"QObject", "PermissionPrintDocumentContentsFile", "Allow the contents of the document to be printed"},
        {"QObject", "PermissionViewFolderContents", "Allow the contents of the folder to be viewed"},
        {"QObject", "PermissionSearchFolderContents", "Allow the contents of the folder to be searched"},
        {"SelectFolderKeyPermissionsWizardPage", "PermissionViewFolderContents",
         "Allow the contents of the folder to be viewed"},
        {"SelectFolderKeyPermissionsWizardPage", "PermissionSearchFolderContents",
         "Allow the contents of the folder to be searched"},
        {"QObject", "PermissionViewMessageContents", "Allow the contents of the message to be viewed"},
        {"QObject", "PermissionCopyMessageContentsToClipboard",
         "Allow the contents of the message to be copied to the clipboard"},
        {"QObject", "PermissionExportMessageContentsToTextFile",
         "Allow the contents of the message to be exported to a text file"},
        {"QObject", "PermissionExportMessageContentsToPdfFile",
         "Allow the contents of the message to be exported to a PDF file"},
        {"QObject", "PermissionPrintMessageContents", "Allow the contents of the message to be printed"},
        {"QObject", "PermissionSearchMessageContents", "Allow the contents of the message to be searched"},
        {"QObject", "PermissionReply", "Allow reply"},
        {"QObject", "PermissionReplyAll", "Allow reply to all"},
        {"QObject", "PermissionForward", "Allow forward to others"},
    };
    for (auto const& label : labels) {
        QTest::addRow("%s %s", label.context, label.key)
            << QByteArray(label.context) << QByteArray(label.key) << QString(label.text);
    }
}

void TestKeyTexts::labels()
{
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, key);
    QFETCH(QString, text);

    QCOMPARE(QCoreApplication::translate(context.constData(), key.constData()), text);
}

QTEST_GUILESS_MAIN(TestKeyTexts)
#include "tst_keytexts.moc"
