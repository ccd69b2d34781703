#pragma once

#include <QByteArray>
#include <QString>

typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;

// AES-256-CBC with PKCS#7 padding and no header of any kind. The container data and the
// print files of existing installations depend on every byte, so key derivation, buffer
// handling and the tolerant decryption must stay exactly as they are.
class Cryptography
{
public:
    // Container cipher: key text and salt are the built-in ones.
    static QByteArray encrypt(const QByteArray& data);
    static QByteArray decrypt(const QByteArray& data);

    // Key and IV derived from keyText and the first 8 bytes of salt.
    static QByteArray encrypt(const QByteArray& data, const QByteArray& keyText, const QByteArray& salt);
    static QByteArray decrypt(const QByteArray& data, const QByteArray& keyText, const QByteArray& salt);

    // Print-file cipher.
    static QByteArray encryptPdf(const QByteArray& data);
    static QByteArray decryptPdf(const QByteArray& data);

    // Raw 32-byte key and 16-byte IV; any other size gives an empty result.
    static QByteArray encryptPdf(const QByteArray& data, const QByteArray& key, const QByteArray& iv);
    static QByteArray decryptPdf(const QByteArray& data, const QByteArray& key, const QByteArray& iv);

    static bool cryptPdfFile(const QString& sourcePath, const QString& targetPath, bool removeSource,
                             bool encrypt);
    static bool encryptPdfFile(const QString& sourcePath, const QString& targetPath, bool removeSource);
    static bool decryptPdfFile(const QString& sourcePath, const QString& targetPath, bool removeSource);

private:
    Cryptography() = delete;
};

// Derives key and IV with EVP_BytesToKey (SHA-1, 5 rounds, 8 salt bytes) and prepares ctx.
// Returns 0, or -1 when the derived key is not 32 bytes (ctx is then left untouched).
int aes_init(const unsigned char* keyData, int keyDataLength, const unsigned char* salt, EVP_CIPHER_CTX* ctx,
             bool encrypt);

// Prepares ctx with a raw key and IV; the int argument is not used.
int aes_init_pdf(const unsigned char* key, int unused, const unsigned char* iv, EVP_CIPHER_CTX* ctx, bool encrypt);
