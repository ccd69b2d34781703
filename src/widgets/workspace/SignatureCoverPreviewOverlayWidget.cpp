#include "widgets/workspace/SignatureCoverPreviewOverlayWidget.h"

#include "app/SingleBackgroundThread.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/catalogue/Product.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "widgets/toolkit/EmptyHelpWidget.h"
#include "widgets/toolkit/QProgressIndicator.h"

#include <QDebug>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
const QSizeF kCoverRenderSize(3840, 2160);

QColor spineGround()
{
    return QColor(QStringLiteral("#fafafa"));
}

// Lines from top to bottom; a painter on a band of the spread's rows has the spread's top row above it.
void drawSpineLines(QPainter& painter, int backWidth, int spinePixels, int pageCount, double top, double bottom)
{
    painter.setPen(QPen(QColor(QStringLiteral("#656565")), 0.2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    for (double x : SignatureCoverPreviewOverlayWidget::spineLineColumns(backWidth, spinePixels, pageCount))
        painter.drawLine(QLineF(x, top, x, bottom));
}

// x * a / 255 per channel, rounded as the raster engine's source-over blend rounds it.
quint32 byteMul(quint32 x, quint32 a)
{
    quint64 t = ((quint64(x) | (quint64(x) << 24)) & 0x00ff00ff00ff00ffULL) * a;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return quint32(t) | quint32(t >> 24);
}

// Lays an opaque ground under premultiplied pixels: the pixel drawn over the ground. The ground's
// share depends on the pixel's alpha alone, so it is looked up.
class GroundUnder
{
public:
    explicit GroundUnder(QRgb ground)
    {
        for (quint32 alpha = 0; alpha < 256; ++alpha)
            mShare[alpha] = byteMul(ground, 255 - alpha);
    }

    void apply(quint32* pixels, int count) const
    {
        int x = 0;
        for (; x + kRun <= count; x += kRun) {
            // Covers are mostly opaque: such a run stays as it is.
            if (opaque(pixels + x))
                continue;
            for (int i = x; i < x + kRun; ++i)
                pixels[i] += mShare[pixels[i] >> 24];
        }
        for (; x < count; ++x)
            pixels[x] += mShare[pixels[x] >> 24];
    }

private:
    static constexpr int kRun = 16;

    static bool opaque(const quint32* run)
    {
#if defined(__SSE2__)
        const auto* lanes = reinterpret_cast<const __m128i*>(run);
        const __m128i all = _mm_and_si128(_mm_and_si128(_mm_loadu_si128(lanes), _mm_loadu_si128(lanes + 1)),
                                          _mm_and_si128(_mm_loadu_si128(lanes + 2), _mm_loadu_si128(lanes + 3)));
        // The alpha bytes are the top bytes of the four pixels.
        return (_mm_movemask_epi8(_mm_cmpeq_epi8(all, _mm_set1_epi8(char(0xff)))) & 0x8888) == 0x8888;
#else
        quint32 all = 0xffffffffu;
        for (int i = 0; i < kRun; ++i)
            all &= run[i];
        return all >= 0xff000000u;
#endif
    }

    quint32 mShare[256];
};

// Fresh zeroed memory is transparent already, so the covers painted into it need no clearing pass.
QImage clearedSpread(int width, int height)
{
    if (width <= 0 || height <= 0)
        return QImage();
    const qsizetype stride = qsizetype(width) * 4;
    void* pixels = std::calloc(size_t(height), size_t(stride));
    if (!pixels)
        return QImage();
    QImage spread(static_cast<uchar*>(pixels), width, height, stride, QImage::Format_ARGB32_Premultiplied,
                  [](void* memory) { std::free(memory); }, pixels);
    if (spread.isNull())
        std::free(pixels);
    return spread;
}

// A view of part of the spread's pixels, for a cover to be painted into.
QImage regionOf(QImage& spread, const QRect& region)
{
    uchar* start = spread.bits() + qsizetype(region.y()) * spread.bytesPerLine() + qsizetype(region.x()) * 4;
    return QImage(start, region.width(), region.height(), spread.bytesPerLine(), QImage::Format_ARGB32_Premultiplied);
}
} // namespace

SignatureCoverPreviewOverlayWidget::SignatureCoverPreviewOverlayWidget(Project* project, QWidget* parent)
    : StyleAbleWidget(parent)
    , mProject(project)
{
    setObjectName(QStringLiteral("SignatureCoverPreviewOverlayWidget"));
    // Over the content, not part of the layout.
    mProgressIndicator = new QProgressIndicator(this);

    auto* layout = new QVBoxLayout(this);
    mImageWidget = new EmptyHelpWidget(this);
    mImageWidget->setObjectName(QStringLiteral("ImageOverlayPixmap"));
    layout->addWidget(mImageWidget, 1);
    mDescriptionLabel = new QLabel(tr("signature preview description"), this);
    mDescriptionLabel->setObjectName(QStringLiteral("SignatureCoverPreviewDescription"));
    mDescriptionLabel->setWordWrap(true);
    mDescriptionLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(mDescriptionLabel);

    mProgressIndicator->startAnimation();
}

void SignatureCoverPreviewOverlayWidget::onFullyShown()
{
    // The overlay host may report fully shown more than once.
    if (mStarted)
        return;
    mStarted = true;
    QTimer::singleShot(0, this, &SignatureCoverPreviewOverlayWidget::renderFrontCover);
}

void SignatureCoverPreviewOverlayWidget::showEvent(QShowEvent* event)
{
    StyleAbleWidget::showEvent(event);
}

int SignatureCoverPreviewOverlayWidget::spinePixelWidth(int frontWidth, double spineMillimetres,
                                                        double sheetWidthMillimetres)
{
    if (frontWidth <= 0 || !(spineMillimetres > 0.0) || !(sheetWidthMillimetres > 0.0))
        return 0;
    const double pixels = std::ceil(frontWidth * spineMillimetres / sheetWidthMillimetres);
    // A spine wider than the cover comes only from a broken catalogue entry.
    if (!std::isfinite(pixels) || pixels > frontWidth)
        return frontWidth;
    return int(pixels);
}

QList<double> SignatureCoverPreviewOverlayWidget::spineLineColumns(int backWidth, int spinePixels, int pageCount)
{
    QList<double> columns;
    const double leaves = pageCount * 0.5;
    if (spinePixels <= 0 || !(leaves > 0.0))
        return columns;
    const double step = spinePixels / leaves;
    for (int k = 0; k < leaves; ++k)
        columns << backWidth + step / 2.0 + k * step;
    return columns;
}

QImage SignatureCoverPreviewOverlayWidget::composeSpread(const QImage& back, const QImage& front, int spinePixels,
                                                         int pageCount)
{
    if (front.isNull())
        return QImage();
    const int spine = qMax(0, spinePixels);
    // Placed by pixels, whatever resolution the covers were rendered for.
    QImage backPixels = back;
    backPixels.setDevicePixelRatio(1.0);
    QImage frontPixels = front;
    frontPixels.setDevicePixelRatio(1.0);

    QImage spread(backPixels.width() + spine + frontPixels.width(), frontPixels.height(),
                  QImage::Format_ARGB32_Premultiplied);
    if (spread.isNull()) {
        qWarning() << "SignatureCoverPreviewOverlayWidget: no memory for a spread of" << spread.size();
        return QImage();
    }
    spread.fill(spineGround());
    QPainter painter(&spread);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!backPixels.isNull())
        painter.drawImage(QPointF(0, 0), backPixels);
    drawSpineLines(painter, backPixels.width(), spine, pageCount, 0, spread.height());
    painter.drawImage(QPointF(backPixels.width() + spine, 0), frontPixels);
    painter.end();
    return spread;
}

