#include "app/Cryptography.h"

#include "app/Utilities.h"
#include "platform/DeploymentSettings.h"

#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>

#include <climits>
#include <cstdio>
#include <memory>

namespace {

constexpr int kBlockSize = 16;
constexpr int kKeySize = 32;
constexpr int kDerivationRounds = 5;
constexpr int kSaltSize = 8;

struct CipherConstants
{
    QByteArray passPhrase;
    QByteArray salt;
    QByteArray pdfIv;
};

QByteArray deploymentValue(const QString& key, const char* builtIn, int expectedSize)
{
    const QByteArray value = DeploymentSettings::value(key, QString::fromLatin1(builtIn)).toUtf8();
    if (value.size() == expectedSize)
        return value;
    // A value of another form would make every container and print file unreadable.
    qWarning("Cryptography: the deployment setting %s has the wrong form; using the built-in value",
             qPrintable(key));
    return QByteArray(builtIn);
}

// Read once; the values are the deployment's and never change during a run.
const CipherConstants& cipherConstants()
{
    static const CipherConstants constants{
        deploymentValue(QStringLiteral("cipher/containerPassPhrase"), "7c1e0a9b8d2f4e6a3b5c7d9e1f0a2b4c", 32),
        deploymentValue(QStringLiteral("cipher/containerSalt"), "5d8a2c6e0b9f7a1d3c5e8b0a6f2d4c7e", 32),
        deploymentValue(QStringLiteral("cipher/pdfIv"), "b7e1d5a9c3f80e2d", 16)};
    return constants;
}

struct ContextDeleter
{
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using ContextPtr = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

// One update over the whole input and the final step. The final step of a decryption is not
// checked: a failed padding check leaves the update output alone, as stored files expect.
QByteArray runCipher(EVP_CIPHER_CTX* ctx, const QByteArray& data, bool encrypt)
{
    if (data.size() > INT_MAX - 2 * kBlockSize)
        return QByteArray();
    const int inputLength = int(data.size());
    QByteArray out(inputLength + kBlockSize, Qt::Uninitialized);
    auto* input = reinterpret_cast<const unsigned char*>(data.constData());
    auto* output = reinterpret_cast<unsigned char*>(out.data());
    int updateLength = 0;
    int finalLength = 0;
    if (encrypt) {
        if (EVP_EncryptUpdate(ctx, output, &updateLength, input, inputLength) != 1)
            return QByteArray();
        if (EVP_EncryptFinal_ex(ctx, output + updateLength, &finalLength) != 1)
            finalLength = 0;
    } else {
        if (EVP_DecryptUpdate(ctx, output, &updateLength, input, inputLength) != 1)
            return QByteArray();
        if (EVP_DecryptFinal_ex(ctx, output + updateLength, &finalLength) != 1)
            finalLength = 0;
    }
    out.truncate(updateLength + finalLength);
    return out;
}

QByteArray containerCrypt(const QByteArray& data, const QByteArray& keyText, const QByteArray& salt, bool encrypt)
{
    // EVP_BytesToKey reads exactly eight salt bytes; a shorter salt would be read past its end.
    if (salt.size() < kSaltSize || keyText.size() > INT_MAX)
        return QByteArray();
    ContextPtr ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        return QByteArray();
    if (aes_init(reinterpret_cast<const unsigned char*>(keyText.constData()), int(keyText.size()),
                 reinterpret_cast<const unsigned char*>(salt.constData()), ctx.get(), encrypt) != 0)
        return QByteArray();
    return runCipher(ctx.get(), data, encrypt);
}

QByteArray pdfCrypt(const QByteArray& data, const QByteArray& key, const QByteArray& iv, bool encrypt)
{
    if (key.size() != kKeySize || iv.size() != kBlockSize)
        return QByteArray();
    ContextPtr ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        return QByteArray();
    if (aes_init_pdf(reinterpret_cast<const unsigned char*>(key.constData()), int(key.size()),
                     reinterpret_cast<const unsigned char*>(iv.constData()), ctx.get(), encrypt) != 0)
        return QByteArray();
    return runCipher(ctx.get(), data, encrypt);
}

// The container key text is the pass phrase enciphered under itself; built per call, never kept.
QByteArray containerKeyText()
{
    const CipherConstants& c = cipherConstants();
    return Cryptography::encrypt(c.passPhrase, c.passPhrase, c.salt);
}

// The print-file key: the pass phrase with its first 14 characters moved to its end.
QByteArray pdfKey()
{
    const QString phrase = QString::fromUtf8(cipherConstants().passPhrase);
    return (phrase.mid(14) + phrase.left(14)).toUtf8();
}

} // namespace

int aes_init(const unsigned char* keyData, int keyDataLength, const unsigned char* salt, EVP_CIPHER_CTX* ctx,
             bool encrypt)
{
    unsigned char key[kKeySize];
    unsigned char iv[kBlockSize];
    const int keyLength = EVP_BytesToKey(EVP_aes_256_cbc(), EVP_sha1(), salt, keyData, keyDataLength,
                                         kDerivationRounds, key, iv);
    if (keyLength != kKeySize) {
        std::printf("Key size is %d bits - should be 256 bits\n", keyLength * 8);
        return -1;
    }
    if (encrypt)
        EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, iv);
    else
        EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, iv);
    OPENSSL_cleanse(key, sizeof key);
    OPENSSL_cleanse(iv, sizeof iv);
    return 0;
}

