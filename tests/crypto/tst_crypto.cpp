/*
 * Checks the container and PDF ciphers of Cryptography against fixed cipher texts, against a key
 * derivation rebuilt here with QCryptographicHash, and against AES-256-CBC run by the openssl
 * command. The derivation helper turns key text and salt into a key and IV, and the process helper
 * passes these to openssl, so Cryptography takes no part in making the expected bytes. The later
 * tests cover short salts, wrong key sizes, damaged data and files that cannot be read or written.
 */
#include "app/Cryptography.h"

#include "TestSupport.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// These constants repeat values that Cryptography uses itself, so changing one side alone makes
// the comparisons below fail. They are taken as plain characters, not decoded from hex: 32
// characters are 32 bytes of key text.
const QByteArray kPassPhrase = "7cda65ba4798ebf37b22a301913db272";
const QByteArray kSalt = "5d8a2c6e0b9f7a1d3c5e8b0a6f2d4c7e";
const QByteArray kPdfIv = "b7e1d5a9c3f80e2d";
const QByteArray kPdfKey = "6a3b5c7d9e1f0a2b4c7c1e0a9b8d2f4e";  // pass phrase rotated by 14
const QByteArray kSample = "Tessaravond container data\n";

// The key derivation written out independently of OpenSSL: D_i = SHA-1^rounds(D_{i-1} || data || salt).
void bytesToKey(const QByteArray& data, const QByteArray& salt, int rounds, QByteArray* key, QByteArray* iv)
{
    // 32 key bytes and 16 IV bytes make 48. SHA-1 gives 20 bytes a turn, so the loop runs three
    // times (20, 40, 60) and the last 12 bytes go unused.
    QByteArray material;
    QByteArray previous;
    while (material.size() < 48) {
        QByteArray digest = QCryptographicHash::hash(previous + data + salt.left(8), QCryptographicHash::Sha1);
        // The hash above is round one, hence the start at 1: with rounds = 5 the digest is hashed
        // four more times, with rounds = 1 not again.
        for (int i = 1; i < rounds; ++i)
            digest = QCryptographicHash::hash(digest, QCryptographicHash::Sha1);
        material += digest;
        previous = digest;
    }
    *key = material.left(32);
    *iv = material.mid(32, 16);
}

QByteArray runOpenssl(const QStringList& arguments, const QByteArray& input)
{
    // A failed run returns a text starting with "openssl failed: " and not an empty array, because
    // empty output is a valid result when empty data is decrypted and would hide the failure.
    QProcess process;
    process.start(QStringLiteral("openssl"), arguments);
    process.write(input);
    // openssl enc reads until end of input; with the channel left open it would wait for more
    // until the timeout below.
    process.closeWriteChannel();
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return QByteArray("openssl failed: ") + process.readAllStandardError();
    return process.readAllStandardOutput();
}

QByteArray opensslCipher(const QByteArray& data, const QByteArray& key, const QByteArray& iv, bool encrypt)
{
    // Passing key and IV as hex with -K and -iv keeps openssl from deriving them from a password,
    // so its output can be compared byte for byte.
    return runOpenssl({QStringLiteral("enc"), encrypt ? QStringLiteral("-e") : QStringLiteral("-d"),
                       QStringLiteral("-aes-256-cbc"), QStringLiteral("-K"), QString::fromLatin1(key.toHex()),
                       QStringLiteral("-iv"), QString::fromLatin1(iv.toHex())},
                      data);
}

} // namespace

class TestCrypto : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cipherTextLength_data();
    void cipherTextLength();
    void knownCipherTexts();
    void matchesOpensslCommandLine_data();
    void matchesOpensslCommandLine();
    void oneArgumentFormUsesEncipheredPassPhrase();
    void onlyFirstEightSaltBytesCount();
    void wrongKeyGivesUnusableBytesWithoutFailure();
    void rawKeyFormsRefuseWrongSizes_data();
    void rawKeyFormsRefuseWrongSizes();
    void pdfFileRoundTrip();
    void pdfFileFailures();
};

void TestCrypto::cipherTextLength_data()
{
    // Padding adds 1 to 16 bytes, so the length is (n / 16 + 1) * 16: 15 gives 16, 16 gives 32,
    // and 1000 gives 63 * 16 = 1008.
    QTest::addColumn<int>("plainLength");
    QTest::addColumn<int>("cipherLength");
    QTest::newRow("empty gets a whole padding block") << 0 << 16;
    QTest::newRow("one byte") << 1 << 16;
    QTest::newRow("fifteen bytes") << 15 << 16;
    QTest::newRow("one block gets another") << 16 << 32;
    QTest::newRow("one byte over a block") << 17 << 32;
    QTest::newRow("larger") << 1000 << 1008;
}

