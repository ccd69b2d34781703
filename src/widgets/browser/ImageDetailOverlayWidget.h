#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <functional>

class FolvaneOpacityEffect;
class GridGraphics;
class ImageDetailContentWidget;
class Project;
class QParallelAnimationGroup;
class SvgImageButton;

// The full-window preview of one photo of an album grid over the blurred main window. It follows
// the grid's selection and marks photos as favourites of the project.
class ImageDetailOverlayWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit ImageDetailOverlayWidget(QWidget *parent = nullptr);

    void prepareForImage(QPointer<Project> project, QPointer<GridGraphics> grid, const QUrl &url, bool animated);
    // Runs the show or hide animation, then done when set.
    void startAnimation(bool show, std::function<void()> done = {});

    // The photo link shown or being loaded, and the photo shown.
    QUrl url() const;
    QPixmap pixmap() const;
    ImageDetailContentWidget *content() const { return mContent; }
    SvgImageButton *closeButton() const { return mCloseButton; }
    SvgImageButton *nextButton() const { return mNextButton; }
    SvgImageButton *previousButton() const { return mPreviousButton; }
    SvgImageButton *favoriteButton() const { return mFavoriteButton; }
    bool isAnimating() const { return mAnimation != nullptr; }
    // The panel's size for the overlay's current size.
    QSize panelSize() const;

    // Called by the panel when a photo arrived.
    void onPixmapAssigned();

    static constexpr int animationDuration = 400;

Q_SIGNALS:
    void closeOverlay();
    void contentUpdated();

public Q_SLOTS:
    void onSelectionChanged();
    void onSelectionTimerChanged();
    void onSelectionAbort();
    void setFavoriteButton(bool isButtonClick = false);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPoint centrePosition() const;
    QPoint lowPosition() const;
    void connectGrid();
    void disconnectGrid();
    void cacheNextImages();
    void setButtonsEnabled();
    void setButtonsPositions();
    void resizeAll();
    void stepSelection(Qt::Key key, const QString &label);

    QPointer<GridGraphics> mGrid;
    QPointer<Project> mProject;
    SvgImageButton *mCloseButton = nullptr;
    SvgImageButton *mNextButton = nullptr;
    SvgImageButton *mPreviousButton = nullptr;
    SvgImageButton *mFavoriteButton = nullptr;
    QParallelAnimationGroup *mAnimation = nullptr;
    FolvaneOpacityEffect *mOpacityEffect = nullptr;
    ImageDetailContentWidget *mContent = nullptr;
    QTimer mSelectionTimer;
};
