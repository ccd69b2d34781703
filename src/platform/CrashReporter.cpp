/*
 * Turns a fatal signal into a small text file and then lets the process end by that same signal.
 * init() runs in normal context and does what needs Qt or allocation: it makes the folder, copies
 * the strings into fixed char arrays, sets up a separate signal stack and installs
 * onFatalSignal(). The handler takes its strings from those arrays and formats its numbers with
 * the helpers here. The user id has its own array that init() leaves alone, so setUserId() may
 * come before or after it.
 */
#include "platform/CrashReporter.h"

#include <QByteArray>
#include <QDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Everything the handler needs is prepared here beforehand: in the handler only async-signal-safe
// calls are allowed, so no allocation, no locale, no stdio.
constexpr size_t kFieldSize = 4096;
char sFolder[kFieldSize];
char sRelease[256];
char sUserId[256];
char sAttachment[kFieldSize];
volatile sig_atomic_t sInitialized = 0;
volatile sig_atomic_t sHandling = 0;

const int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// The actions in force before init(), index for index with kSignals, so that shutdown() can put
// them back.
struct sigaction sPrevious[sizeof kSignals / sizeof kSignals[0]];
char sAltStack[64 * 1024];

// Cuts the UTF-8 text at size - 1 bytes and terminates it. size must be at least 1, as size - 1
// would wrap around for 0.
void copyField(char *target, size_t size, const QString &value)
{
    const QByteArray bytes = value.toUtf8();
    const size_t n = qMin(size - 1, static_cast<size_t>(bytes.size()));
    std::memcpy(target, bytes.constData(), n);
    target[n] = '\0';
}

size_t textLength(const char *text)
{
    size_t n = 0;
    while (text[n])
        ++n;
    return n;
}

void writeText(int fd, const char *text)
{
    size_t left = textLength(text);
    // write() may take fewer bytes than asked, so text and left move on by what was taken. An
    // interrupted call is repeated; after another error the rest is dropped.
    while (left > 0) {
        const ssize_t written = ::write(fd, text, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        text += written;
        left -= static_cast<size_t>(written);
    }
}

// Decimal digits of a non-negative number into buffer (at least 24 bytes).
const char *formatNumber(char *buffer, long long value)
{
    char digits[24];
    int n = 0;
    bool negative = value < 0;
    // Negating in unsigned arithmetic also works for the smallest long long, whose positive
    // counterpart does not fit the signed type.
    unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(value)
                                    : static_cast<unsigned long long>(value);
    do {
        // The digits come out last first: 305 is stored as 5, 0, 3 and copied back in reverse
        // below. Testing v after the first digit makes 0 come out as "0".
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v && n < 22);
    int i = 0;
    if (negative)
        buffer[i++] = '-';
    while (n)
        buffer[i++] = digits[--n];
    buffer[i] = '\0';
    return buffer;
}

// target must already hold a terminated string, which is why the handler empties path first. Text
// that does not fit is cut.
void appendText(char *target, size_t size, const char *text)
{
    size_t at = textLength(target);
    while (*text && at + 1 < size)
        target[at++] = *text++;
    target[at] = '\0';
}

void onFatalSignal(int signalNumber)
{
    // A second fatal signal during the report skips straight to the default action instead of
    // starting another report.
    if (!sHandling) {
        sHandling = 1;
        char number[24];
        char path[kFieldSize + 64];
        path[0] = '\0';
        appendText(path, sizeof path, sFolder);
        appendText(path, sizeof path, "/crash-");
        // number can be reused at once because appendText() has already copied it. Time 1000 and
        // process id 77 give "/crash-1000-77.txt" below the folder.
        appendText(path, sizeof path, formatNumber(number, static_cast<long long>(::time(nullptr))));
        appendText(path, sizeof path, "-");
        appendText(path, sizeof path, formatNumber(number, static_cast<long long>(::getpid())));
        appendText(path, sizeof path, ".txt");

        const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0) {
            writeText(fd, "signal: ");
            writeText(fd, formatNumber(number, signalNumber));
            writeText(fd, "\ntime: ");
            writeText(fd, formatNumber(number, static_cast<long long>(::time(nullptr))));
            writeText(fd, "\nrelease: ");
            writeText(fd, sRelease);
            writeText(fd, "\nuser: ");
            writeText(fd, sUserId);
            writeText(fd, "\nattachment: ");
            writeText(fd, sAttachment);
            writeText(fd, "\nbacktrace:\n");
            void *frames[64];
            const int count = ::backtrace(frames, 64);
            ::backtrace_symbols_fd(frames, count, fd);
            ::close(fd);
        }
    }
    // Let the system's default action end the process as it would have without us.
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

} // namespace

bool CrashReporter::init(const Options &options)
{
    if (!QDir().mkpath(options.databasePath))
        return false;
    copyField(sFolder, sizeof sFolder, QDir(options.databasePath).absolutePath());
    copyField(sRelease, sizeof sRelease, options.release);
    copyField(sAttachment, sizeof sAttachment, options.attachmentPath);
    // Nothing is sent anywhere: without a transport of our own, reports stay in the folder, and
    // with the default empty DSN nothing would be sent in any case.
    Q_UNUSED(options.dsn)

    // backtrace() loads its unwinder on first use; do that now, not inside the handler.
    void *warmUp[2];
    ::backtrace(warmUp, 2);

    stack_t stack;
    std::memset(&stack, 0, sizeof stack);
    stack.ss_sp = sAltStack;
    stack.ss_size = sizeof sAltStack;
    ::sigaltstack(&stack, nullptr);

    for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) {
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_handler = onFatalSignal;
        // SA_ONSTACK runs the handler on sAltStack, since an overflowed stack has no room for its
        // frame. SA_RESETHAND restores the default action on entry, so the handler runs at most
        // once per installed signal.
        action.sa_flags = SA_ONSTACK | SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        ::sigaction(kSignals[i], &action, &sPrevious[i]);
    }
    sInitialized = 1;
    return true;
}

void CrashReporter::setUserId(const QString &userId)
{
    copyField(sUserId, sizeof sUserId, userId);
}

bool CrashReporter::isInitialized()
{
    return sInitialized != 0;
}

void CrashReporter::shutdown()
{
    if (!sInitialized)
        return;
    for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i)
        ::sigaction(kSignals[i], &sPrevious[i], nullptr);
    sInitialized = 0;
}