void TestCrypto::cipherTextLength()
{
    QFETCH(int, plainLength);
    QFETCH(int, cipherLength);
    QByteArray plain(plainLength, '\0');
    for (int i = 0; i < plainLength; ++i)
        plain[i] = char(i * 7 + 3);

    const QByteArray container = Cryptography::encrypt(plain);
    // "8bytesalt" has nine characters; the last one lies beyond the eight that count.
    const QByteArray explicitKey = Cryptography::encrypt(plain, "some key text", "8bytesalt");
    const QByteArray pdf = Cryptography::encryptPdf(plain);
    QCOMPARE(container.size(), cipherLength);
    QCOMPARE(explicitKey.size(), cipherLength);
    QCOMPARE(pdf.size(), cipherLength);

    QCOMPARE(Cryptography::decrypt(container), plain);
    QCOMPARE(Cryptography::decrypt(explicitKey, "some key text", "8bytesalt"), plain);
    QCOMPARE(Cryptography::decryptPdf(pdf), plain);
}

// Fixed outputs of the built-in ciphers, computed outside this program: stored containers and
// print files depend on them.
void TestCrypto::knownCipherTexts()
{
    // Encrypting and decrypting are compared with fixed bytes separately, because a change made to
    // both directions alike would still pass a round trip.
    const QByteArray container = QByteArray::fromHex("f1ed9b95e062f26ad1bcf5bf83aa47731bcbd22633e8c0f48aea47fc0d044c89");
    const QByteArray pdf = QByteArray::fromHex("087245959a2d6f622c6b821e48faa4b3e3a29309f2eb5533bdf350c5c7364c22");
    QCOMPARE(Cryptography::encrypt(kSample).toHex(), container.toHex());
    QCOMPARE(Cryptography::decrypt(container), kSample);
    QCOMPARE(Cryptography::encryptPdf(kSample).toHex(), pdf.toHex());
    QCOMPARE(Cryptography::decryptPdf(pdf), kSample);
}

void TestCrypto::matchesOpensslCommandLine_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("keyText");
    QTest::addColumn<QByteArray>("salt");
    QTest::newRow("empty data") << QByteArray() << QByteArray("passphrase") << QByteArray("saltsalt");
    QTest::newRow("block-sized data") << QByteArray(32, 'x') << QByteArray("k") << QByteArray("12345678abcdef");
    QTest::newRow("binary key text") << QByteArray::fromHex("00ff10ee20dd") << QByteArray::fromHex("0001fffe80")
                                     << QByteArray::fromHex("0102030405060708");
    QTest::newRow("built-in pass phrase") << kSample << kPassPhrase << kSalt;
}

// Our derivation model is first checked against OpenSSL's own one-round derivation, then the
// cipher text against the command line's AES under the derived key and IV.
void TestCrypto::matchesOpensslCommandLine()
{
    if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
        QSKIP("the openssl command is not installed");
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, keyText);
    QFETCH(QByteArray, salt);

    QByteArray key;
    QByteArray iv;
    // Both sides get the same input: 3132333435363738 is the hex form of the salt "12345678". With
    // -P openssl prints the key and IV and stops without enciphering anything.
    bytesToKey("secret", "12345678", 1, &key, &iv);
    const QByteArray printed = runOpenssl({QStringLiteral("enc"), QStringLiteral("-aes-256-cbc"), QStringLiteral("-md"),
                                           QStringLiteral("sha1"), QStringLiteral("-S"), QStringLiteral("3132333435363738"),
                                           QStringLiteral("-pass"), QStringLiteral("pass:secret"), QStringLiteral("-P")},
                                          QByteArray());
    QVERIFY2(printed.contains("key=" + key.toHex().toUpper()), printed.constData());
    QVERIFY2(printed.contains("iv =" + iv.toHex().toUpper()), printed.constData());

    // Cryptography derives with five rounds, unlike the single round above; any other count here
    // would give different cipher text.
    bytesToKey(keyText, salt, 5, &key, &iv);
    const QByteArray ours = Cryptography::encrypt(plain, keyText, salt);
    QCOMPARE(ours.toHex(), opensslCipher(plain, key, iv, true).toHex());
    QCOMPARE(opensslCipher(ours, key, iv, false), plain);

    const QByteArray pdf = Cryptography::encryptPdf(plain);
    QCOMPARE(pdf.toHex(), opensslCipher(plain, kPdfKey, kPdfIv, true).toHex());
}

