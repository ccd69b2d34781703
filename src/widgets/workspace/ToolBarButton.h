#pragma once

#include "widgets/toolkit/SvgImageButton.h"

class QLabel;
class QLayoutItem;

// A tool-bar button: an SVG image with an optional small indicator above it and the caption
// below. The image and the indicator follow the button's checked state.
class ToolBarButton : public SvgImageButton
{
    Q_OBJECT

public:
    explicit ToolBarButton(QWidget* parent = nullptr);
    ~ToolBarButton() override;

    // The caption goes into the label; the push button's own text stays empty.
    void setToolBarButtonText(const QString& text);
    QString toolBarButtonText() const;
    // The style sheets set the image through the button's "filePath" property.
    QString filePath() const override;
    void setFilePath(const QString& path) override;

    bool hasHeightForWidth() const override;
    // Wide enough for the caption when it is to fit its lines.
    QSize sizeHint() const override;

    SvgImageButton* indicator() const;
    SvgImageButton* image() const { return mImage; }
    QLabel* label() const { return mLabel; }
    // On: the caption widens (and with it the button) until it takes no more lines than fit
    // below the image, instead of being cut off. Off by default: a button of fixed width wraps.
    void setCaptionFitsItsLines(bool on);

public Q_SLOTS:
    void onParentToggeled(bool checked);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setLabelHovered(bool hovered);
    void makeIndicator();
    // Widens the caption until it fits the lines below the image: a caption broken into more
    // lines than the button's height shows would be cut off.
    void fitCaption();

    // The column's band of the image and the indicator; the column owns it.
    QLayoutItem* mImageBand = nullptr;
    SvgImageButton* mIndicator = nullptr;
    QLabel* mLabel = nullptr;
    SvgImageButton* mImage = nullptr;
    bool mCaptionFitsItsLines = false;
    // The width the fitted caption needs, margins included; 0 when nothing is fitted.
    int mCaptionWidth = 0;
};
