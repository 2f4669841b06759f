/*
 * Checks how a Message lays out its 92-byte header and how it seals and opens its body, with no
 * connection involved. Sealing moves the body into the ciphertext and sets an IV and a tag, and
 * opening uses these to move it back. The test server's own cipher serves as a second opinion on
 * what was sealed, under the same 16 key bytes. Each test builds its own messages, so the tests do
 * not depend on their order.
 */
#include "network/message.h"

#include "testserver/testframe.h"

#include <QtTest>

#include <algorithm>

#include <cstring>

namespace {

// Spaces and bars just group the digits for the reader and are removed before decoding, so they
// can be placed freely.
QByteArray FromHexWords(char const* words)
{
    return QByteArray::fromHex(QByteArray(words).replace(' ', "").replace('|', ""));
}

// The bytes are copied, so the result keeps its value when the message is sealed or changed
// afterwards.
QByteArray Bytes(unsigned char const* bytes, int length)
{
    return QByteArray(reinterpret_cast<char const*>(bytes), length);
}

unsigned char const Key[16] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6};

// Puts the bytes of Key into the server's key type, so that both sides work with the same key. A
// wrong size or order here would make the openings by the server fail.
testserver::Key ServerKey()
{
    testserver::Key key;
    std::copy(std::begin(Key), std::end(Key), key.begin());
    return key;
}

} // namespace

// The frame without a connection: header layout, sealing and opening.
class TestMessage : public QObject
{
    Q_OBJECT

private slots:
    void newHeaderDefaults();
    void goldenRequestHeader();
    void codeSettersSetNeutralMinors();
    void resizeCodeCutsOrExtendsWithZeros();
    void emptyBodyIsNotSealed();
    void emptyCiphertextOpensWithoutTagCheck();
    void sealAndOpenRoundTrip_data();
    void sealAndOpenRoundTrip();
    void badTagLeavesBodyAndCiphertext_data();
    void badTagLeavesBodyAndCiphertext();
    void sealingUsesAFreshIv();
    void certifyHmac();
};

void TestMessage::newHeaderDefaults()
{
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const Message message(4433, "localhost");
    QCOMPARE(message.getByteOrder(), 1u);
    QCOMPARE(message.getSessionId(), 0u);
    QCOMPARE(message.getMessageId(), 0u);
    QCOMPARE(message.getMajorProtocol(), 1000u);
    QCOMPARE(message.getMinorProtocol(), 1u);
    QCOMPARE(message.getMajorOpcode(), 0u);
    QCOMPARE(message.getMinorOpcode(), 0u);
    QCOMPARE(message.getMajorErcode(), 0u);
    QCOMPARE(message.getMinorErcode(), 0u);
    const QDateTime stamp(QDate(int(message.getYear()), int(message.getMonth()), int(message.getDay())),
                          QTime(int(message.getHour()), int(message.getMinute()), int(message.getSecond())), Qt::UTC);
    QVERIFY(stamp.isValid());
    // The header holds whole seconds while before has milliseconds. A message made at 10:00:00.700
    // is stamped 10:00:00, which lies before that time, hence the second of slack.
    QVERIFY(stamp >= before.addSecs(-1));
    QVERIFY(stamp <= QDateTime::currentDateTimeUtc());
    QCOMPARE(message.getPort(), quint16(4433));
    QCOMPARE(message.getHost(), std::string("localhost"));
    QCOMPARE(Bytes(message.getIvec(), 16), QByteArray(16, '\0'));
    QCOMPARE(Bytes(message.getAtag(), 16), QByteArray(16, '\0'));
}

void TestMessage::goldenRequestHeader()
{
    Message message(4433, "localhost");
    message.setOpcode(common::AuthenticateUserOp);
    // The constructor stamps the current time, so each date and time field needs a fixed value
    // before the header can be compared byte by byte.
    message.setYear(2024);
    message.setMonth(3);
    message.setDay(5);
    message.setHour(7);
    message.setMinute(8);
    message.setSecond(9);
    message.resizeCode(42);
    // Numbers are stored with the lowest byte first: E8030000 is 0x3E8, the protocol number 1000,
    // and E8070000 is 0x7E8, the year 2024. The 01000000 after the opcode 02000000 is the minor
    // opcode that setOpcode fills in. Near the end, 2A000000 is the 42 bytes of ciphertext.
    const QByteArray expected =
        FromHexWords("01000000 00000000 00000000 E8030000 01000000 02000000 01000000 00000000 00000000 "
                     "E8070000 03000000 05000000 | 07000000 00000000 | 08000000 00000000 | "
                     "09000000 00000000 | 00000000 10000000 10000000 2A000000 00000000");
    QCOMPARE(expected.size(), 92);
    const std::string header = message.encodeHeader();
    QCOMPARE(QByteArray(header.data(), int(header.size())), expected);
}

