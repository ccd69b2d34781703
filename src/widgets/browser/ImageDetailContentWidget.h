#pragma once

#include "images/LinkPixmapLoadPayload.h"
#include "widgets/toolkit/TransparentWidget.h"

#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QUrl>

class EmptyHelpWidget;
class QProgressIndicator;

// The panel of the photo preview: loads one photo link through the link image manager and
// paints it scaled to fit.
class ImageDetailContentWidget : public TransparentWidget
{
    Q_OBJECT
    Q_PROPERTY(QPoint mCurrentPos READ currentPos WRITE setCurrentPos)

public:
    explicit ImageDetailContentWidget(QWidget *parent = nullptr);

    void setLoading();
    void prepareForImage(const QUrl &url, const QSize &size);
    QPixmap pixmapForUrl(const QUrl &url, const QSize &size);
    void cacheImages(const QList<QUrl> &urls, const QSize &size);
    void cachePixmapForUrl(const QUrl &url, const QSize &size);
    void requestPixmapForUrl(const QUrl &url, const QSize &size);
    void assignPixmap(const QPixmap &pixmap);
    // The size of the photo shown, (-1, -1) without one.
    QSize getAspectSize() const;
    QPoint currentPos() const { return mCurrentPos; }
    void setCurrentPos(const QPoint &pos);

    QUrl currentUrl() const { return mCurrentUrl; }
    QPixmap pixmap() const;
    bool isLoading() const;

Q_SIGNALS:
    // The view switched to another photo; loads still pending for the old one are no longer wanted.
    void urlChanged();
    void closeOverlay();

public Q_SLOTS:
    void onDidLoadLinkPixmap(const LinkPixmapLoadPayload &payload);
    void onDidCacheLinkPixmap(const LinkPixmapLoadPayload &payload);

private:
    LinkPixmapLoadPayload payloadFor(const QUrl &url, const QSize &size, const char *slot);

    EmptyHelpWidget *mPixmapView = nullptr;
    QPoint mCurrentPos;
    QProgressIndicator *mProgress = nullptr;
    QUrl mCurrentUrl;
};
