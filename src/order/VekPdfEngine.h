#pragma once

#include <private/qpdf_p.h>

class QIODevice;
struct PdfRenderInfo;

// The PDF engine of print files. It notes the object number of each picture it writes, so that
// the file can list the pictures the print service may optimise.
class VekPdfEngine : public QPdfEngine
{
public:
    VekPdfEngine();
    ~VekPdfEngine() override;

    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags = Qt::AutoColor) override;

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
    bool mIsTracking = false;
    bool mTrackedInclude = false;
    int mTrackedObjectId = 0;
    PdfRenderInfo* mRenderInfo = nullptr;
};
