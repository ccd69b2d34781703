/*
 * Sums up the effects of the selected image box in a clickable label and button, both of which
 * open the effect editor. rowToMask picks the box from the selection, and onPropertyDidChange
 * watches it for effect changes; both lead to refresh, which sets every visible part anew. The
 * widget only displays the effects and never changes them.
 */
#include "widgets/panels/EffectPropertyWidget.h"

#include "controller/DocumentManager.h"
#include "edit/ActionHandler.h"
#include "edit/DrawingProjectWidgetInfo.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/page/ImageItem.h"
#include "model/persistence/PropertyKeys.h"
#include "widgets/panels/BackgroundClickLabel.h"
#include "widgets/panels/NonHideAbleSideBarContainerWidget.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {
constexpr int kLabelHeight = 70;
}

EffectPropertyWidget::EffectPropertyWidget(QWidget* parent)
    : PropertyWidget(parent)
    , mContainer(new NonHideAbleSideBarContainerWidget(this))
    , mLabel(new BackgroundClickLabel(mContainer))
    , mButton(new SvgImageButton(mContainer))
{
    mLabel->setObjectName(QStringLiteral("effectLabel"));
    mLabel->setFixedHeight(kLabelHeight);
    mLabel->setCursor(Qt::PointingHandCursor);
    mButton->setObjectName(QStringLiteral("EffectPropertyWidgetAddEffectButton"));
    mButton->setToolTip(tr("add an effect to image"));
    mContainer->addWidget(mLabel);
    mContainer->addWidget(mButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mContainer);
}

EffectPropertyWidget::~EffectPropertyWidget() = default;

void EffectPropertyWidget::setupConnections()
{
    // Unique connections keep a repeated setup from opening the editor twice on one click.
    connect(mLabel, &BackgroundClickLabel::clicked, this, &EffectPropertyWidget::onOpenEffectEditor,
            Qt::UniqueConnection);
    connect(mButton, &QPushButton::clicked, this, &EffectPropertyWidget::onOpenEffectEditor, Qt::UniqueConnection);
    PropertyWidget::setupConnections();
}

void EffectPropertyWidget::rowToMask(const DrawingProjectWidgetInfo& info)
{
    const QList<ImageItem*> boxes = info.selection.objectsOfType<ImageItem>(QStringLiteral("ImageItem"));
    // Only the first selected box is shown; value(0) gives null for a selection without image
    // boxes, which refresh shows as "no effects".
    mImageItem = boxes.value(0);
    refresh();
}

void EffectPropertyWidget::refresh()
{
    // A refresh that is triggered while another one runs returns here, so the two can't recurse.
    if (mUpdating)
        return;
    QScopedValueRollback<bool> guard(mUpdating, true);

    // A missing box is replaced by an empty container, so the branch for a positive count can use
    // mImageItem without another check.
    const ImageEffectContainer effects = mImageItem ? mImageItem->imageEffects() : ImageEffectContainer();
    if (effects.count() > 0) {
        QString caption = tr("User");
        const ImageEffectContainerList presets = ImageEffectFactory::effectPresets();
        for (const ImageEffectContainer& preset : presets) {
            // Presets are matched by comparing containers, and the first equal one gives the
            // caption. Effects that match no preset keep "User".
            if (preset == effects) {
                caption = preset.name();
                break;
            }
        }
        mLabel->setText(caption);
        mLabel->setBackgroundImage(QStringLiteral(":/images/sidebar_details_image_fx_set.png"));
        mLabel->setEffectPreview(QPixmap::fromImage(mImageItem->screenShot(false)));
        mLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        mButton->setText(tr("Open image in effect editor"));
    } else {
        // Text, preview and alignment are all reset, because the label may still show the previous
        // box.
        mLabel->setText(QString());
        mLabel->setBackgroundImage(QStringLiteral(":/images/sidebar_details_image_fx_none.jpg"));
        mLabel->setEffectPreview(QPixmap());
        mLabel->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        mButton->setText(tr("Add Image effect"));
    }
}

void EffectPropertyWidget::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant&,
                                               const QVariant&)
{
    // The key is compared by its characters, not by its address, and a null key is ignored. Other
    // properties of the box don't cause a new screenshot.
    if (mImageItem && observer == mImageItem.data() && key && qstrcmp(key, PropertyKeys::imageEffects) == 0)
        refresh();
}

void EffectPropertyWidget::onOpenEffectEditor()
{
    // Without an action handler the click has no effect.
    if (ActionHandler* handler = DocumentManager::instance()->actionHandler())
        handler->onShowEffects(false);
}