void SignatureCoverPreviewOverlayWidget::finishSpreadInPlace(QImage& spread, const QSize& backPixels, int spinePixels,
                                                             int pageCount)
{
    if (spread.isNull() || spread.format() != QImage::Format_ARGB32_Premultiplied)
        return;
    const int width = spread.width();
    const int height = spread.height();
    const int backWidth = qBound(0, backPixels.width(), width);
    const int backHeight = qBound(0, backPixels.height(), height);
    const int frontLeft = qBound(backWidth, backWidth + qMax(0, spinePixels), width);
    // A leaf line may reach a little into the front cover, which lies over it: those columns
    // are drawn over the lines the way the whole cover is drawn over them in composeSpread.
    const int edge = qMin(2, width - frontLeft);
    const QRgb ground = spineGround().rgba();
    const GroundUnder under(ground);
    uchar* bits = spread.bits();
    const qsizetype stride = spread.bytesPerLine();

    // The rows top to bottom finished, through a view of their own.
    const auto finishRows = [&](int top, int bottom) {
        QImage band(bits + top * stride, width, bottom - top, stride, QImage::Format_ARGB32_Premultiplied);
        const QImage frontEdge = edge > 0 ? band.copy(frontLeft, 0, edge, band.height()) : QImage();
        for (int y = 0; y < band.height(); ++y) {
            auto* row = reinterpret_cast<quint32*>(bits + (top + y) * stride);
            if (top + y < backHeight)
                under.apply(row, backWidth);
            else
                std::fill(row, row + backWidth, ground);
            std::fill(row + backWidth, row + frontLeft + edge, ground);
            under.apply(row + frontLeft + edge, width - frontLeft - edge);
        }
        QPainter painter(&band);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        drawSpineLines(painter, backWidth, frontLeft - backWidth, pageCount, -top, height - top);
        if (!frontEdge.isNull())
            painter.drawImage(QPointF(frontLeft, 0), frontEdge);
    };
    // A full-size spread is tens of megabytes to pass over: bands of rows go to a few threads.
    const int bands = qBound(1, qMin(QThread::idealThreadCount(), height / 64), 8);
    const auto bandTop = [&](int band) { return int(qint64(height) * band / bands); };
    std::vector<std::thread> helpers;
    for (int band = 1; band < bands; ++band) {
        try {
            helpers.emplace_back(finishRows, bandTop(band), bandTop(band + 1));
        } catch (const std::system_error&) {
            finishRows(bandTop(band), bandTop(band + 1));
        }
    }
    finishRows(0, bandTop(1));
    for (std::thread& helper : helpers)
        helper.join();
}