void TestCrypto::oneArgumentFormUsesEncipheredPassPhrase()
{
    // The pass phrase is not the key text of the one-argument form. It is first enciphered under
    // itself, and the resulting 48 bytes, 32 plus a whole padding block, serve as key text with
    // the same salt.
    const QByteArray keyText = Cryptography::encrypt(kPassPhrase, kPassPhrase, kSalt);
    QCOMPARE(keyText.size(), 48);
    QCOMPARE(keyText.toHex(), QByteArray("c3575243c23bdc14afc2f60cbc052b2f823b02576766b325afe6e93218ecbabf"
                                         "7a496215f89363c801c81d21f1c376a4"));
    for (const QByteArray& plain : {QByteArray(), kSample, QByteArray(4096, 'z')}) {
        QCOMPARE(Cryptography::encrypt(plain), Cryptography::encrypt(plain, keyText, kSalt));
        QCOMPARE(Cryptography::decrypt(Cryptography::encrypt(plain, keyText, kSalt)), plain);
    }
}

void TestCrypto::onlyFirstEightSaltBytesCount()
{
    const QByteArray a = Cryptography::encrypt(kSample, "key", "ABCDEFGH-first");
    QCOMPARE(Cryptography::encrypt(kSample, "key", "ABCDEFGH-second-and-longer"), a);
    QCOMPARE(Cryptography::encrypt(kSample, "key", "ABCDEFGH"), a);
    QVERIFY(Cryptography::encrypt(kSample, "key", "ABCDEFGX-first") != a);
    // Fewer than eight bytes cannot be used without reading past the salt.
    QVERIFY(Cryptography::encrypt(kSample, "key", "short").isEmpty());
    QVERIFY(Cryptography::decrypt(a, "key", "").isEmpty());
}

void TestCrypto::wrongKeyGivesUnusableBytesWithoutFailure()
{
    const QByteArray plain(64, 'p');
    const QByteArray container = Cryptography::encrypt(plain);
    const QByteArray pdf = Cryptography::encryptPdf(plain);

    // The final padding check fails almost always; then only the update output comes back.
    const QByteArray crossed = Cryptography::decryptPdf(container);
    // A wrong key does not reliably give an empty result, since about one time in 256 chance bytes
    // pass as padding. The test therefore asks just for different bytes that are no longer than
    // the input.
    QVERIFY(crossed != plain);
    QVERIFY(crossed.size() <= container.size());
    QVERIFY(Cryptography::decrypt(pdf) != plain);
    QVERIFY(Cryptography::decrypt(container, "other key", kSalt) != plain);

    // Damaged or truncated input.
    QVERIFY(Cryptography::decrypt(container.left(40)) != plain);
    // A damaged first block garbles the first two plain blocks but not the length.
    QByteArray damaged = container;
    // In CBC a plain block depends on its own cipher block and the one before it. Changing byte 0
    // scrambles the first plain block and flips the same bits in byte 16, where 'p' (0x70) becomes
    // 0x25. From byte 32 on, padding included, nothing changes.
    damaged[0] = char(damaged.at(0) ^ 0x55);
    const QByteArray damagedPlain = Cryptography::decrypt(damaged);
    QCOMPARE(damagedPlain.size(), plain.size());
    QVERIFY(damagedPlain.left(32) != plain.left(32));
    QCOMPARE(damagedPlain.mid(32), plain.mid(32));
    QVERIFY(Cryptography::decrypt(QByteArray()).isEmpty());
}

void TestCrypto::rawKeyFormsRefuseWrongSizes_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("iv");
    QTest::addColumn<bool>("usable");
    QTest::newRow("32-byte key, 16-byte IV") << QByteArray(32, 'k') << QByteArray(16, 'i') << true;
    QTest::newRow("short key") << QByteArray(31, 'k') << QByteArray(16, 'i') << false;
    QTest::newRow("long key") << QByteArray(33, 'k') << QByteArray(16, 'i') << false;
    QTest::newRow("short IV") << QByteArray(32, 'k') << QByteArray(8, 'i') << false;
    QTest::newRow("empty key and IV") << QByteArray() << QByteArray() << false;
}

