#pragma once

#include "images/ImageCacheKey.h"

#include <QList>
#include <QThreadPool>

#include <atomic>
#include <memory>

class ImageManager;
class Sheet;

// Decodes the photos of the sheets a render paints next at their print size into the image
// cache on pool threads, on every core the painting thread leaves free, while the GUI thread
// paints; painting then finds them there (or waits for them) instead of decoding them itself.
// How far it runs ahead is bounded by the bytes of decoded pictures not painted yet, so that
// they stay in the cache until painted. One per render; it waits for its decodes when it goes,
// so none outlives the render's project.
class PdfImageDecoder
{
public:
    PdfImageDecoder();
    ~PdfImageDecoder();

    PdfImageDecoder(const PdfImageDecoder&) = delete;
    PdfImageDecoder& operator=(const PdfImageDecoder&) = delete;

    // The cache keys of the sheet's photos at print resolution, never above their own pixels.
    // GUI thread (reads model objects).
    static QList<ImageCacheKey> printKeys(Sheet* sheet);

    // GUI thread: queues the sheet's photos; they are decoded while the caller goes on.
    void decodeAhead(Sheet* sheet);
    // Whether the pictures queued and not painted yet leave room for another sheet's.
    bool hasRoomAhead() const;
    // Any thread: waits until the sheet's queued photos are decoded (at once for a sheet never
    // queued, or once stopped).
    void waitForSheet(Sheet* sheet);
    // The sheet is painted: its pictures no longer count against the room ahead.
    void sheetPainted(Sheet* sheet);
    // Drops the decodes that have not started and waits for those that run.
    void stop();
    // Waits for every queued decode.
    void waitForDone();

    // Photos decoded (or found decoded) so far.
    int decodedCount() const;

    // The bytes of decoded pictures kept ahead of the paint at most.
    static qint64 roomAhead();

    struct State;

private:
    QThreadPool mPool;
    std::shared_ptr<State> mState;
};
