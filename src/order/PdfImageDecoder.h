#pragma once

#include "images/ImageCacheKey.h"

#include <QList>
#include <QThreadPool>

#include <atomic>
#include <memory>

class ImageManager;
class Sheet;

// Decodes the photos of the sheet a render paints next at their print size into the image
// cache on pool threads, while the GUI thread paints the current one; painting then finds them
// there instead of decoding them itself. One per render; it waits for its decodes when it goes,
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
    // Drops the decodes that have not started and waits for those that run.
    void stop();
    // Waits for every queued decode.
    void waitForDone();

    // Photos decoded (or found decoded) so far.
    int decodedCount() const { return mDecoded->load(); }

private:
    QThreadPool mPool;
    std::shared_ptr<std::atomic_bool> mStopped;
    std::shared_ptr<std::atomic_int> mDecoded;
};