void TestMessage::codeSettersSetNeutralMinors()
{
    Message message(4433, "localhost");
    // The value 77 is set first so that the check below proves setOpcode overwrites an old minor
    // opcode, and not just that a new message has a neutral one.
    message.setMinorOpcode(77);
    message.setOpcode(common::SelectUserOp);
    QCOMPARE(message.getOpcode(), common::SelectUserOp);
    QCOMPARE(message.getMinorOpcode(), common::NoOp);
    message.setErcode(common::DatabaseEr);
    QCOMPARE(message.getErcode(), common::DatabaseEr);
    QCOMPARE(message.getMinorErcode(), common::NoEr);
}

void TestMessage::resizeCodeCutsOrExtendsWithZeros()
{
    Message message(4433, "localhost");
    message.setCode("abcdef");
    message.resizeCode(3);
    QCOMPARE(message.getCode(), std::string("abc"));
    message.resizeCode(5);
    // The explicit length 5 is needed because a std::string made from the literal alone would end
    // at the first NUL and hold just "abc".
    QCOMPARE(message.getCode(), std::string("abc\0\0", 5));
    // The ciphertext length sits at offset 84 of the header and follows resizeCode, here 5 with
    // the lowest byte first.
    QCOMPARE(message.encodeHeader().substr(84, 4), std::string("\x05\0\0\0", 4));
}

void TestMessage::emptyBodyIsNotSealed()
{
    Message message(4433, "localhost");
    // An empty body gives 1, which is also the count for a sealed body of one byte. The result
    // alone therefore does not tell whether anything was sealed; the untouched IV and tag below
    // do.
    QCOMPARE(message.encrypt(Key), 1);
    QVERIFY(message.getCode().empty());
    QCOMPARE(Bytes(message.getIvec(), 16), QByteArray(16, '\0'));
    QCOMPARE(Bytes(message.getAtag(), 16), QByteArray(16, '\0'));
    // The log-off frame still announces 16 IV and 16 tag bytes.
    const std::string header = message.encodeHeader();
    // From offset 76 on come four numbers of 4 bytes: 16, 16, 0 and 0. The lengths of the IV and
    // the tag stay 16 even though both are still zero.
    QCOMPARE(header.substr(76, 16), std::string("\x10\0\0\0\x10\0\0\0\0\0\0\0\0\0\0\0", 16));
}

void TestMessage::emptyCiphertextOpensWithoutTagCheck()
{
    Message message(4433, "localhost");
    // No seal produced this tag, so a check of it would make decrypt return -1. The result 1 shows
    // that without ciphertext the tag is not looked at.
    std::memset(message.getAtag(), 0xAB, 16);
    QCOMPARE(message.decrypt(Key), 1);
    QVERIFY(message.getBody().empty());
}

void TestMessage::sealAndOpenRoundTrip_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("1 byte") << 1;
    QTest::newRow("record") << 300;
    QTest::newRow("1 MiB") << 1024 * 1024;
}

