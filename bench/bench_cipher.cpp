// The container cipher on a 10 MB document against AES-256-CBC through OpenSSL directly with a
// fixed key: the floor for the same bytes.
#include "BenchSupport.h"

#include "app/Cryptography.h"

#include <openssl/evp.h>

namespace {

// Four timed loops work on one 10 MiB block of noise and its enciphered form, both made on first
// use and kept for the life of the process. Two loops go through Cryptography, two through
// opensslAes, which does the same job with nothing around the cipher calls. main pairs the loops
// by direction, so each ratio compares encryption with encryption or decryption with decryption.
constexpr qsizetype kDocumentSize = 10 * 1024 * 1024;

const QByteArray& document()
{
    static const QByteArray bytes = noiseBytes(kDocumentSize, 10);
    return bytes;
}

const QByteArray& enciphered()
{
    static const QByteArray bytes = Cryptography::encrypt(document());
    return bytes;
}

// Runs one whole buffer through a fresh context in a single update, in either direction. The
// lengths are passed as int, which the 10 MiB input fits easily.
QByteArray opensslAes(const QByteArray& input, bool encrypt)
{
    static const unsigned char key[32] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                          17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
    static const unsigned char iv[16] = {0};
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // CBC padding adds 1 to 16 bytes: 10485760 is a multiple of 16, so encryption gives a full
    // extra block, 10485776 bytes.
    QByteArray out(input.size() + 16, Qt::Uninitialized);
    int length = 0;
    int last = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    auto* i = reinterpret_cast<const unsigned char*>(input.constData());
    if (encrypt) {
        EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, iv);
        EVP_EncryptUpdate(ctx, o, &length, i, int(input.size()));
        EVP_EncryptFinal_ex(ctx, o + length, &last);
    } else {
        EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, iv);
        EVP_DecryptUpdate(ctx, o, &length, i, int(input.size()));
        EVP_DecryptFinal_ex(ctx, o + length, &last);
    }
    EVP_CIPHER_CTX_free(ctx);
    // The final call writes behind the update's output, so the true size is the sum of both
    // lengths.
    out.truncate(length + last);
    return out;
}

void cryptographyEncrypt(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Cryptography::encrypt(document()));
    state.SetBytesProcessed(state.iterations() * kDocumentSize);
}

void cryptographyDecrypt(benchmark::State& state)
{
    // Proves the round trip before the clock starts, and also builds the enciphered input there.
    if (Cryptography::decrypt(enciphered()) != document())
        state.SkipWithError("the cipher does not give the document back");
    for (auto _ : state)
        benchmark::DoNotOptimize(Cryptography::decrypt(enciphered()));
    state.SetBytesProcessed(state.iterations() * kDocumentSize);
}

void opensslEncrypt(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(opensslAes(document(), true));
    state.SetBytesProcessed(state.iterations() * kDocumentSize);
}

void opensslDecrypt(benchmark::State& state)
{
    // Enciphered ahead of the loop so that only decryption is timed.
    const QByteArray input = opensslAes(document(), true);
    for (auto _ : state)
        benchmark::DoNotOptimize(opensslAes(input, false));
    state.SetBytesProcessed(state.iterations() * kDocumentSize);
}

} // namespace

BENCHMARK(cryptographyEncrypt)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(opensslEncrypt)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(cryptographyDecrypt)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(opensslDecrypt)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv,
                         {{"cryptographyEncrypt", "opensslEncrypt", "Cryptography::encrypt (10 MB) / OpenSSL AES-256-CBC"},
                          {"cryptographyDecrypt", "opensslDecrypt", "Cryptography::decrypt (10 MB) / OpenSSL AES-256-CBC"}});
}
