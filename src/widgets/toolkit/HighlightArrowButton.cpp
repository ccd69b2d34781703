#include "widgets/toolkit/HighlightArrowButton.h"

#include <QHBoxLayout>

namespace {
// The padding of 05_stylesheet_buttons.css on the arrow's side.
constexpr int kArrowRoom = 30;
}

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

HighlightArrowButton::HighlightArrowButton(ImagePosition position, const QString& text, ArrowCreation creation,
                                           QWidget* parent)
    : HighlightButton(text, parent)
    , mImagePosition(position)
{
    init(creation);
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

void HighlightArrowButton::init(ArrowCreation creation)
{
    if (mImagePosition == NoArrow)
        return;

    if (mImagePosition == ArrowRight) {
        setProperty("orientation", QStringLiteral("right"));
        setObjectName(QStringLiteral("HighlightArrowButtonRight"));
    } else {
        setProperty("orientation", QStringLiteral("left"));
        setObjectName(QStringLiteral("HighlightArrowButtonLeft"));
    }
    if (creation == ArrowWhenShown)
        mArrowPending = true;
    else
        makeArrow();
}

void HighlightArrowButton::makeArrow()
{
    mArrowPending = false;
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* arrow = new SvgImageButton(this);
    arrow->setFocusPolicy(Qt::NoFocus);
    // Clicks on the arrow are clicks on the button.
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    arrow->setObjectName(QStringLiteral("HighlightArrowButtonIndicator"));

    // The arrow keeps to the room the style sheet's padding leaves on its side, so it never
    // covers the caption, however wide the button is.
    arrow->setFixedWidth(kArrowRoom);
    if (mImagePosition == ArrowRight) {
        layout->addStretch(1);
        layout->addWidget(arrow);
    } else {
        arrow->setRotation(180);
        layout->addWidget(arrow);
        layout->addStretch(1);
    }
}

void HighlightArrowButton::setVisible(bool visible)
{
    // Made before the showing goes on, so the arrow is polished, laid out and shown with the
    // button as if it had been there from the start.
    if (visible && mArrowPending)
        makeArrow();
    HighlightButton::setVisible(visible);
}
