// A photo's bytes, read as a JPEG stream with an EXIF block and as a bare block; then the block
// written back and saved into the same stream.
#include "FuzzApplication.h"

#include "images/QExifImageHeader.h"

#include <QBuffer>
#include <QImage>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzApplication(true);
    return 0;
}

namespace {

// What a header holds never exceeds the bytes it was read from.
void checkHeld(const QExifImageHeader& header, qsizetype inputSize)
{
    qint64 held = 0;
    const auto add = [&held](const QExifValue& value) {
        held += value.type() == QExifValue::Ascii ? value.count() - 1 : value.count();
    };
    for (auto tag : header.imageTags())
        add(header.value(tag));
    for (auto tag : header.extendedTags())
        add(header.value(tag));
    for (auto tag : header.gpsTags())
        add(header.value(tag));
    if (held > inputSize)
        abort();
}

void writeAndReread(const QExifImageHeader& header)
{
    QByteArray block;
    QBuffer out(&block);
    out.open(QIODevice::WriteOnly);
    if (header.write(&out) != block.size() || header.size() != block.size())
        abort();
    QBuffer in(&block);
    in.open(QIODevice::ReadOnly);
    QExifImageHeader again;
    if (!again.read(&in) || again.imageTags() != header.imageTags() || again.extendedTags() != header.extendedTags()
        || again.gpsTags() != header.gpsTags())
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);

    QByteArray stream = bytes;
    QBuffer jpeg(&stream);
    jpeg.open(QIODevice::ReadOnly);
    QExifImageHeader header;
    if (header.loadFromJpeg(&jpeg)) {
        checkHeld(header, bytes.size());
        header.thumbnail();
        writeAndReread(header);
    }

    QBuffer block(&stream);
    block.open(QIODevice::ReadOnly);
    QExifImageHeader bare;
    if (bare.read(&block)) {
        checkHeld(bare, bytes.size());
        bare.thumbnail();
        writeAndReread(bare);
    }

    // Saving either succeeds with the stream grown or unchanged in length, or leaves it alone.
    QByteArray target = bytes;
    QBuffer device(&target);
    device.open(QIODevice::ReadWrite);
    QExifImageHeader small;
    small.setValue(QExifImageHeader::Orientation, QExifValue(quint16(6)));
    if (!small.saveToJpeg(&device)) {
        if (target != bytes)
            abort();
    } else if (target.size() < bytes.size() || !target.startsWith("\xFF\xD8")) {
        abort();
    }
    return 0;
}
