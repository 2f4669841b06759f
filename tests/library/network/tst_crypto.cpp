// The test swaps in a failing random generator through the method table
// that OpenSSL 3 still offers.
#define OPENSSL_SUPPRESS_DEPRECATED

#include "network/crypto.h"
#include "network/cryptographer.h"
#include "network/cryptolengtherror.h"
#include "network/message.h"
#include "network/opensslruntimeerror.h"

#include <QtTest>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <set>
#include <string>

namespace {

// OpenSSL's bytes callback reports success with 1, so returning 0 makes RAND_bytes fail and leaves
// the caller's buffer untouched.
int FailToGiveBytes(unsigned char*, int)
{
    return 0;
}

// The status callback answers 0 for a generator without a seed, which agrees with the failing byte
// callbacks.
int NotSeeded()
{
    return 0;
}

// The process's random generator fails for the life of this object.
class FailingRandomGenerator
{
public:
    // The initializer reads the current method table before the body installs the failing one. In
    // the other order the destructor would put the failing table back, and later tests could draw
    // no random bytes.
    FailingRandomGenerator()
        : m_previous(RAND_get_rand_method())
    {
        RAND_set_rand_method(&m_failing);
    }
    ~FailingRandomGenerator() { RAND_set_rand_method(m_previous); }
    // OpenSSL keeps the address of m_failing, so the installed table has to stay in this one
    // object. A copy would also restore the previous method a second time when it is destroyed.
    FailingRandomGenerator(FailingRandomGenerator const&) = delete;
    FailingRandomGenerator& operator=(FailingRandomGenerator const&) = delete;

private:
    const RAND_METHOD* const m_previous;
    // The slots are seed, bytes, cleanup, add, pseudorand and status, in that order. Both
    // functions that produce bytes fail, and the null entries mark operations this table does not
    // offer.
    RAND_METHOD m_failing = {nullptr, FailToGiveBytes, nullptr, nullptr, FailToGiveBytes, NotSeeded};
};

// Turns the exception into its text so that a test can compare which OpenSSL call failed. A call
// that throws nothing yields a null QString, which differs from any expected name, and exceptions
// of other types pass through to the caller.
template <typename Call>
QString RuntimeErrorOf(Call call)
{
    try {
        call();
    } catch (OpenSSLRuntimeError const& e) {
        return QString(e.what());
    }
    return QString();
}

} // namespace

// Known answers of the functions the server computes the same way.
class TestCrypto : public QObject
{
    Q_OBJECT

private slots:
    void hashTextIsUppercaseSha256_data();
    void hashTextIsUppercaseSha256();
    void pointerFormsLeaveOutTheTerminatingNul();
    void saltedHashesAppendTheirSalt();
    void pbkdf2RunsOverTheSaltCharacters();
    void decodePasswordKnownAnswer_data();
    void decodePasswordKnownAnswer();
    void encodePasswordSaltsEveryTime();
    void lengthErrorsInTheirOrder_data();
    void lengthErrorsInTheirOrder();
    void aesGcmUnderTheZeroKey();
    void aesGcmIgnoresTheLastFourIvBytes();
    void aesGcmRefusesAFlippedTagBit();
    void aesGcmOfNothingHasTheKnownTag();
    void hashMessageIsHmacSha1();
    void aesCtrStartsAtTheIv();
    void cryptographerKeyStartsClearAndClears();
    // Qt Test runs the slots in the order of declaration, and this one has to stay ahead of the
    // two that call RandomIvec. Once a batch of IVs has been drawn, encrypt could take one from it
    // and would not notice the failing generator.
    void failingRandomGeneratorThrows();
    void ivecsDoNotRepeat();
    void forkedChildDrawsOtherIvecs();
};

void TestCrypto::hashTextIsUppercaseSha256_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("hash");
    QTest::newRow("abc") << QByteArray("abc")
                         << QByteArray("BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    QTest::newRow("empty") << QByteArray("")
                           << QByteArray("E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855");
}

void TestCrypto::hashTextIsUppercaseSha256()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, hash);
    QCOMPARE(HashText(text.toStdString()), hash.toStdString());
    // QByteArray keeps a NUL after its data, so size() + 1 stays inside the buffer: 4 for "abc"
    // and 1 for the empty row. Both forms have to give the same digest.
    QCOMPARE(HashText(text.constData(), std::size_t(text.size() + 1)), hash.toStdString());
}

