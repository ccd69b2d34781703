#include "widgets/browser/ImageDetailOverlayWidget.h"

#include <QImageReader>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPropertyAnimation>

namespace {
constexpr int previewMargin = 50;
}

ImageDetailOverlayWidget::ImageDetailOverlayWidget(QWidget *parent)
    : StyleAbleWidget(parent)
{
    mImageLabel = new QLabel(this);
    mImageLabel->setObjectName(QStringLiteral("ImageDetailOverlayImage"));
    mImageLabel->setAlignment(Qt::AlignCenter);
    mNetwork = new QNetworkAccessManager(this);
}

void ImageDetailOverlayWidget::prepareForImage(QPointer<Project> project, QPointer<GridGraphics> grid,
                                               const QUrl &url, bool animate)
{
    mProject = project;
    mGrid = grid;
    mUrl = url;
    mPixmap = QPixmap();
    if (url.isLocalFile() || url.scheme().isEmpty()) {
        QImageReader reader(url.isLocalFile() ? url.toLocalFile() : url.toString());
        reader.setAutoTransform(true);
        setImage(reader.read());
    } else if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
        QNetworkReply *reply = mNetwork->get(QNetworkRequest(url));
        connect(reply, &QNetworkReply::finished, this, [this, reply, url] {
            reply->deleteLater();
            // A later image may have replaced this one meanwhile.
            if (url != mUrl || reply->error() != QNetworkReply::NoError)
                return;
            setImage(QImage::fromData(reply->readAll()));
        });
    }
    updateImageLabel();
    if (animate)
        startAnimation(true);
}

void ImageDetailOverlayWidget::setImage(const QImage &image)
{
    mPixmap = QPixmap::fromImage(image);
    updateImageLabel();
    Q_EMIT contentUpdated();
}

void ImageDetailOverlayWidget::updateImageLabel()
{
    const QRect area = rect().adjusted(previewMargin, previewMargin, -previewMargin, -previewMargin);
    if (!(mAnimation && mAnimation->state() == QAbstractAnimation::Running))
        mImageLabel->setGeometry(area);
    else
        mImageLabel->resize(area.size());
    if (mPixmap.isNull() || area.isEmpty()) {
        mImageLabel->setPixmap(QPixmap());
        return;
    }
    mImageLabel->setPixmap(mPixmap.scaled(area.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void ImageDetailOverlayWidget::startAnimation(bool show, std::function<void()> completion)
{
    if (mAnimation)
        mAnimation->stop();
    const QPoint shown(previewMargin, previewMargin);
    const QPoint below(previewMargin, height());
    auto *animation = new QPropertyAnimation(mImageLabel, "pos", this);
    animation->setDuration(animationDuration);
    animation->setEasingCurve(show ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
    animation->setStartValue(show ? below : mImageLabel->pos());
    animation->setEndValue(show ? shown : below);
    connect(animation, &QPropertyAnimation::finished, this, [this, show, completion] {
        if (completion)
            completion();
        if (!show)
            Q_EMIT closeOverlay();
    });
    mAnimation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ImageDetailOverlayWidget::resizeEvent(QResizeEvent *event)
{
    StyleAbleWidget::resizeEvent(event);
    updateImageLabel();
}
