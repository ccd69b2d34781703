// The bytes a second start sends over the single-instance socket, read as one message frame.
#include "FuzzApplication.h"

#include "app/QtLocalPeer.h"

#include <QtEndian>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzApplication(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    QString whole;
    const QtLocalPeer::FrameState wholeState = QtLocalPeer::readMessageFrame(bytes, &whole);

    // A socket may hand the bytes over in any pieces: every prefix shorter than the frame is
    // incomplete, and every prefix that holds it gives the same answer as the whole.
    QList<qsizetype> prefixes;
    for (qsizetype n = 0; n <= qMin<qsizetype>(bytes.size(), 8); ++n)
        prefixes.append(n);
    qsizetype frameEnd = -1;
    if (bytes.size() >= 4) {
        const quint32 length = qFromBigEndian<quint32>(bytes.constData());
        if (length <= QtLocalPeer::maxMessageLength)
            frameEnd = 4 + qsizetype(length);
        for (qsizetype n : {frameEnd - 1, frameEnd})
            if (n >= 0 && n <= bytes.size())
                prefixes.append(n);
    }
    prefixes.append(bytes.size());
    for (qsizetype n : std::as_const(prefixes)) {
        QString read = QStringLiteral("untouched");
        const QtLocalPeer::FrameState state = QtLocalPeer::readMessageFrame(bytes.left(n), &read);
        QtLocalPeer::FrameState expected = QtLocalPeer::FrameIncomplete;
        if (n >= 4)
            expected = frameEnd < 0 ? QtLocalPeer::FrameTooLong
                                    : (n >= frameEnd ? QtLocalPeer::FrameComplete : QtLocalPeer::FrameIncomplete);
        if (state != expected)
            abort();
        if (state == QtLocalPeer::FrameComplete ? read != whole : read != QStringLiteral("untouched"))
            abort();
    }
    if (wholeState == QtLocalPeer::FrameComplete && whole.toUtf8().size() > 3 * qsizetype(bytes.size()))
        abort();
    return 0;
}
