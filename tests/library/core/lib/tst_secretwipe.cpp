/*
 * Checks that wiping overwrites the memory behind strings, Qt values and protobuf records, not
 * just their length. The tests share one method: remember the address and size of a block, wipe,
 * confirm where possible that the owner still has the same block, then read the bytes through the
 * old address. That reading is valid only while the block is still held, so the order of the steps
 * matters. Shared Qt values get separate cases, because overwriting their block also changes what
 * the other holders see.
 */
#include "core/lib/secretwipe.h"

#include "authenticateuserreply.pb.h"
#include "authenticateuserrequest.pb.h"
#include "updateuserrequest.pb.h"

#include <QtTest>

#include <algorithm>
#include <stdexcept>

namespace {

// Two different letters keep the values apart in the record tests; 64 characters are also too many
// for the small buffer inside a std::string.
const std::string Hash(64, 'H');
const std::string Encoded(64, 'E');

// The bytes of a block its owner still holds.
bool IsZero(char const* bytes, std::size_t length)
{
    return std::all_of(bytes, bytes + length, [](char byte) { return byte == '\0'; });
}

// A value handed out with `holders` values in its block, the value itself
// included: alone, with its keeper's copy, or with a third value too.
template <typename Value>
void CheckWipeHandedOut(Value const& secret, int holders)
{
    // Copied from pointer and size to get a block of its own. A plain copy would share the
    // caller's block and add a holder that the count does not include.
    Value keeper(secret.constData(), secret.size());
    Value const third = holders > 2 ? keeper : Value();
    // Copying a Qt value shares its block, so the keeper and this value now make two holders, or
    // three with the third.
    Value handedOut = keeper;
    if (holders == 1) {
        // Lets go of the keeper's share, which leaves the handed-out value alone with the block.
        keeper = Value();
    }
    // constData does not detach. The non-const data would give a shared value a new block and
    // spoil the holder count.
    auto const* const storage = handedOut.constData();
    // Capacity counts units, not bytes: a QString with room for 64 units has 128 bytes to check.
    std::size_t const bytes = static_cast<std::size_t>(handedOut.capacity()) * sizeof(*storage);

    bool const keeperWiped = secret::WipeHandedOut(handedOut);

    QVERIFY(handedOut.isEmpty());
    // True is expected for exactly two holders. Alone there is no keeper to wipe, and with three
    // the block is left as it is.
    QCOMPARE(keeperWiped, holders == 2);
    switch (holders) {
    case 1:
        // Wiped in the block it keeps.
        QCOMPARE(handedOut.constData(), storage);
        QVERIFY(IsZero(reinterpret_cast<char const*>(storage), bytes));
        break;
    case 2:
        // The keeper still points at the block and keeps its length of 64, but its characters are
        // now zeros.
        QCOMPARE(keeper.constData(), storage);
        QCOMPARE(keeper.size(), secret.size());
        QVERIFY(IsZero(reinterpret_cast<char const*>(storage), bytes));
        break;
    default:
        // With a third holder nothing is overwritten; the handed-out value only gives up its
        // share.
        QCOMPARE(keeper, secret);
        QCOMPARE(third, secret);
        break;
    }
}

} // namespace

// The wiping helpers, observed through storage that its owner still holds
// after the wipe: what a wipe leaves is what the heap gets back.
class TestSecretWipe : public QObject
{
    Q_OBJECT

private slots:
    void wipesStringWithItsSpareCapacity();
    void wipesStringKeptInsideItself();
    void wipesQByteArrayItOwnsAlone();
    void leavesSharedQByteArrayToItsOtherOwner();
    void wipesQStringItOwnsAlone();
    void leavesSharedQStringToItsOtherOwner();
    void wipesHandedOutValueWithItsKeepersCopy_data();
    void wipesHandedOutValueWithItsKeepersCopy();
    void leavesHandedOutDataNoValueOwns();
    void wipesLogOnRecords();
    void wipesPasswordChangeRecord();
    void wipeOnExitWipesEveryObjectNamed();
    void wipeOnExitWipesWhenAnExceptionLeaves();
};

void TestSecretWipe::wipesStringWithItsSpareCapacity()
{
    // A longer value before the current one leaves its tail in the spare
    // capacity.
    std::string text(200, 'A');
    // The 64 new characters fit in the old block, so most of the 200 letters A remain behind them.
    text.assign(Hash);
    char const* const storage = text.data();
    std::size_t const capacity = text.capacity();
    // Confirms the setup: had the string moved to a smaller block, the test would no longer cover
    // old text in spare capacity.
    QVERIFY(capacity >= 200);

    secret::Wipe(text);

    QVERIFY(text.empty());
    QCOMPARE(text.data(), storage);
    QCOMPARE(text.capacity(), capacity);
    // Covers the whole capacity, since a wipe of the current 64 characters alone would leave the
    // older ones.
    QVERIFY(IsZero(storage, capacity));
}