int aes_init_pdf(const unsigned char* key, int, const unsigned char* iv, EVP_CIPHER_CTX* ctx, bool encrypt)
{
    if (encrypt)
        EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, iv);
    else
        EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, iv);
    return 0;
}

QByteArray Cryptography::encrypt(const QByteArray& data)
{
    return encrypt(data, containerKeyText(), cipherConstants().salt);
}

QByteArray Cryptography::decrypt(const QByteArray& data)
{
    return decrypt(data, containerKeyText(), cipherConstants().salt);
}

QByteArray Cryptography::encrypt(const QByteArray& data, const QByteArray& keyText, const QByteArray& salt)
{
    return containerCrypt(data, keyText, salt, true);
}

QByteArray Cryptography::decrypt(const QByteArray& data, const QByteArray& keyText, const QByteArray& salt)
{
    return containerCrypt(data, keyText, salt, false);
}

QByteArray Cryptography::encryptPdf(const QByteArray& data)
{
    return encryptPdf(data, pdfKey(), cipherConstants().pdfIv);
}

QByteArray Cryptography::decryptPdf(const QByteArray& data)
{
    return decryptPdf(data, pdfKey(), cipherConstants().pdfIv);
}

QByteArray Cryptography::encryptPdf(const QByteArray& data, const QByteArray& key, const QByteArray& iv)
{
    return pdfCrypt(data, key, iv, true);
}

QByteArray Cryptography::decryptPdf(const QByteArray& data, const QByteArray& key, const QByteArray& iv)
{
    return pdfCrypt(data, key, iv, false);
}

bool Cryptography::cryptPdfFile(const QString& sourcePath, const QString& targetPath, bool removeSource,
                                bool encrypt)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return false;

    // Writing over the source would destroy it before the result exists, and removing the
    // source afterwards would remove the result.
    const QFileInfo targetInfo(targetPath);
    if (targetInfo.exists() && targetInfo.canonicalFilePath() == QFileInfo(sourcePath).canonicalFilePath())
        return false;

    const QByteArray data = source.readAll();
    // A read that broke off would encipher a shortened file and report it as done.
    const bool readWhole = source.error() == QFileDevice::NoError;
    source.close();
    if (!readWhole)
        return false;
    const QByteArray result = encrypt ? encryptPdf(data) : decryptPdf(data);
    if (result.isEmpty())
        return false;

    // Print files are the user's alone, as every file of the data folder.
    QFile target(targetPath);
    if (!openPrivateFile(target, QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool written = target.write(result) == result.size() && target.flush();
    target.close();
    if (!written)
        return false;
    if (removeSource)
        QFile::remove(sourcePath);
    return true;
}

bool Cryptography::encryptPdfFile(const QString& sourcePath, const QString& targetPath, bool removeSource)
{
    return cryptPdfFile(sourcePath, targetPath, removeSource, true);
}

bool Cryptography::decryptPdfFile(const QString& sourcePath, const QString& targetPath, bool removeSource)
{
    return cryptPdfFile(sourcePath, targetPath, removeSource, false);
}
