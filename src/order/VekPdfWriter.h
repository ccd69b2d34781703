#pragma once

#include <QObject>
#include <QPagedPaintDevice>

class QIODevice;
class VekPdfEngine;
struct PdfRenderInfo;

// The paged device of print files: the toolkit's PDF output, written through a VekPdfEngine that
// reports the object number of every picture to the render record.
class VekPdfWriter : public QObject, public QPagedPaintDevice
{
    Q_OBJECT

public:
    // The engine opens the file when a painter begins on the device.
    explicit VekPdfWriter(const QString& fileName);
    // The file is written to device (not owned), which must stay open while the painter paints.
    explicit VekPdfWriter(QIODevice* device);
    ~VekPdfWriter() override;

    void setPdfVersion(PdfVersion version);
    PdfVersion pdfVersion() const { return mPdfVersion; }
    // Values of 0 or less leave the resolution as it is.
    void setResolution(int dpi);
    int resolution() const;
    // Attaches a file, or gives the attached file of that name new content. The toolkit links
    // attached files into the document only when one exists as the painter begins, so a file whose
    // content is known only at the end is reserved first.
    void addFileAttachment(const QString& fileName, const QByteArray& data, const QString& mimeType = QString());
    void reserveFileAttachment(const QString& fileName, const QString& mimeType);
    void setRenderInfo(PdfRenderInfo* info);

    VekPdfEngine* engine() const { return mEngine; }

    bool newPage() override;
    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    VekPdfEngine* mEngine = nullptr;
    PdfVersion mPdfVersion = PdfVersion_1_4;
};
