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
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <memory>
#include <utility>

namespace {
const QSizeF kCoverRenderSize(3840, 2160);
}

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
    spread.fill(QColor(QStringLiteral("#fafafa")));
    QPainter painter(&spread);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!backPixels.isNull())
        painter.drawImage(QPointF(0, 0), backPixels);
    painter.setPen(QPen(QColor(QStringLiteral("#656565")), 0.2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    for (double x : spineLineColumns(backPixels.width(), spine, pageCount))
        painter.drawLine(QLineF(x, 0, x, spread.height()));
    painter.drawImage(QPointF(backPixels.width() + spine, 0), frontPixels);
    painter.end();
    return spread;
}

void SignatureCoverPreviewOverlayWidget::renderFrontCover()
{
    Project* owner = mProject.data();
    if (!owner || owner->sheets().isEmpty()) {
        mProgressIndicator->stopAnimation();
        return;
    }
    mFront = owner->sheets().first()->createThumbnail(kCoverRenderSize, PaintContextThumbnail);
    QTimer::singleShot(0, this, &SignatureCoverPreviewOverlayWidget::renderBackCover);
}

void SignatureCoverPreviewOverlayWidget::renderBackCover()
{
    Project* owner = mProject.data();
    if (!owner || owner->sheets().isEmpty()) {
        mProgressIndicator->stopAnimation();
        return;
    }
    mBack = owner->sheets().last()->createThumbnail(kCoverRenderSize, PaintContextThumbnail);
    startComposition();
}

void SignatureCoverPreviewOverlayWidget::startComposition()
{
    Project* owner = mProject.data();
    if (!owner || owner->sheets().isEmpty())
        return;
    const int pageCount = Project::pageCount(owner->sheets());
    bool hasPaperWidth = false;
    const double paperWidth =
        owner->attribute(AttributeName::ContentPaper).text(AttributeValue::kPaperWidthKey).toDouble(&hasPaperWidth);
    const Product* product = owner->product();
    const double spineMillimetres =
        hasPaperWidth && paperWidth > 0.0 && product ? product->spineWidthForPageCount(pageCount, paperWidth) : 0.0;
    const int spinePixels =
        spinePixelWidth(mFront.width(), spineMillimetres, owner->sheets().first()->size().width());

    const QImage back = mBack;
    const QImage front = mFront;
    mBack = QImage();
    mFront = QImage();
    auto result = std::make_shared<QImage>();
    QPointer<SignatureCoverPreviewOverlayWidget> self(this);
    SingleBackgroundThread::runWithPriority(
        QThread::LowPriority,
        [result, back, front, spinePixels, pageCount] { *result = composeSpread(back, front, spinePixels, pageCount); },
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