void TestMessage::sealAndOpenRoundTrip()
{
    QFETCH(int, size);
    std::string body(std::size_t(size), '\0');
    for (std::size_t i = 0; i < body.size(); ++i) {
        // The factor 31 is odd, so the pattern runs through all 256 byte values before it repeats:
        // 7, 38, 69 and so on. The two larger bodies thus contain NUL bytes, which shows that
        // lengths do not depend on a terminator.
        body[i] = char(i * 31 + 7);
    }
    Message message(4433, "localhost");
    message.setBody(body);
    QCOMPARE(message.encrypt(Key), size);
    // Sealing empties the body, so the plaintext no longer sits in the message beside its
    // ciphertext.
    QVERIFY(message.getBody().empty());
    QCOMPARE(message.getCode().size(), body.size());
    // The server's own cipher opens it under the key and the IV the frame
    // carries, and under no other IV: the body is sealed, not copied.
    // (Comparing ciphertext with plaintext would prove nothing: a one-byte
    // ciphertext equals its plaintext once in 256 seals.)
    const std::string ivec = Bytes(message.getIvec(), 16).toStdString();
    const std::string atag = Bytes(message.getAtag(), 16).toStdString();
    std::string opened;
    QVERIFY(testserver::Open(ServerKey(), ivec, message.getCode(), atag, opened));
    QCOMPARE(opened, body);
    std::string otherIvec = ivec;
    // Index 11 is the last byte of the 12-byte nonce, so this single bit does reach the cipher.
    otherIvec[11] = char(otherIvec[11] ^ 0x01);
    QVERIFY(!testserver::Open(ServerKey(), otherIvec, message.getCode(), atag, opened));

    QCOMPARE(message.decrypt(Key), size);
    QVERIFY(message.getCode().empty());
    QCOMPARE(message.getBody(), body);

    // takeBody hands the body over and leaves the message empty. The header then shows zero at
    // offset 88.
    QCOMPARE(message.takeBody(), body);
    QVERIFY(message.getBody().empty());
    QCOMPARE(message.encodeHeader().substr(88, 4), std::string(4, '\0'));
}

void TestMessage::badTagLeavesBodyAndCiphertext_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("part of a block") << 5;
    // AES works in blocks of 16 bytes, so 18 is one full block and 2 bytes. The sizes cover a tail
    // alone, a tail after one block and a tail after many.
    QTest::newRow("blocks and a part") << 18;
    QTest::newRow("1 MiB and a part") << 1024 * 1024 + 3;
}

void TestMessage::badTagLeavesBodyAndCiphertext()
{
    QFETCH(int, size);
    const std::string plain(std::size_t(size), 'p');
    Message message(4433, "localhost");
    message.setBody(plain);
    QCOMPARE(message.encrypt(Key), size);
    const std::string sealed = message.getCode();
    // Whatever the body holds is left exactly as it is; no byte of the
    // unverified plaintext reaches it or stays in the ciphertext.
    const std::string earlier = "an earlier body";
    // encrypt has emptied the body, so it needs new content to show that a failed decrypt neither
    // clears nor overwrites it.
    message.setBody(earlier);

    message.getAtag()[3] ^= 0x10;
    QCOMPARE(message.decrypt(Key), -1);
    QCOMPARE(message.getBody(), earlier);
    QVERIFY(message.getCode() == sealed);

    unsigned char otherKey[16] = {};
    // The same XOR again turns the flipped bit back. The tag is genuine from here on, and the next
    // refusal is due to the wrong key alone.
    message.getAtag()[3] ^= 0x10;
    QCOMPARE(message.decrypt(otherKey), -1);
    QCOMPARE(message.getBody(), earlier);
    QVERIFY(message.getCode() == sealed);

    // After two refusals the untouched ciphertext still opens with the right key and tag, and this
    // time the plaintext replaces the earlier body.
    QCOMPARE(message.decrypt(Key), size);
    QVERIFY(message.getBody() == plain);
}

void TestMessage::sealingUsesAFreshIv()
{
    // Two random 12-byte nonces meet once in 2^96 pairs; each seal opens
    // only under its own.
    Message first(4433, "localhost");
    Message second(4433, "localhost");
    first.setBody("same");
    second.setBody("same");
    QCOMPARE(first.encrypt(Key), 4);
    QCOMPARE(second.encrypt(Key), 4);
    // Just the first 12 bytes are compared, as these form the nonce. A difference in the last four
    // alone would not make the seals distinct.
    QVERIFY(Bytes(first.getIvec(), 12) != Bytes(second.getIvec(), 12));
    const std::string secondIvec = Bytes(second.getIvec(), 16).toStdString();
    const std::string firstAtag = Bytes(first.getAtag(), 16).toStdString();
    std::string opened;
    QVERIFY(!testserver::Open(ServerKey(), secondIvec, first.getCode(), firstAtag, opened));
}

void TestMessage::certifyHmac()
{
    Message message(4433, "localhost");
    // No HMAC has been set yet, so both sides are empty. They are equal as text but still refused,
    // so a missing HMAC does not count as a match.
    QCOMPARE(message.certifyHmac(""), -1);
    message.setHmac("ABC");
    QCOMPARE(message.certifyHmac("ABC"), 0);
    QCOMPARE(message.certifyHmac("ABD"), -1);
    QCOMPARE(message.certifyHmac(""), -1);
}

QTEST_APPLESS_MAIN(TestMessage)
#include "tst_message.moc"
