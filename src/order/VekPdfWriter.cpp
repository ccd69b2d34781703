/*
 * Presents a VekPdfEngine as a paged paint device. The device's private part owns the engine and
 * answers layout questions from it, while the writer keeps a plain pointer to the same engine and
 * forwards resolution, version, attachments, paging and metrics. Page settings therefore have one
 * home, and a painter on the device draws straight into that engine.
 */
#include "order/VekPdfWriter.h"

#include "order/VekPdfEngine.h"

#include <private/qpagedpaintdevice_p.h>

#include <QDebug>

#include <memory>

namespace {

// The page layout lives in the engine; every change goes there and succeeds when the engine's
// resulting layout is the one asked for.
class VekPdfPagedPaintDevicePrivate : public QPagedPaintDevicePrivate
{
public:
    VekPdfPagedPaintDevicePrivate()
        : engine(std::make_unique<VekPdfEngine>())
    {
    }

    bool setPageLayout(const QPageLayout& layout) override
    {
        engine->setPageLayout(layout);
        return engine->pageLayout().isEquivalentTo(layout);
    }

    // Equivalence of page sizes goes by their size in points, so a differing name alone does not
    // make this fail.
    bool setPageSize(const QPageSize& size) override
    {
        engine->setPageSize(size);
        return engine->pageLayout().pageSize().isEquivalentTo(size);
    }

    bool setPageOrientation(QPageLayout::Orientation orientation) override
    {
        engine->setPageOrientation(orientation);
        return engine->pageLayout().orientation() == orientation;
    }

    // Stricter than the layout check: the same margins expressed in another unit, or values the
    // engine adjusted, count as failure.
    bool setPageMargins(const QMarginsF& margins, QPageLayout::Unit units) override
    {
        engine->setPageMargins(margins, units);
        const QPageLayout layout = engine->pageLayout();
        return layout.margins() == margins && layout.units() == units;
    }

    QPageLayout pageLayout() const override { return engine->pageLayout(); }

    std::unique_ptr<VekPdfEngine> engine;
};

// The cast is unchecked, so it holds only for a device constructed with the private class above,
// as both constructors do.
VekPdfEngine* engineOf(QPagedPaintDevice* device)
{
    return static_cast<VekPdfPagedPaintDevicePrivate*>(QPagedPaintDevicePrivate::get(device))->engine.get();
}

} // namespace

// The base receives the private part first, so the engine already exists when the body fetches it.
VekPdfWriter::VekPdfWriter(const QString& fileName)
    : QPagedPaintDevice(new VekPdfPagedPaintDevicePrivate)
{
    mEngine = engineOf(this);
    mEngine->setOutputFilename(fileName);
}

VekPdfWriter::VekPdfWriter(QIODevice* device)
    : QPagedPaintDevice(new VekPdfPagedPaintDevicePrivate)
{
    mEngine = engineOf(this);
    mEngine->setOutputDevice(device);
}

// The paged-device base deletes its private part, and the engine with it.
VekPdfWriter::~VekPdfWriter() = default;

void VekPdfWriter::setPdfVersion(PdfVersion version)
{
    if (version == mPdfVersion)
        return;
    mPdfVersion = version;
    // The cast converts by number: both enums must list the versions with the same values.
    mEngine->setPdfVersion(static_cast<QPdfEngine::PdfVersion>(version));
}

void VekPdfWriter::setResolution(int dpi)
{
    if (dpi > 0)
        mEngine->setResolution(dpi);
}

int VekPdfWriter::resolution() const
{
    return mEngine->resolution();
}

// Replacing comes first so that a reserved name gets its content instead of a second entry. The
// MIME type is replaced along with the data, even by an empty one. An unknown name is added, with
// a warning if painting has begun.
void VekPdfWriter::addFileAttachment(const QString& fileName, const QByteArray& data, const QString& mimeType)
{
    if (mEngine->replaceFileAttachment(fileName, data, mimeType))
        return;
    if (mEngine->isActive())
        qWarning() << "VekPdfWriter::addFileAttachment: attached while painting without a reservation:" << fileName;
    mEngine->addFileAttachment(fileName, data, mimeType);
}

// Reserving a name that is already attached empties its content, since this goes through the same
// replacement.
void VekPdfWriter::reserveFileAttachment(const QString& fileName, const QString& mimeType)
{
    addFileAttachment(fileName, QByteArray(), mimeType);
}

void VekPdfWriter::setRenderInfo(PdfRenderInfo* info)
{
    mEngine->setRenderInfo(info);
}

bool VekPdfWriter::newPage()
{
    return mEngine->newPage();
}

QPaintEngine* VekPdfWriter::paintEngine() const
{
    return mEngine;
}

int VekPdfWriter::metric(PaintDeviceMetric metric) const
{
    return mEngine->metric(metric);
}