void TestSecretWipe::wipesStringKeptInsideItself()
{
    // Ten characters are short enough for the buffer that common standard libraries keep inside
    // the string object, so no heap block is involved.
    std::string text("0123456789");
    char const* const storage = text.data();
    std::size_t const capacity = text.capacity();

    secret::Wipe(text);

    QVERIFY(text.empty());
    QCOMPARE(text.data(), storage);
    QVERIFY(IsZero(storage, capacity));
}

void TestSecretWipe::wipesQByteArrayItOwnsAlone()
{
    QByteArray bytes = QByteArray::fromStdString(Hash);
    // A reserved block stays with its owner when the array is emptied.
    bytes.reserve(128);
    // Taken after reserve, which may move the array to another block.
    char const* const storage = bytes.constData();
    int const capacity = bytes.capacity();

    secret::Wipe(bytes);

    QVERIFY(bytes.isEmpty());
    QCOMPARE(bytes.constData(), storage);
    QVERIFY(IsZero(storage, static_cast<std::size_t>(capacity)));
}

void TestSecretWipe::leavesSharedQByteArrayToItsOtherOwner()
{
    QByteArray const owner = QByteArray::fromStdString(Hash);
    QByteArray shared = owner;

    // Wipe stops at a shared block and only empties the value given to it, unlike WipeHandedOut,
    // which overwrites a block shared by two.
    secret::Wipe(shared);

    QVERIFY(shared.isEmpty());
    QCOMPARE(owner.toStdString(), Hash);
}

void TestSecretWipe::wipesQStringItOwnsAlone()
{
    // A longer text before the current one leaves its tail in the block.
    QString text(200, QLatin1Char('A'));
    text.truncate(0);
    text += QString::fromStdString(Hash);
    QChar const* const storage = text.constData();
    int const capacity = text.capacity();
    // Confirms that the text still sits in the block of 200 units and was not moved to a smaller
    // one.
    QVERIFY(capacity >= 200);

    secret::Wipe(text);

    QVERIFY(text.isEmpty());
    QCOMPARE(text.constData(), storage);
    QVERIFY(IsZero(reinterpret_cast<char const*>(storage), static_cast<std::size_t>(capacity) * sizeof(QChar)));
}

void TestSecretWipe::leavesSharedQStringToItsOtherOwner()
{
    QString const owner = QString::fromStdString(Hash);
    QString shared = owner;

    secret::Wipe(shared);

    QVERIFY(shared.isEmpty());
    QCOMPARE(owner.toStdString(), Hash);
}

void TestSecretWipe::wipesHandedOutValueWithItsKeepersCopy_data()
{
    QTest::addColumn<int>("holders");

    QTest::newRow("alone") << 1;
    QTest::newRow("shared with its keeper") << 2;
    QTest::newRow("shared with its keeper and a third value") << 3;
}

// The block a QMimeData's value shares with the copy it keeps, as a
// QString and as a QByteArray.
void TestSecretWipe::wipesHandedOutValueWithItsKeepersCopy()
{
    QFETCH(int, holders);

    CheckWipeHandedOut(QString::fromStdString(Hash), holders);
    // A failed check inside the helper returns only from the helper, so the test has to ask before
    // it goes on.
    if (!QTest::currentTestFailed()) {
        CheckWipeHandedOut(QByteArray::fromStdString(Hash), holders);
    }
}

// Static data is read-only, raw data its maker's: neither is overwritten,
// even where a keeper's copy shares it.
void TestSecretWipe::leavesHandedOutDataNoValueOwns()
{
    // fromRawData wraps these arrays without copying them, so they are declared first and outlive
    // the values below.
    QChar rawUnits[] = {QLatin1Char('H'), QLatin1Char('H')};
    char rawBytes[] = {'H', 'H'};
    QString const keptLiteralText = QStringLiteral("HH");
    QByteArray const keptLiteralBytes = QByteArrayLiteral("HH");
    QString const keptRawText = QString::fromRawData(rawUnits, 2);
    QByteArray const keptRawBytes = QByteArray::fromRawData(rawBytes, 2);
    // These copies share their data with the kept values. By count that is the two-holder case,
    // yet the calls below must return false.
    QString literalText = keptLiteralText;
    QByteArray literalBytes = keptLiteralBytes;
    QString rawText = keptRawText;
    QByteArray raw = keptRawBytes;

    QVERIFY(!secret::WipeHandedOut(literalText));
    QVERIFY(!secret::WipeHandedOut(literalBytes));
    QVERIFY(!secret::WipeHandedOut(rawText));
    QVERIFY(!secret::WipeHandedOut(raw));

    QVERIFY(literalText.isEmpty() && literalBytes.isEmpty() && rawText.isEmpty() && raw.isEmpty());
    QCOMPARE(keptLiteralText, QString("HH"));
    QCOMPARE(keptLiteralBytes, QByteArray("HH"));
    // The kept values still point at the raw arrays, so comparing them shows that the arrays were
    // not written to.
    QCOMPARE(keptRawText, QString("HH"));
    QCOMPARE(keptRawBytes, QByteArray("HH"));
}

