/*
 * Shows an editor for the correction effect of the first selected image box, together with a reset
 * button and a summary panel. A new selection arrives in rowToMask, which remembers the box, has
 * its effect enabled and swaps a fresh editor into the holder. The reset and hover handlers run
 * later on that remembered box, and reach it through liveImageItem so that a box taken off its
 * sheet is left alone.
 */
#include "widgets/panels/EffectCorrectionPropertyWidget.h"

#include "edit/DrawingProjectWidgetInfo.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/page/ImageItem.h"
#include "online/GoogleAnalyticsManager.h"
#include "widgets/panels/EffectPropertyWidget.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/panels/EffectValueWidget.h"
#include "widgets/panels/SideBarContainerWidget.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/TransparentWidget.h"

#include <QScopedValueRollback>
#include <QVBoxLayout>

EffectCorrectionPropertyWidget::EffectCorrectionPropertyWidget(QWidget* parent)
    : PropertyWidget(parent)
    , mContainer(new SideBarContainerWidget(tr("Image editing"), this))
    , mHolder(new TransparentWidget(mContainer))
    , mResetButton(new FlatImageButton(tr("Back to Original Image"), mContainer))
    , mSummary(new EffectPropertyWidget(mContainer))
{
    setSideBarContainer(mContainer);
    mResetButton->setToolTip(tr("reset changes to image"));
    mContainer->addWidget(mHolder);
    mContainer->addWidget(mResetButton);
    mContainer->addWidgetWithoutSpace(mSummary);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mContainer);

    // Connected here because the constructor runs once; the click is connected in
    // setupConnections, which has to guard against repeats.
    connect(mResetButton, &FlatImageButton::hoverStateChanged, this,
            &EffectCorrectionPropertyWidget::onBackButtonHoverStateChanged);
}

EffectCorrectionPropertyWidget::~EffectCorrectionPropertyWidget() = default;

void EffectCorrectionPropertyWidget::init(const DrawingProjectWidgetInfo& info)
{
    mSummary->init(info);
    PropertyWidget::init(info);
}

void EffectCorrectionPropertyWidget::setupConnections()
{
    // With a unique connection, a second call of this method does not make one click reset the
    // effect twice.
    connect(mResetButton, &QPushButton::clicked, this, &EffectCorrectionPropertyWidget::onBackToOriginalImage,
            Qt::UniqueConnection);
    PropertyWidget::setupConnections();
}

void EffectCorrectionPropertyWidget::rowToMask(const DrawingProjectWidgetInfo& info)
{
    if (mRebuilding)
        return;
    // Passed on before the box is looked up, so the summary follows the selection even when no
    // image box is in it.
    mSummary->rowToMask(info);
    mContainer->setIsCollapseable(false);

    // Set before the box is touched: a call that comes back in while the effect is enabled or the
    // editor is built ends at the check above. The rollback also clears the flag on the early
    // return.
    QScopedValueRollback<bool> guard(mRebuilding, true);
    // An empty list gives null, and with several boxes selected only the first is edited.
    mImageItem = info.selection.objectsOfType<ImageItem>(QStringLiteral("ImageItem")).value(0);
    if (mImageItem)
        mImageItem->ensureCorrectionEffectEnabled();

    ImageEffect* effect = correctionEffect();
    // A panel without a parent is out of its host's column; showing it would open a window.
    if (!effect) {
        if (parentWidget())
            hide();
        return;
    }
    // Parented to the panel at first, because the loop below discards every direct child widget of
    // the holder; addWidget moves the editor there afterwards.
    auto* editor = new EffectValueWidget(effect, false, this);
    editor->setContentsMargins(0, 0, 0, 0);
    if (QLayout* editorLayout = editor->layout())
        editorLayout->setContentsMargins(0, 0, 0, 0);
    connect(editor, &EffectValueWidget::onEffectActiveChanged, this,
            &EffectCorrectionPropertyWidget::onEffectActiveChanged);

    // A widget takes no second layout, so the old one must go before the new one is created.
    // Deleting it leaves its widgets alive for the loop.
    delete mHolder->layout();
    // Later: a rebuild can be reached while a signal of the old editor is still being delivered.
    for (QWidget* child : mHolder->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Deletion waits for the event loop, and until then the old editor would still show beside
        // the new one.
        child->hide();
        child->deleteLater();
    }
    auto* layout = new QVBoxLayout(mHolder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor);
    mEditor = editor;
    // A panel hidden for an earlier selection without a box comes back with one.
    if (parentWidget())
        show();
}

EffectValueWidget* EffectCorrectionPropertyWidget::correctionEditor() const
{
    return mEditor.data();
}

ImageItem* EffectCorrectionPropertyWidget::liveImageItem() const
{
    // A box removed from its sheet lives on in the undo history; it is no longer ours to change.
    return mImageItem && mImageItem->parentObserver() ? mImageItem.data() : nullptr;
}

ImageEffect* EffectCorrectionPropertyWidget::correctionEffect() const
{
    ImageItem* box = liveImageItem();
    return box ? box->imageCorrectionEffect() : nullptr;
}

void EffectCorrectionPropertyWidget::ensureEffectEnabled()
{
    if (ImageItem* box = liveImageItem())
        box->ensureCorrectionEffectEnabled();
}

void EffectCorrectionPropertyWidget::onPropertyDidChange(PropertyObserver*, PropertyKeyType, const QVariant&,
                                                         const QVariant&)
{
    // The editor follows the effect itself.
}

void EffectCorrectionPropertyWidget::onBackToOriginalImage()
{
    // Only the box's own correction: the effects chosen in the effect editor stay.
    if (ImageEffect* effect = correctionEffect())
        effect->applyDefaults();
}

void EffectCorrectionPropertyWidget::onEffectActiveChanged(bool on)
{
    // Only reports the switch; the effect itself is not changed here.
    GoogleAnalyticsManager::instance()->sendEvent(
        GoogleAnalyticsManager::SideBar,
        on ? QStringLiteral("ImageCorrectionEnabled") : QStringLiteral("ImageCorrectionDisabled"), QString(), -1);
}

void EffectCorrectionPropertyWidget::onBackButtonHoverStateChanged(bool hovered)
{
    // The flag is inverted: entering the button passes false, leaving it passes true.
    if (ImageItem* box = liveImageItem())
        box->setCorrectionEffectPreview(!hovered);
}
