#pragma once

#include <QPointer>
#include <QWidget>

class DrawingProjectWidget;
class ImageItem;

// The tab host of the image-effect editor in the workspace's side bar.
class EffectSideBarWidget : public QWidget
{
    Q_OBJECT

public:
    explicit EffectSideBarWidget(DrawingProjectWidget* workspace, QWidget* parent = nullptr);
    ~EffectSideBarWidget() override;

    // Back to the first page of the navigation stack.
    void popToFirstPage();
    void setEffectImageItem(ImageItem* item);
    ImageItem* effectImageItem() const;
    void refreshAll();

Q_SIGNALS:
    void applyEffect();

private:
    QPointer<DrawingProjectWidget> mWorkspace;
    QPointer<ImageItem> mImageItem;
};