void TestSecretWipe::wipesLogOnRecords()
{
    AuthenticateUserRequest request;
    request.mutable_user()->set_user_name(Hash);
    request.mutable_user()->mutable_user_security_descriptor()->set_password(Hash);
    AuthenticateUserReply reply;
    reply.mutable_user()->set_user_id(7);
    reply.mutable_user()->mutable_user_security_descriptor()->set_password(Encoded);
    for (std::uint32_t byte = 1; byte <= 16; ++byte) {
        reply.add_ekey(byte);
    }
    // The addresses are taken once the records are filled, because adding elements or setting text
    // can move a block.
    char const* const name = request.user().user_name().data();
    char const* const hash = request.user().user_security_descriptor().password().data();
    char const* const encoded = reply.user().user_security_descriptor().password().data();
    char const* const key = reinterpret_cast<char const*>(reply.ekey().data());
    // The repeated field may have room for more than the sixteen elements added; the check covers
    // all of it, four bytes per element.
    std::size_t const keyCapacity = static_cast<std::size_t>(reply.ekey().Capacity()) * sizeof(std::uint32_t);

    secret::Wipe(request);
    secret::Wipe(reply);

    QVERIFY(request.user().user_name().empty());
    QVERIFY(request.user().user_security_descriptor().password().empty());
    QVERIFY(reply.user().user_security_descriptor().password().empty());
    QCOMPARE(reply.ekey_size(), 0);
    // The records still hold the blocks.
    QCOMPARE(request.user().user_name().data(), name);
    QCOMPARE(reply.user().user_security_descriptor().password().data(), encoded);
    QCOMPARE(reinterpret_cast<char const*>(reply.ekey().data()), key);
    QVERIFY(IsZero(name, Hash.size()));
    QVERIFY(IsZero(hash, Hash.size()));
    QVERIFY(IsZero(encoded, Encoded.size()));
    QVERIFY(IsZero(key, keyCapacity));
    // What is no secret stays.
    QCOMPARE(reply.user().user_id(), 7u);
}

void TestSecretWipe::wipesPasswordChangeRecord()
{
    UpdateUserRequest request;
    request.mutable_user()->set_user_id(7);
    request.mutable_user()->mutable_user_security_descriptor()->set_password(Encoded);
    char const* const encoded = request.user().user_security_descriptor().password().data();

    // Only the password goes; the user id has to survive, as in the log-on reply.
    secret::Wipe(request);

    QVERIFY(request.user().user_security_descriptor().password().empty());
    QCOMPARE(request.user().user_security_descriptor().password().data(), encoded);
    QVERIFY(IsZero(encoded, Encoded.size()));
    QCOMPARE(request.user().user_id(), 7u);
}

void TestSecretWipe::wipeOnExitWipesEveryObjectNamed()
{
    AuthenticateUserRequest request;
    std::string bytes;
    {
        // Made while both objects are still empty: what counts is their content when the scope
        // ends. It needs a name, since an unnamed guard would be destroyed at the end of its own
        // statement.
        secret::WipeOnExit const wipe(request, bytes);
        request.mutable_user()->mutable_user_security_descriptor()->set_password(Hash);
        QVERIFY(request.SerializeToString(&bytes));
    }
    QVERIFY(bytes.empty());
    QVERIFY(IsZero(bytes.data(), bytes.capacity()));
    QVERIFY(request.user().user_security_descriptor().password().empty());
}

void TestSecretWipe::wipeOnExitWipesWhenAnExceptionLeaves()
{
    // Declared outside the try block so that it outlives the guard and can be looked at
    // afterwards.
    std::string hash;
    try {
        secret::WipeOnExit const wipe(hash);
        hash = Hash;
        // Unwinding destroys the guard before the handler runs, so the hash is already wiped when
        // the exception is caught.
        throw std::runtime_error("the exchange failed");
    } catch (std::runtime_error const&) {
    }
    QVERIFY(hash.empty());
    QVERIFY(IsZero(hash.data(), hash.capacity()));
}

QTEST_GUILESS_MAIN(TestSecretWipe)
#include "tst_secretwipe.moc"