void TestCrypto::pointerFormsLeaveOutTheTerminatingNul()
{
    // The length counts a NUL that is not hashed: 4 for "abc".
    QCOMPARE(HashText("abc", 4), HashText(std::string("abc")));
    // The last counted character is dropped without a look at its value: length 4 of "abcd" leaves
    // "abc", although the fourth character is 'd' and not a NUL.
    QCOMPARE(HashText("abcd", 4), HashText(std::string("abc")));
    // A length without even the NUL is an empty text, never a huge one.
    QCOMPARE(HashText("abc", 0), HashText(std::string()));
    QCOMPARE(HashMessage("abc", 4), HashMessage(std::string("abc")));
    // Both lengths count their NUL, 8 + 1 for "password" and 4 + 1 for "salt". Leaving out the NUL
    // of either one would change the derived key.
    QCOMPARE(HashPassword("password", 9, "salt", 5), HashPassword(std::string("password"), std::string("salt")));
}

void TestCrypto::saltedHashesAppendTheirSalt()
{
    // An empty name leaves just the salt to hash, which shows that nothing else, such as a
    // separator or a NUL, enters the digest.
    QCOMPARE(HashUserName(""), HashText(crypto::UserNameSalt));
    // The 32 bytes of a SHA-256 digest become 64 hexadecimal digits, even for an empty name.
    QCOMPARE(HashUserName("").size(), std::size_t(64));
    QCOMPARE(HashUserName("alice"), HashText(std::string("alice") + crypto::UserNameSalt));
    QCOMPARE(HashPassword(std::string("secret")), HashText(std::string("secret") + crypto::PasswordSalt));
    // User names and passwords have different salts, so the same text used for both does not give
    // the same hash.
    QVERIFY(HashUserName("alice") != HashPassword(std::string("alice")));
    // Case and blanks count.
    QVERIFY(HashUserName("alice") != HashUserName("Alice"));
    QVERIFY(HashUserName("alice") != HashUserName("alice "));
}

void TestCrypto::pbkdf2RunsOverTheSaltCharacters()
{
    // Without further arguments the result is 32 digits, a key of 16 bytes. The expected text is
    // the start of the known PBKDF2-HMAC-SHA1 answer for 4096 iterations, so a change to either
    // default breaks this line.
    QCOMPARE(HashPassword(std::string("password"), std::string("salt")),
             std::string("4B007901B765489ABEAD49D926F721D0"));
    // The last two arguments are the iteration count and the key length in bytes: one iteration
    // and 20 bytes give 40 digits.
    QCOMPARE(HashPassword("password", 9, "salt", 5, 1, 20), std::string("0C8F3569888F28555F1932429C21D7EF468CC74C"));
    // A key length of zero and a negative iteration count have to end in an exception, not in an
    // empty or short key that a caller might store.
    QVERIFY_EXCEPTION_THROWN(HashPassword("password", 9, "salt", 5, 4096, 0), OpenSSLRuntimeError);
    QVERIFY_EXCEPTION_THROWN(HashPassword("password", 9, "salt", 5, -1, 16), OpenSSLRuntimeError);
}

void TestCrypto::decodePasswordKnownAnswer_data()
{
    QTest::addColumn<QByteArray>("encoded");
    QTest::addColumn<bool>("matches");
    // An encoded password is 64 characters long: 32 of salt, then 32 digits of digest. These are
    // 32 characters '0', not zero bytes.
    const QByteArray zeroSalt(32, '0');
    QTest::newRow("salt characters") << zeroSalt + "D73C8D540F5F02EBE2D11C38F685A677" << true;
    // This digest belongs to the 16 bytes that the salt digits would decode to. It has to be
    // refused, because PBKDF2 takes the 32 characters as they stand.
    QTest::newRow("salt decoded from hex") << zeroSalt + "D3B2B3CD649952B36534FB13C0DCBC11" << false;
    // The digits are those of the matching row in lower case. The digest is compared as text, so
    // the case of its letters matters.
    QTest::newRow("lower-case digest") << zeroSalt + "d73c8d540f5f02ebe2d11c38f685a677" << false;
}

void TestCrypto::decodePasswordKnownAnswer()
{
    QFETCH(QByteArray, encoded);
    QFETCH(bool, matches);
    // Sixty-four characters is the length DecodePassword demands of a hash. A shorter or longer
    // one would throw before any digest was compared.
    QCOMPARE(DecodePassword(std::string(64, 'A'), encoded.toStdString()), matches);
}

