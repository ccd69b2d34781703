#pragma once

#include "widgets/toolkit/HighlightButton.h"

// A highlight button with an arrow at its left (pointing left, the back button) or right end.
class HighlightArrowButton : public HighlightButton
{
    Q_OBJECT

public:
    enum ImagePosition {
        ArrowLeft = 0,
        ArrowRight = 1,
        NoArrow = 2,
    };
    Q_ENUM(ImagePosition)

    // When the arrow child is made: a button that mostly stays hidden can leave it until it is
    // first shown.
    enum ArrowCreation {
        ArrowAtOnce,
        ArrowWhenShown,
    };

    explicit HighlightArrowButton(ImagePosition position, QWidget* parent = nullptr);
    HighlightArrowButton(ImagePosition position, const QString& text, QWidget* parent = nullptr);
    HighlightArrowButton(ImagePosition position, const QString& text, ArrowCreation creation,
                         QWidget* parent = nullptr);
    HighlightArrowButton(ImagePosition position, const QIcon& icon, const QString& text, QWidget* parent = nullptr);

    ImagePosition imagePosition() const { return mImagePosition; }

    void setVisible(bool visible) override;

private:
    // Names the button after its arrow's side and, unless put off, lays out the arrow child;
    // nothing for NoArrow.
    void init(ArrowCreation creation = ArrowAtOnce);
    void makeArrow();

    ImagePosition mImagePosition;
    bool mArrowPending = false;
};