void TestCrypto::rawKeyFormsRefuseWrongSizes()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, iv);
    QFETCH(bool, usable);
    const QByteArray cipher = Cryptography::encryptPdf(kSample, key, iv);
    QCOMPARE(!cipher.isEmpty(), usable);
    // A refused encryption leaves cipher empty, and decrypting nothing gives nothing anyway. The
    // 32 filler bytes make the empty result depend on the key and IV sizes.
    QCOMPARE(Cryptography::decryptPdf(usable ? cipher : QByteArray(32, 'c'), key, iv).isEmpty(), !usable);
    if (usable)
        QCOMPARE(Cryptography::decryptPdf(cipher, key, iv), kSample);
}

void TestCrypto::pdfFileRoundTrip()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString plainPath = dir.filePath(QStringLiteral("print.pdf"));
    const QString encryptedPath = dir.filePath(QStringLiteral("enc_print.pdf"));
    const QString decryptedPath = dir.filePath(QStringLiteral("back.pdf"));
    // This makes 5016 bytes, so the encrypted file must have 5024; any rest of the 100000 bytes
    // written to that path beforehand would show as a tail.
    const QByteArray content = "%PDF-1.6\n" + QByteArray(5000, 'q') + "\n%%EOF\n";
    QVERIFY(writeBytes(plainPath, content));
    QVERIFY(writeBytes(encryptedPath, QByteArray(100000, 'o')));  // truncated by the write

    QVERIFY(Cryptography::encryptPdfFile(plainPath, encryptedPath, false));
    QVERIFY(QFile::exists(plainPath));
    QCOMPARE(fileBytes(encryptedPath), Cryptography::encryptPdf(content));

    QVERIFY(Cryptography::decryptPdfFile(encryptedPath, decryptedPath, true));
    QVERIFY(!QFile::exists(encryptedPath));
    QCOMPARE(fileBytes(decryptedPath), content);
}

void TestCrypto::pdfFileFailures()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("print.pdf"));
    const QString target = dir.filePath(QStringLiteral("out.pdf"));
    const QByteArray content = "%PDF-1.6 content";
    QVERIFY(writeBytes(source, content));

    // Missing source: nothing is created.
    QVERIFY(!Cryptography::encryptPdfFile(dir.filePath(QStringLiteral("missing.pdf")), target, true));
    QVERIFY(!QFile::exists(target));

    // Target cannot be opened: the source stays although removal was asked for.
    QVERIFY(!Cryptography::encryptPdfFile(source, dir.filePath(QStringLiteral("no/such/folder/out.pdf")), true));
    QCOMPARE(fileBytes(source), content);

    // A target naming the source is refused, in any spelling of its path.
    QVERIFY(!Cryptography::encryptPdfFile(source, source, true));
    // This path differs from the source as text but names the same file, so comparing strings
    // would miss it, and opening it for writing would empty the source.
    QVERIFY(!Cryptography::encryptPdfFile(source, dir.path() + QStringLiteral("/./print.pdf"), false));
    QCOMPARE(fileBytes(source), content);

    // The result cannot be written whole (no space left): failure, and the source stays.
    if (QFile::exists(QStringLiteral("/dev/full"))) {
        QVERIFY(!Cryptography::encryptPdfFile(source, QStringLiteral("/dev/full"), true));
        QCOMPARE(fileBytes(source), content);
    }

    // A source that opens but cannot be read to the end is no file to encipher.
    if (QFile::exists(QStringLiteral("/proc/self/mem"))) {
        // This file can be opened, but reading from offset 0 fails because nothing is mapped
        // there. The target may not be created until the source has been read whole.
        QVERIFY(!Cryptography::encryptPdfFile(QStringLiteral("/proc/self/mem"), target, false));
        QVERIFY(!QFile::exists(target));
    }

    // Decrypting an empty file gives nothing: no target is made and the source stays.
    const QString empty = dir.filePath(QStringLiteral("empty.pdf"));
    QVERIFY(writeBytes(empty, QByteArray()));
    // Even an empty plain file enciphers to 16 bytes, so an encrypted file of length zero cannot
    // be a valid one and counts as a failure.
    QVERIFY(!Cryptography::decryptPdfFile(empty, target, true));
    QVERIFY(!QFile::exists(target));
    QVERIFY(QFile::exists(empty));
}

// The slots run under a QCoreApplication, so no display is needed. The moc file is included
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestCrypto)
#include "tst_crypto.moc"