void TestCrypto::encodePasswordSaltsEveryTime()
{
    const std::string hashed = HashPassword(std::string("correct horse"));
    const std::string first = EncodePassword(hashed);
    const std::string second = EncodePassword(hashed);
    QCOMPARE(first.size(), std::size_t(64));
    // The same hash encoded twice gives different texts because each call draws a new salt. Stored
    // values therefore cannot be compared with each other and have to go through DecodePassword.
    QVERIFY(first != second);
    // Both encodings match the same hash, since each carries its own salt in its first 32
    // characters and DecodePassword reads it from there.
    QVERIFY(DecodePassword(hashed, first));
    QVERIFY(DecodePassword(hashed, second));
    QVERIFY(!DecodePassword(HashPassword(std::string("wrong horse")), first));
    for (char const c : first) {
        QVERIFY(std::strchr("0123456789ABCDEF", c) != nullptr);
    }
}

void TestCrypto::lengthErrorsInTheirOrder_data()
{
    QTest::addColumn<int>("hashedLength");
    QTest::addColumn<int>("encodedLength");
    QTest::addColumn<QString>("error");
    // Both lengths are wrong here, and the expected text shows that the hash is checked before the
    // encoded password. The rows with 64 and 65 or 63 reach the second check.
    QTest::newRow("short hash first") << 63 << 65 << "bad pass size";
    QTest::newRow("long hash") << 65 << 64 << "bad pass size";
    QTest::newRow("long key") << 64 << 65 << "bad key size";
    QTest::newRow("short key") << 64 << 63 << "bad key size";
}

void TestCrypto::lengthErrorsInTheirOrder()
{
    QFETCH(int, hashedLength);
    QFETCH(int, encodedLength);
    QFETCH(QString, error);
    try {
        DecodePassword(std::string(hashedLength, 'A'), std::string(encodedLength, 'B'));
        // QFAIL returns from the test, so the code after the handler runs just when a
        // CryptoLengthError was caught.
        QFAIL("no length error");
    } catch (CryptoLengthError const& e) {
        QCOMPARE(QString(e.what()), error);
    }
    // EncodePassword takes the hash alone, so the rows with a hash of 64 characters hold nothing
    // for it to refuse.
    if (hashedLength != 64) {
        QVERIFY_EXCEPTION_THROWN(EncodePassword(std::string(hashedLength, 'A')), CryptoLengthError);
    }
}

void TestCrypto::aesGcmUnderTheZeroKey()
{
    unsigned char const key[16] = {};
    unsigned char const ivec[16] = {};
    unsigned char const plain[16] = {};
    unsigned char sealed[16];
    unsigned char atag[16];
    // The return value is the number of bytes written. GCM does not pad, so 16 bytes go in and 16
    // come out, with the tag in its own buffer.
    QCOMPARE(AesGcmEncrypt(plain, sealed, 16, key, ivec, atag), 16);
    QCOMPARE(ToHex(sealed, 16), std::string("0388DACE60B6A392F328C2B971B2FE78"));
    QCOMPARE(ToHex(atag, 16), std::string("AB6E47D42CEC13BDF53A67B21257BDDF"));

    unsigned char opened[16];
    QCOMPARE(AesGcmDecrypt(sealed, opened, 16, key, ivec, atag), 16);
    QCOMPARE(ToHex(opened, 16), std::string(32, '0'));
}

