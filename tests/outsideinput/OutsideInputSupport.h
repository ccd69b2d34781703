#pragma once

// Fixtures of outside input made on the spot: grey PNGs of any size from a few bytes per row,
// the clipboard bytes another program could offer, and the peak memory of a piece of work.

#include "app/ImageRaw.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/dragdrop/ApplicationMime.h"
#include "view/dragdrop/ClipboardData.h"

#include <QByteArray>
#include <QClipboard>
#include <QDataStream>
#include <QFile>
#include <QGuiApplication>
#include <QIODevice>
#include <QMimeData>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <zlib.h>

#include <functional>

#include <sys/stat.h>

namespace outside {

inline void appendChunk(QByteArray& png, const char* type, const QByteArray& data)
{
    char length[4];
    qToBigEndian(quint32(data.size()), length);
    png.append(length, 4);
    QByteArray body(type, 4);
    body += data;
    png += body;
    char crc[4];
    qToBigEndian(quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))), crc);
    png.append(crc, 4);
}

// An 8-bit grey PNG whose left half is white and right half black; deflated row by row, so a
// picture of hundreds of megapixels takes a few hundred kilobytes and no more memory than that.
inline QByteArray greyPng(int width, int height)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header(13, '\0');
    qToBigEndian(quint32(width), header.data());
    qToBigEndian(quint32(height), header.data() + 4);
    header[8] = 8; // bits
    header[9] = 0; // grey
    appendChunk(png, "IHDR", header);

    QByteArray row(width + 1, '\0');
    for (int x = 0; x < width / 2; ++x)
        row[1 + x] = char(0xff);
    z_stream stream{};
    deflateInit(&stream, 9);
    QByteArray compressed;
    QByteArray out(1 << 16, '\0');
    for (int y = 0; y <= height; ++y) {
        const bool last = y == height;
        stream.next_in = last ? nullptr : reinterpret_cast<Bytef*>(row.data());
        stream.avail_in = last ? 0 : uInt(row.size());
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = uInt(out.size());
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            compressed.append(out.constData(), out.size() - int(stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    appendChunk(png, "IDAT", compressed);
    appendChunk(png, "IEND", QByteArray());
    return png;
}

// Puts bytes on the system clipboard under the program's own formats, as another program could.
inline void offerItems(const QByteArray& itemXml, int itemCount, const QList<ImageRaw>& raws = {})
{
    ClipboardData summary;
    summary.itemCount = itemCount;
    summary.imageCount = int(raws.size());
    summary.imageItemsOnly = true;
    QByteArray record;
    {
        QDataStream stream(&record, QIODevice::WriteOnly);
        stream << summary;
    }
    auto* mime = new QMimeData;
    mime->setData(ApplicationMime::clipboardClipDataMimeType(), record);
    mime->setData(ApplicationMime::clipboardItemMimeType(), itemXml);
    if (!raws.isEmpty()) {
        QByteArray list;
        QDataStream stream(&list, QIODevice::WriteOnly);
        stream << raws;
        mime->setData(ApplicationMime::clipboardImageRawMimeType(), list);
    }
    QGuiApplication::clipboard()->setMimeData(mime);
    ApplicationClipboard::instance()->refresh();
}

// One photo box nested depth times in itself.
inline QByteArray deepItemXml(int depth)
{
    QByteArray xml("<?xml version=\"1.0\"?><root>");
    xml.reserve(depth * 24 + 64);
    for (int i = 0; i < depth; ++i)
        xml += "<ImageItem>";
    for (int i = 0; i < depth; ++i)
        xml += "</ImageItem>";
    xml += "</root>";
    return xml;
}

// Rows of the kinds of path that are no regular file, for notARegularFile.
inline void notARegularFileRows()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << QStringLiteral("pipe");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("link to a named pipe") << QStringLiteral("link");
}

// A project-named path in the folder of that kind; empty when it could not be made.
inline QString notARegularFile(const QTemporaryDir& folder, const QString& kind)
{
    const QString pipe = folder.filePath(QStringLiteral("pipe.tessaravond"));
    if (::mkfifo(QFile::encodeName(pipe).constData(), 0600) != 0)
        return QString();
    if (kind == QLatin1String("folder")) {
        const QString path = folder.filePath(QStringLiteral("folder.tessaravond"));
        return QDir().mkdir(path) ? path : QString();
    }
    if (kind == QLatin1String("link")) {
        const QString path = folder.filePath(QStringLiteral("link.tessaravond"));
        return QFile::link(pipe, path) ? path : QString();
    }
    return pipe;
}

inline qint64 statusKib(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// How far the resident memory rose above its level before the work, in MiB; -1 where the
// system cannot reset its peak.
inline qint64 peakGrowthMib(const std::function<void()>& work)
{
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    if (!reset.open(QIODevice::WriteOnly) || reset.write("5") != 1)
        return -1;
    reset.close();
    const qint64 before = statusKib("VmRSS:");
    work();
    const qint64 peak = statusKib("VmHWM:");
    return before < 0 || peak < 0 ? -1 : (peak - before) / 1024;
}

} // namespace outside
