#pragma once

#include <private/qpdf_p.h>

#include <QFuture>
#include <QList>
#include <QThreadPool>

class QIODevice;
struct PdfRenderInfo;

// The PDF engine of print files. It notes the object number of each picture it writes, so that
// the file can list the pictures the print service may optimise. Photos are encoded as JPEG on a
// pool of its own while the painting goes on, and written into the file as they are done: a drawn
// picture is held until then, so one made on a caller's own buffer must outlive the painting.
class VekPdfEngine : public QPdfEngine
{
public:
    VekPdfEngine();
    ~VekPdfEngine() override;

    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags = Qt::AutoColor) override;
    // Writes the pictures still being encoded before the file is closed.
    bool end() override;

    // Opens a tracking for the next picture drawn; include is the picture's optimisation choice.
    void startImageOptimizationTracking(bool include);
    // Closes the tracking, hands the picture's object number to the render record and returns it
    // (0 when none was found).
    int endImageOptimizationTracking();

    void setRenderInfo(PdfRenderInfo* info) { mRenderInfo = info; }
    PdfRenderInfo* renderInfo() const { return mRenderInfo; }

    // Gives an attached file of that name new content; false when there is none.
    bool replaceFileAttachment(const QString& fileName, const QByteArray& data, const QString& mimeType);

    // The file is written to device (not owned) instead of a file of the output name.
    void setOutputDevice(QIODevice* device);
    // The device the engine writes to: the given one, or the file it opened; null for another
    // engine or before a file was opened.
    static QIODevice* outputDevice(QPdfEngine* engine);

private:
    struct PendingImage {
        int object = 0;
        QImage image;
        QFuture<QByteArray> jpeg;
    };

    // Whether the picture is written exactly as the toolkit's engine would write it from bytes
    // encoded elsewhere: an opaque colour picture in a colour file, lossy encoding allowed.
    bool encodesAhead(const QImage& image) const;
    // Writes the oldest pending pictures, waiting for their encoding, until no more than the
    // given bytes of pictures are pending.
    void writePendingImages(qint64 keepBytes);

    QThreadPool mEncoders;
    QList<PendingImage> mPending;
    qint64 mPendingBytes = 0;
    bool mIsTracking = false;
    bool mTrackedInclude = false;
    int mTrackedObjectId = 0;
    PdfRenderInfo* mRenderInfo = nullptr;
};
