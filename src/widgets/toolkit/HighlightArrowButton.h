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

    explicit HighlightArrowButton(ImagePosition position, QWidget* parent = nullptr);
    HighlightArrowButton(ImagePosition position, const QString& text, QWidget* parent = nullptr);
    HighlightArrowButton(ImagePosition position, const QIcon& icon, const QString& text, QWidget* parent = nullptr);

    ImagePosition imagePosition() const { return mImagePosition; }

private:
    // Lays out the arrow child; nothing for NoArrow.
    void init();

    ImagePosition mImagePosition;
};
