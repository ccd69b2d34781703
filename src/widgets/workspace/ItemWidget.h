#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

#include <QPointer>

class ItemGraphics;
class QHBoxLayout;
class SvgImageButton;

// The strip of tool buttons for one selected item view, a child of the drawing view, hidden
// until the selection frame places and shows it. Its buttons are chosen once, at creation.
class ItemWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    ItemWidget(ItemGraphics* itemView, QWidget* parent);
    ~ItemWidget() override;

    // Whether any widget of the strip's row is shown.
    bool hasAnyContent() const;
    ItemGraphics* itemGraphics() const;

public Q_SLOTS:
    void onAddToClipboard();
    void onFaceDetection();
    void onRotateImage();
    void onRotateSpineText();
    void onCopy();
    void onCut();
    void onDelete();
    void onEdit();
    void onToggleItemType();

private:
    // A button of the row; its click runs the slot queued, after the click is handled, since
    // the command may delete the strip.
    SvgImageButton* createButton(const char* toolTip, const QString& objectName, void (ItemWidget::*slot)());
    void sendEvent(const QString& action) const;

    QPointer<ItemGraphics> mItemGraphics;
    QHBoxLayout* mLayout = nullptr;
};