void TestCrypto::aesGcmIgnoresTheLastFourIvBytes()
{
    unsigned char const key[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    unsigned char ivec[16] = {};
    const std::string text = "a request record";
    // The cipher writes through a raw pointer, so both strings need their full size of 16
    // beforehand.
    std::string first(text.size(), '\0');
    std::string second(text.size(), '\0');
    unsigned char firstTag[16];
    unsigned char secondTag[16];
    auto const in = reinterpret_cast<unsigned char const*>(text.data());
    AesGcmEncrypt(in, reinterpret_cast<unsigned char*>(&first[0]), int(text.size()), key, ivec, firstTag);
    // Bytes 0 to 11 are the nonce that reaches the cipher. Changing bytes 12 to 15 has to leave
    // both the ciphertext and the tag as they were.
    std::memset(ivec + 12, 0xFF, 4);
    AesGcmEncrypt(in, reinterpret_cast<unsigned char*>(&second[0]), int(text.size()), key, ivec, secondTag);
    QCOMPARE(first, second);
    QCOMPARE(ToHex(firstTag, 16), ToHex(secondTag, 16));

    // Index 11 is the last byte that counts, so flipping one bit there gives another key stream
    // and another ciphertext.
    ivec[11] ^= 1;
    AesGcmEncrypt(in, reinterpret_cast<unsigned char*>(&second[0]), int(text.size()), key, ivec, secondTag);
    QVERIFY(first != second);
}

void TestCrypto::aesGcmRefusesAFlippedTagBit()
{
    unsigned char const key[16] = {};
    unsigned char const ivec[16] = {};
    unsigned char const plain[16] = {};
    unsigned char sealed[16];
    unsigned char atag[16];
    AesGcmEncrypt(plain, sealed, 16, key, ivec, atag);
    // The step of 37 visits bits 0, 37, 74 and 111, which lie in bytes 0, 4, 9 and 13. Bit 37, for
    // example, is bit 5 of byte 4. A check of just part of the tag would probably let one of them
    // through.
    for (int bit = 0; bit < 128; bit += 37) {
        unsigned char flipped[16];
        std::memcpy(flipped, atag, 16);
        flipped[bit / 8] ^= static_cast<unsigned char>(1u << (bit % 8));
        unsigned char opened[16];
        QCOMPARE(AesGcmDecrypt(sealed, opened, 16, key, ivec, flipped), -1);
    }
    // The loop changed copies, so atag is still the genuine tag and the refusal below comes from
    // the altered ciphertext alone.
    sealed[0] ^= 0x80;
    unsigned char opened[16];
    QCOMPARE(AesGcmDecrypt(sealed, opened, 16, key, ivec, atag), -1);
}

void TestCrypto::aesGcmOfNothingHasTheKnownTag()
{
    unsigned char const key[16] = {};
    unsigned char const ivec[16] = {};
    unsigned char atag[16];
    // C++ has no arrays of length zero, so one unused byte supplies a valid pointer. Its value
    // does not matter because the length passed is 0.
    unsigned char none[1];
    // Here 0 is a success, the count of bytes written, while failure is -1. A caller that took 0
    // for an error would lose the tag, which is still computed.
    QCOMPARE(AesGcmEncrypt(none, none, 0, key, ivec, atag), 0);
    QCOMPARE(ToHex(atag, 16), std::string("58E2FCCEFA7E3061367F1D57A4E7455A"));
}

void TestCrypto::hashMessageIsHmacSha1()
{
    const std::string mac = HashMessage(std::string("frame"));
    QCOMPARE(mac.size(), std::size_t(40));
    QVERIFY(mac != HashMessage(std::string("frames")));
    // Independent check with the key as the text of its 32 characters.
    unsigned char expected[20];
    unsigned int length = 0;
    // The length 32 leaves out the NUL of the key and 5 that of "frame". HMAC stores the digest
    // size, 20, in length, which ToHex then uses.
    HMAC(EVP_sha1(), crypto::MessageHmacKey, 32, reinterpret_cast<unsigned char const*>("frame"), 5, expected, &length);
    QCOMPARE(mac, ToHex(expected, length));
}

void TestCrypto::aesCtrStartsAtTheIv()
{
    // The first counter block of NIST SP 800-38A F.5.1.
    unsigned char const key[16] = {0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6,
                                   0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c};
    unsigned char const ivec[16] = {0xf0, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7,
                                    0xf8, 0xf9, 0xfa, 0xfb, 0xfc, 0xfd, 0xfe, 0xff};
    unsigned char const plain[16] = {0x6b, 0xc1, 0xbe, 0xe2, 0x2e, 0x40, 0x9f, 0x96,
                                     0xe9, 0x3d, 0x7e, 0x11, 0x73, 0x93, 0x17, 0x2a};
    unsigned char out[16];
    AesCtrEncrypt(plain, out, 16, key, ivec);
    QCOMPARE(ToHex(out, 16), std::string("874D6191B620E3261BEF6864990DB6CE"));
    unsigned char again[16];
    AesCtrEncrypt(plain, again, 16, key, ivec);
    // The IV is passed as const and no counter survives the call, so a second call with the same
    // input starts again at the same block.
    QCOMPARE(ToHex(again, 16), ToHex(out, 16));
}

void TestCrypto::cryptographerKeyStartsClearAndClears()
{
    Cryptographer cryptographer;
    QVERIFY(cryptographer.isClear());
    // The last of the 16 key bytes is set, so an isClear that stopped early would still report a
    // clear key.
    cryptographer.getEkey()[15] = 1;
    QVERIFY(!cryptographer.isClear());
    cryptographer.clear();
    QVERIFY(cryptographer.isClear());
    QCOMPARE(TheCryptographer::instance(), TheCryptographer::instance());

    const std::string hashed = cryptographer.hashPassword("pass");
    QCOMPARE(hashed, HashPassword(std::string("pass")));
    QCOMPARE(cryptographer.hashUserName("user"), HashUserName("user"));
    QVERIFY(cryptographer.decodePassword(hashed, cryptographer.encodePassword(hashed)));
    QCOMPARE(cryptographer.hashMessage("m"), HashMessage(std::string("m")));
}

void TestCrypto::failingRandomGeneratorThrows()
{
    const std::string hashed = HashPassword(std::string("pass"));
    unsigned char const key[16] = {};
    // The message is built and filled while the generator still works, which leaves encrypt as the
    // one step that can fail below.
    Message message(4433, "localhost");
    message.setBody("a request record");
    {
        // The end of this block restores the generator, also when a failed comparison returns
        // early. The last two checks of the test depend on that.
        FailingRandomGenerator failing;
        QCOMPARE(RuntimeErrorOf([&] { EncodePassword(hashed); }), QString("RAND_bytes"));
        // No frame is sealed under an IV that was not freshly drawn (this
        // is the first IV of the process, so its batch is drawn now).
        QCOMPARE(RuntimeErrorOf([&] { message.encrypt(key); }), QString("RAND_bytes"));
    }
    // A failed encrypt has to leave the message as it was: the body still there, no ciphertext and
    // the IV still zero. That is why the same message can be sealed below.
    QCOMPARE(message.getBody(), std::string("a request record"));
    QVERIFY(message.getCode().empty());
    QCOMPARE(ToHex(message.getIvec(), 16), std::string(32, '0'));

    QCOMPARE(EncodePassword(hashed).size(), std::size_t(64));
    QVERIFY(message.encrypt(key) > 0);
}

void TestCrypto::ivecsDoNotRepeat()
{
    // Enough IVs to run through several batches.
    std::set<std::string> seen;
    int const Count = 2000;
    for (int i = 0; i < Count; ++i) {
        unsigned char ivec[16];
        RandomIvec(ivec, sizeof ivec);
        // A set drops duplicates, so its size reaches Count just when no IV came up twice.
        seen.insert(std::string(reinterpret_cast<char const*>(ivec), sizeof ivec));
    }
    QCOMPARE(int(seen.size()), Count);
}

void TestCrypto::forkedChildDrawsOtherIvecs()
{
    unsigned char first[16];
    // Drawing one IV before the fork makes sure a batch exists, which the child then inherits as a
    // copy of the parent's memory.
    RandomIvec(first, sizeof first);
    int pipeEnds[2];
    QCOMPARE(pipe(pipeEnds), 0);
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        unsigned char ivec[16];
        RandomIvec(ivec, sizeof ivec);
        // _exit ends the child without exit handlers or static destructors, so it does not go on
        // to run or report tests. Its status is 0 just when all 16 bytes were written.
        _exit(write(pipeEnds[1], ivec, sizeof ivec) == ssize_t(sizeof ivec) ? 0 : 1);
    }
    // While the parent held the write end open, a child that died without writing would leave the
    // read below waiting forever. With it closed, read returns 0 instead.
    close(pipeEnds[1]);
    unsigned char ofChild[16] = {};
    const ssize_t read = ::read(pipeEnds[0], ofChild, sizeof ofChild);
    close(pipeEnds[0]);
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QCOMPARE(read, ssize_t(sizeof ofChild));
    unsigned char ofParent[16];
    RandomIvec(ofParent, sizeof ofParent);
    // Both would take the same next IV from the batch they share.
    QVERIFY(std::memcmp(ofChild, ofParent, sizeof ofParent) != 0);
    QVERIFY(std::memcmp(ofChild, first, sizeof first) != 0);
}

QTEST_APPLESS_MAIN(TestCrypto)
#include "tst_crypto.moc"
