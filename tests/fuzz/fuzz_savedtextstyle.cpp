// A saved text style as the settings hold it: the streamed (name, data) entry and the style's
// streamed attribute map, rebuilt into a text style and written out again.
#include "FuzzApplication.h"

#include "model/styles/DefaultTextItemStyle.h"
#include "text/SavedTextStyle.h"

#include <QDataStream>

#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzApplication(true);
    return 0;
}

namespace {

void rebuild(const SavedTextStyle& saved)
{
    std::unique_ptr<DefaultTextItemStyle> style(saved.toTextStyle());
    if (!style)
        abort(); // every data gives a style, the defaults at worst
    SavedTextStyle again;
    again.data = SavedTextStyle::styleToData(style.get());
    std::unique_ptr<DefaultTextItemStyle> reread(again.toTextStyle());
    if (!reread)
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    // The bytes as one style's data.
    SavedTextStyle direct;
    direct.data = bytes;
    rebuild(direct);

    // The bytes as a streamed entry holding name and data.
    QDataStream stream(bytes);
    SavedTextStyle entry;
    stream >> entry;
    if (stream.status() == QDataStream::Ok)
        rebuild(entry);
    return 0;
}
