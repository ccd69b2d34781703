#include "widgets/toolkit/HighlightArrowButton.h"

#include <QHBoxLayout>

HighlightArrowButton::HighlightArrowButton(ImagePosition position, QWidget* parent)
    : HighlightButton(parent)
    , mImagePosition(position)
{
    init();
    setFlat(true);
}

HighlightArrowButton::HighlightArrowButton(ImagePosition position, const QString& text, QWidget* parent)
    : HighlightButton(text, parent)
    , mImagePosition(position)
{
    init();
    setFlat(true);
}

HighlightArrowButton::HighlightArrowButton(ImagePosition position, const QIcon& icon, const QString& text,
                                           QWidget* parent)
    : HighlightButton(icon, text, parent)
    , mImagePosition(position)
{
    init();
    setFlat(true);
}

void HighlightArrowButton::init()
{
    if (mImagePosition == NoArrow)
        return;

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* arrow = new SvgImageButton(this);
    arrow->setFocusPolicy(Qt::NoFocus);
    // Clicks on the arrow are clicks on the button.
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    arrow->setObjectName(QStringLiteral("HighlightArrowButtonIndicator"));

    if (mImagePosition == ArrowRight) {
        setProperty("orientation", QStringLiteral("right"));
        layout->addStretch(1);
        layout->addWidget(arrow, 2);
        setObjectName(QStringLiteral("HighlightArrowButtonRight"));
    } else {
        setProperty("orientation", QStringLiteral("left"));
        arrow->setRotation(180);
        layout->addWidget(arrow, 1);
        layout->addStretch(1);
        setObjectName(QStringLiteral("HighlightArrowButtonLeft"));
    }
}
