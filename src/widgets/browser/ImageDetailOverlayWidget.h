#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

#include <QPixmap>
#include <QPointer>
#include <QUrl>

#include <functional>

class GridGraphics;
class Project;
class QLabel;
class QNetworkAccessManager;
class QPropertyAnimation;

// The full-window preview of one photo over the blurred main window.
class ImageDetailOverlayWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit ImageDetailOverlayWidget(QWidget *parent = nullptr);

    // Shows the photo of a file or web address; with animate the preview slides in.
    void prepareForImage(QPointer<Project> project, QPointer<GridGraphics> grid, const QUrl &url, bool animate);
    // Slides the preview in (show) or out; the completion runs at the end, closeOverlay after hiding.
    void startAnimation(bool show, std::function<void()> completion = {});
    QUrl url() const { return mUrl; }
    QPixmap pixmap() const { return mPixmap; }
    QLabel *imageLabel() const { return mImageLabel; }

    static constexpr int animationDuration = 400;

Q_SIGNALS:
    void closeOverlay();
    void contentUpdated();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setImage(const QImage &image);
    void updateImageLabel();

    QPointer<Project> mProject;
    QPointer<GridGraphics> mGrid;
    QUrl mUrl;
    QPixmap mPixmap;
    QLabel *mImageLabel = nullptr;
    QNetworkAccessManager *mNetwork = nullptr;
    QPointer<QPropertyAnimation> mAnimation;
};
