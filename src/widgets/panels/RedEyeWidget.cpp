/*
 * Shows one eye as a row and ties it to an ellipse on the photo. The slider writes the eye's
 * threshold, the delete button is passed on as removeClicked for the owner to handle, and the
 * scene's selection decides whether the bar at the left is visible. The row never removes the eye
 * itself.
 */
#include "widgets/panels/RedEyeWidget.h"

#include "app/Utilities.h"
#include "model/ImageEffects/RedEye.h"
#include "model/page/ImageItem.h"
#include "view/actors/RedEyeRemovalGraphics.h"
#include "widgets/panels/RedEyeRemovalEffectWidget.h"
#include "widgets/toolkit/ImageEffectGraphics.h"
#include "widgets/toolkit/PixelWidget.h"
#include "widgets/toolkit/SliderValueWidget.h"
#include "widgets/toolkit/SvgImageButton.h"

#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

RedEyeWidget::RedEyeWidget(RedEye* eye, RedEyeRemovalEffectWidget* owner)
    : StyleAbleWidget(owner)
    , mOwner(owner)
    , mEye(eye)
{
    mIndicator = new PixelWidget(Qt::Vertical, this);
    mIndicator->setObjectName(QStringLiteral("redEyeSelectionIndicator"));
    mCaption = new QLabel(removeDoubleDotIfNeeded(tr("Threshold")), this);
    // The model keeps the threshold as a fraction and the slider shows percent: 0.35 is shown as
    // 35, and onSliderChanged turns 35 back into 0.35.
    mSlider = new SliderValueWidget(0.0, 100.0, 1.0, QStringLiteral("%"), eye ? eye->threshold() * 100.0 : 0.0, this);
    mSlider->setTextDecimals(0);
    mDeleteButton = new SvgImageButton(this);
    mDeleteButton->setObjectName(QStringLiteral("deleteEyeButton"));
    mDeleteButton->setFlat(true);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mIndicator);
    layout->addSpacing(10);
    auto* column = new QVBoxLayout();
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    column->addWidget(mCaption);
    column->addWidget(mSlider);
    layout->addLayout(column, 1);
    layout->addSpacing(10);
    layout->addWidget(mDeleteButton, 0, Qt::AlignBottom);

    // Without an eye or a photo there is no ellipse; the row still works, but its bar stays
    // hidden.
    ImageEffectGraphics* photo = owner ? owner->effectGraphics() : nullptr;
    if (eye && photo)
        mEllipse = new RedEyeRemovalGraphics(eye, photo);
        mEllipseItem = mEllipse.data();

    // The slider already has its starting value here, so building the row does not write the
    // threshold back.
    connect(mSlider, &SliderValueWidget::valueChanged, this, &RedEyeWidget::onSliderChanged);
    connect(mDeleteButton, &QAbstractButton::clicked, this, &RedEyeWidget::removeClicked);
    if (QGraphicsScene* scene = photo ? photo->scene() : nullptr)
        connect(scene, &QGraphicsScene::selectionChanged, this, &RedEyeWidget::onSelectionChanged);
    // Sets the bar's first state, since no selection signal has arrived yet.
    updateCaption();
}

RedEyeRemovalGraphics* RedEyeWidget::ellipse() const
{
    return mEllipse.data();
}

RedEyeWidget::~RedEyeWidget()
{
    // The scene may have taken the ellipse down already.
    delete mEllipse.data();
}

void RedEyeWidget::onSliderChanged(double value)
{
    // The eye is held weakly, so a slider move after its removal does nothing.
    if (mEye)
        mEye->setThreshold(value / 100.0);
}

void RedEyeWidget::onSelectionChanged()
{
    // Deleting a selected ellipse can bring this call in the middle of its destruction, so only
    // the QGraphicsObject pointer is used here.
    if (mEllipseItem)
        mIndicator->setVisible(mEllipseItem->isSelected());
    else
        mIndicator->setVisible(false);
}

void RedEyeWidget::updateCaption()
{
    // The caption's text stays as the constructor set it; only the bar is brought in line with the
    // selection.
    onSelectionChanged();
}

void RedEyeWidget::resizeEvent(QResizeEvent* event)
{
    StyleAbleWidget::resizeEvent(event);
}
