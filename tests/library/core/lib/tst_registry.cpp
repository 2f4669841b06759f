/*
 * Checks the record of the logged-on user: its id, name, password and audit mask. The audits stand
 * apart from the other three, since clearing leaves them alone and the question whether the
 * registry is clear ignores them. Most tests build a Registry of their own, while the last one
 * uses the shared instance and clears what it set there.
 */
#include "core/lib/registry.h"

#include <QtTest>

class TestRegistry : public QObject
{
    Q_OBJECT

private slots:
    void newRegistryIsLoggedOff();
    void settersReplaceOneMemberEach();
    void clearKeepsTheAudits();
    void isClearLooksAtIdNameAndPassword_data();
    void isClearLooksAtIdNameAndPassword();
    void theRegistryIsOneInstance();
};

void TestRegistry::newRegistryIsLoggedOff()
{
    // Being const, it also requires the getters and isClear to be callable on a registry that may
    // not be changed.
    const Registry registry;
    QCOMPARE(registry.getUserId(), 0u);
    QVERIFY(registry.getUserName().empty());
    QVERIFY(registry.getUserPassword().empty());
    QCOMPARE(registry.getUserAudits(), 0u);
    QVERIFY(registry.isClear());
}

void TestRegistry::settersReplaceOneMemberEach()
{
    Registry registry;
    registry.setUserId(100042);
    registry.setUserName(std::string(64, 'A'));
    registry.setUserPassword(std::string(64, 'B'));
    registry.setUserAudits(0x5);
    QCOMPARE(registry.getUserId(), 100042u);
    QCOMPARE(registry.getUserName(), std::string(64, 'A'));
    QCOMPARE(registry.getUserPassword(), std::string(64, 'B'));
    QCOMPARE(registry.getUserAudits(), 0x5u);

    // A shorter name must replace the 64 characters completely, and the id and password must stay
    // as they were.
    registry.setUserName("C");
    QCOMPARE(registry.getUserName(), std::string("C"));
    QCOMPARE(registry.getUserId(), 100042u);
    QCOMPARE(registry.getUserPassword(), std::string(64, 'B'));
}

void TestRegistry::clearKeepsTheAudits()
{
    Registry registry;
    registry.setUserId(7);
    registry.setUserName("name");
    registry.setUserPassword("password");
    // With every bit set, the loss of any single bit in clear would show.
    registry.setUserAudits(0xFFFFFFFFu);
    QVERIFY(!registry.isClear());

    registry.clear();
    QCOMPARE(registry.getUserId(), 0u);
    QVERIFY(registry.getUserName().empty());
    QVERIFY(registry.getUserPassword().empty());
    QCOMPARE(registry.getUserAudits(), 0xFFFFFFFFu);
    QVERIFY(registry.isClear());
}

void TestRegistry::isClearLooksAtIdNameAndPassword_data()
{
    QTest::addColumn<quint32>("userId");
    QTest::addColumn<QByteArray>("userName");
    QTest::addColumn<QByteArray>("userPassword");
    QTest::addColumn<quint32>("audits");
    QTest::addColumn<bool>("clear");

    QTest::newRow("nothing") << 0u << QByteArray() << QByteArray() << 0u << true;
    // Audits alone do not count as being logged on, which agrees with clear leaving them in place.
    QTest::newRow("only audits") << 0u << QByteArray() << QByteArray() << 3u << true;
    // Each of the next three rows sets one member only, so a member left out of the check makes
    // its own row fail.
    QTest::newRow("id") << 1u << QByteArray() << QByteArray() << 0u << false;
    QTest::newRow("name") << 0u << QByteArray("n") << QByteArray() << 0u << false;
    QTest::newRow("password") << 0u << QByteArray() << QByteArray("p") << 0u << false;
}

void TestRegistry::isClearLooksAtIdNameAndPassword()
{
    QFETCH(quint32, userId);
    QFETCH(QByteArray, userName);
    QFETCH(QByteArray, userPassword);
    QFETCH(quint32, audits);
    QFETCH(bool, clear);

    Registry registry;
    registry.setUserId(userId);
    registry.setUserName(userName.toStdString());
    registry.setUserPassword(userPassword.toStdString());
    registry.setUserAudits(audits);
    QCOMPARE(registry.isClear(), clear);
}

void TestRegistry::theRegistryIsOneInstance()
{
    Registry* registry = TheRegistry::instance();
    QVERIFY(registry != nullptr);
    // Written through one pointer and read through a second call, which shows that both reach the
    // same object.
    registry->setUserId(99);
    QCOMPARE(TheRegistry::instance(), registry);
    QCOMPARE(TheRegistry::instance()->getUserId(), 99u);
    // The instance outlives this function, so the id is taken out again.
    registry->clear();
}

QTEST_APPLESS_MAIN(TestRegistry)
#include "tst_registry.moc"
