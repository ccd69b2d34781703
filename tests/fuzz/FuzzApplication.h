#pragma once

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

// Log lines of the code under test are noise at thousands of runs a second; a fatal message
// still ends the run, so that the fuzzer reports it.
inline void quietFuzzMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "FATAL: %s\n", qPrintable(message));
        std::abort();
    }
}

// The fuzzers' one application object. Qt gets its own argument list: it would otherwise take
// away arguments that libFuzzer reads after the initializer has run.
inline void startFuzzApplication(bool gui)
{
    static int argc = 1;
    static char name[] = "fuzzer";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance())
        return;
    // Offscreen unless the run says otherwise; a fuzzer never needs a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (gui)
        new QGuiApplication(argc, argv);
    else
        new QCoreApplication(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    if (!qEnvironmentVariableIsSet("TESSARAVOND_FUZZ_LOG"))
        qInstallMessageHandler(quietFuzzMessages);
}

// The fuzz input as bytes Qt can hold (libFuzzer's sizes fit: its inputs are small).
inline QByteArray fuzzBytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}
