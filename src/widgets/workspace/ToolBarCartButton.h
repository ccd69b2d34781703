#pragma once

#include <QWidget>

class SvgImageButton;
class ToolBarCartButtonOverlayWidget;

// The cart button: opens the cart and shows the number of items in it as a badge. Its property
// "active" is true while the cart holds anything.
class ToolBarCartButton : public QWidget
{
    Q_OBJECT

public:
    explicit ToolBarCartButton(QWidget* parent = nullptr);
    ~ToolBarCartButton() override;

    // Receives the clicks.
    SvgImageButton* button() const { return mButton; }
    ToolBarCartButtonOverlayWidget* badge() const { return mBadge; }

public Q_SLOTS:
    void onCartCountChanged(int count);

private:
    SvgImageButton* mButton = nullptr;
    ToolBarCartButtonOverlayWidget* mBadge = nullptr;
};