QImage SignatureCoverPreviewOverlayWidget::reserveSpread(const QSize& frontPixels, int spinePixels)
{
    mSpread = clearedSpread(2 * frontPixels.width() + spinePixels, frontPixels.height());
    if (mSpread.isNull())
        return QImage();
    return regionOf(mSpread, QRect(QPoint(frontPixels.width() + spinePixels, 0), frontPixels));
}

QImage SignatureCoverPreviewOverlayWidget::backCoverCanvas(const QSize& backPixels)
{
    // Reserved as wide as the front cover; a taller back cover would be cut by its own view.
    if (mSpread.isNull() || backPixels.width() != mSpread.width() - mSpinePixels - mFront.width()
        || backPixels.height() > mSpread.height())
        return QImage();
    return regionOf(mSpread, QRect(QPoint(0, 0), backPixels));
}

bool SignatureCoverPreviewOverlayWidget::paintedInSpread(const QImage& cover, int x) const
{
    return !cover.isNull() && !mSpread.isNull() && cover.constBits() == mSpread.constBits() + qsizetype(x) * 4
           && cover.bytesPerLine() == mSpread.bytesPerLine();
}

void SignatureCoverPreviewOverlayWidget::renderFrontCover()
{
    Project* owner = mProject.data();
    if (!owner || owner->sheets().isEmpty()) {
        mProgressIndicator->stopAnimation();
        return;
    }
    mPageCount = Project::pageCount(owner->sheets());
    bool hasPaperWidth = false;
    const double paperWidth =
        owner->attribute(AttributeName::ContentPaper).text(AttributeValue::kPaperWidthKey).toDouble(&hasPaperWidth);
    const Product* product = owner->product();
    const double spineMillimetres =
        hasPaperWidth && paperWidth > 0.0 && product ? product->spineWidthForPageCount(mPageCount, paperWidth) : 0.0;
    Sheet* first = owner->sheets().first();
    const double sheetWidth = first->size().width();

    mFront = first->createThumbnail(kCoverRenderSize, PaintContextThumbnail, [&](const QSize& pixels) {
        return reserveSpread(pixels, spinePixelWidth(pixels.width(), spineMillimetres, sheetWidth));
    });
    mSpinePixels = spinePixelWidth(mFront.width(), spineMillimetres, sheetWidth);
    if (!paintedInSpread(mFront, mSpread.width() - mFront.width()))
        mSpread = QImage();
    QTimer::singleShot(0, this, &SignatureCoverPreviewOverlayWidget::renderBackCover);
}

void SignatureCoverPreviewOverlayWidget::renderBackCover()
{
    Project* owner = mProject.data();
    if (!owner || owner->sheets().isEmpty()) {
        mProgressIndicator->stopAnimation();
        return;
    }
    mBack = owner->sheets().last()->createThumbnail(
        kCoverRenderSize, PaintContextThumbnail, [this](const QSize& pixels) { return backCoverCanvas(pixels); });
    startComposition();
}

void SignatureCoverPreviewOverlayWidget::startComposition()
{
    Project* owner = mProject.data();
    if (!owner || owner->sheets().isEmpty())
        return;
    const int spinePixels = mSpinePixels;
    const int pageCount = mPageCount;
    auto result = std::make_shared<QImage>();
    std::function<void()> compose;
    if (paintedInSpread(mBack, 0)) {
        const QSize backPixels = mBack.size();
        // The views go first: the spread then owns its pixels alone and is finished without a copy.
        mBack = QImage();
        mFront = QImage();
        *result = std::move(mSpread);
        compose = [result, backPixels, spinePixels, pageCount] {
            finishSpreadInPlace(*result, backPixels, spinePixels, pageCount);
        };
    } else {
        // The front cover may still be a view of the reserved spread, which it keeps alive.
        const QImage back = mBack;
        const QImage front = mFront;
        const QImage reserved = mSpread;
        mBack = QImage();
        mFront = QImage();
        mSpread = QImage();
        compose = [result, back, front, reserved, spinePixels, pageCount] {
            *result = composeSpread(back, front, spinePixels, pageCount);
        };
    }
    QPointer<SignatureCoverPreviewOverlayWidget> self(this);
    SingleBackgroundThread::runWithPriority(
        QThread::LowPriority,
        [result, compose] {
            compose();
            // Opaque throughout; marked so here, the GUI thread need not search it for transparency.
            if (!result->isNull())
                result->reinterpretAsFormat(QImage::Format_RGB32);
        },
        [self, result] {
            if (self)
                self->showSpread(std::move(*result));
        },
        this, this);
}

void SignatureCoverPreviewOverlayWidget::showSpread(QImage spread)
{
    mProgressIndicator->stopAnimation();
    // The spread is large; the pixmap takes its pixels over instead of copying them.
    mImageWidget->setPixmap(QPixmap::fromImage(std::move(spread)));
    mImageWidget->update();
}
