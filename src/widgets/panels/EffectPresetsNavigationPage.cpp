/*
 * Shows the image box's correction editor above a grid of preset thumbnails and hands the clicked
 * preset to EffectDisplayGraphics as the new working copy. The grid pulls its content through the
 * delegate methods, whose indexes all refer to mPresets, a snapshot taken by refreshAll. The upper
 * part is filled separately by setEffectImageItem, which does not reload the grid, so a new box
 * needs both calls. The thumbnails take their box from the effect display, while mImageItem serves
 * the correction editor and the change filter.
 */
#include "widgets/panels/EffectPresetsNavigationPage.h"

#include "app/UserDefault.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/page/ImageItem.h"
#include "model/persistence/RootPropertyObserver.h"
#include "online/GoogleAnalyticsManager.h"
#include "view/scene/EffectDisplayGraphics.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/panels/EffectValueWidget.h"
#include "widgets/toolkit/AutoScrollGraphicsView.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/ImageEffectGraphics.h"
#include "widgets/toolkit/ImageEffectPixmapGridItem.h"
#include "widgets/toolkit/Menu.h"
#include "widgets/toolkit/PixelWidget.h"
#include "widgets/toolkit/TransparentWidget.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QGraphicsScene>
#include <QInputDialog>
#include <QLayoutItem>
#include <QVBoxLayout>

EffectPresetsNavigationPage::EffectPresetsNavigationPage(DrawingProjectWidget* workspace,
                                                         NavigationWidget* navigator, NavigationPage* previous)
    : NavigationPage(navigator, previous)
    , mWorkspace(workspace)
{
    if (workspace && workspace->graphicsScene())
        mEffectDisplay = workspace->graphicsScene()->effectDisplayGraphics();

    mTopHolder = new TransparentWidget(this);
    auto* line = new PixelWidget(Qt::Horizontal, this);
    line->setFixedHeight(1);
    line->setObjectName(QStringLiteral("sidebarHorzontalLine"));

    mView = new AutoScrollGraphicsView(this);
    mScene = new QGraphicsScene(this);
    mView->setScene(mScene);
    mView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mGrid = new GridGraphics(mView, this);
    // The scene takes ownership of the grid item, and the page owns the scene as its child.
    mScene->addItem(mGrid);
    mGrid->setSelectionMode(GridGraphics::SelectionSingle);
    mGrid->setPolicy(100, 2, 2, 1.0, -1);
    mGrid->setFeatures(false, false, true);

    mContentLayout->addWidget(mTopHolder);
    mContentLayout->addWidget(line);
    mContentLayout->addWidget(mView, 1);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

EffectPresetsNavigationPage::~EffectPresetsNavigationPage()
{
    // Qt would cut this connection only in the QObject destructor, when the members used by the
    // slot are already gone.
    disconnect(mDocumentConnection);
    // The cells call back into this delegate while they go.
    if (mGrid)
        mGrid->clear();
}

QString EffectPresetsNavigationPage::title() const
{
    return tr("Effect Presets");
}

// Does nothing while the effect display has no box, because there would be no image to preview;
// the former presets and cells then stay.
void EffectPresetsNavigationPage::refreshAll()
{
    if (!mEffectDisplay || !mEffectDisplay->imageItem())
        return;
    mPresets = ImageEffectFactory::effectPresets();
    // The existing cells carry indexes into the former list, so they are dropped before the grid
    // is filled from the new one.
    mGrid->clear();
    mGrid->refresh(true);
}

int EffectPresetsNavigationPage::gridCount() const
{
    return int(mPresets.size());
}

// Returns null for an index outside the snapshot, or once the effect display is gone, and leaves
// selected untouched in that case. The caller may pass null for selected. Selection is not stored:
// a cell is marked when its preset compares equal to the working copy.
GridDelegateItem* EffectPresetsNavigationPage::gridCreateDelegateItemForIndex(int index, bool* selected) const
{
    if (index < 0 || index >= mPresets.size() || !mEffectDisplay)
        return nullptr;
    const ImageEffectContainer& preset = mPresets.at(index);
    if (selected) {
        const ImageEffectContainer* copy = mEffectDisplay->currentEffects();
        *selected = copy && preset == *copy;
    }
    return new ImageEffectPixmapGridItem(index, mGrid, mEffectDisplay->imageItem(), preset, true);
}

// User presets show the name they were stored with. For global ones the three known names are
// translated first, so a "Sharpen Soft" made of one effect keeps its own caption instead of taking
// that effect's display name.
QString EffectPresetsNavigationPage::gridCaptionForIndex(int index) const
{
    if (index < 0 || index >= mPresets.size())
        return QString();
    const ImageEffectContainer& preset = mPresets.at(index);
    if (!preset.isGlobal())
        return preset.name();
    const QString name = preset.name();
    if (name == QLatin1String("Custom"))
        return tr("Custom");
    if (name == QLatin1String("Sharpen Soft"))
        return tr("Sharpen Soft");
    if (name == QLatin1String("Sharpen Strong"))
        return tr("Sharpen Strong");
    // The count check also guarantees that constFirst has an element to return.
    if (preset.count() == 1)
        return preset.effects().constFirst()->spec().displayName;
    return name;
}

void EffectPresetsNavigationPage::gridDidClickOnIndex(int index)
{
    if (mEffectDisplay && index >= 0 && index < mPresets.size())
        mEffectDisplay->setEffectPreset(mPresets.at(index));
}

// Offers rename and delete for user presets only. Index 0 is refused along with negative ones, so
// the first cell never gets a menu.
void EffectPresetsNavigationPage::gridContextMenuEvent(int index, const QPoint& pos)
{
    // Cleared first, so that a refused index doesn't leave the preset of an earlier menu behind.
    mContextPreset = ImageEffectContainer();
    if (index < 1 || index >= mPresets.size())
        return;
    // Kept as a copy instead of an index: the menu's actions run after this method has returned,
    // when mPresets may have been reloaded.
    mContextPreset = mPresets.at(index);
    if (mContextPreset.isGlobal())
        return;
    auto* menu = new Menu();
    GuiBase::applyNativeStyle(menu);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("Rename"), this, &EffectPresetsNavigationPage::onRenameUserPreset);
    menu->addAction(tr("Delete"), this, &EffectPresetsNavigationPage::onDeleteUserPreset);
    menu->popup(pos);
}

// Works on mContextPreset, so the context menu must have set it. Cancelling, an empty name and an
// unchanged name all skip the rename, but the clean-up runs in every case.
void EffectPresetsNavigationPage::onRenameUserPreset()
{
    const QString stored = mContextPreset.name();
    bool ok = false;
    const QString name = QInputDialog::getText(GuiBase::topLevelWidget(), tr("Rename %1").arg(stored),
                                               tr("New name for effect preset:"), QLineEdit::Normal, stored, &ok);
    if (ok && !name.isEmpty() && name != stored)
        UserDefault::renameUserEffectPreset(mContextPreset, name);
    cleanUpContextMenuAction();
}

void EffectPresetsNavigationPage::onDeleteUserPreset()
{
    UserDefault::removeUserEffectPreset(mContextPreset);
    cleanUpContextMenuAction();
}

// Forgets the preset the menu was opened for and reloads the list, so the grid shows the renamed
// or shortened set.
void EffectPresetsNavigationPage::cleanUpContextMenuAction()
{
    mContextPreset = ImageEffectContainer();
    refreshAll();
}

// Goes by the name of the working copy, unlike the grid's selection, which compares whole
// containers.
bool EffectPresetsNavigationPage::customEffectSelected() const
{
    const ImageEffectContainer* copy = mEffectDisplay ? mEffectDisplay->currentEffects() : nullptr;
    return copy && copy->name() == QLatin1String("Custom");
}

// Searches the snapshot, not the factory, so it has no effect until refreshAll has filled
// mPresets.
void EffectPresetsNavigationPage::setCustomEffect() const
{
    if (!mEffectDisplay)
        return;
    for (const ImageEffectContainer& preset : mPresets) {
        if (preset.name() == QLatin1String("Custom")) {
            mEffectDisplay->setEffectPreset(preset);
            return;
        }
    }
}

// Replaces the correction editor with one for the given box and follows that box's document. Null
// empties the upper part and ends the following.
void EffectPresetsNavigationPage::setEffectImageItem(ImageItem* item)
{
    if (QLayout* old = mTopHolder->layout()) {
        while (QLayoutItem* entry = old->takeAt(0)) {
            delete entry->widget();
            delete entry;
        }
        // A widget can have just one layout, so the old one must be gone before the new one is
        // created on the same holder.
        delete old;
    }
    // Catches direct children that were never in the layout or were left in it by mistake.
    for (QWidget* child : mTopHolder->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete child;
    auto* layout = new QVBoxLayout(mTopHolder);
    layout->setContentsMargins(10, 10, 10, 0);

    // Dropped before the new box is stored, so changes in the former document no longer reach this
    // page.
    disconnect(mDocumentConnection);
    mDocumentConnection = QMetaObject::Connection();
    mImageItem = item;
    if (!item)
        return;

    // Must come before the effect is fetched, because the editor is built around that effect.
    item->ensureCorrectionEffectEnabled();
    ImageEffect* correction = item->imageCorrectionEffect();
    auto* editor = new EffectValueWidget(correction, false, this);
    editor->setContentsMargins(0, 0, 0, 0);
    if (editor->layout())
        editor->layout()->setContentsMargins(0, 0, 0, 0);
    connect(editor, &EffectValueWidget::onEffectActiveChanged, this,
            &EffectPresetsNavigationPage::onEffectActiveChanged);
    // Adding the editor to the layout moves it from the page to mTopHolder, so the next call finds
    // and deletes it there.
    layout->addWidget(editor);
    mCorrectionEditor = editor;

    // Listens at the root, which reports on more than this box; onPropertyDidChange picks out the
    // correction effect.
    if (RootPropertyObserver* root = item->rootPropertyObserver())
        mDocumentConnection = connect(root, &PropertyObserver::propertyDidChange, this,
                                      &EffectPresetsNavigationPage::onPropertyDidChange);
}

// Repaints the large preview if there is one, then sends a usage event telling whether the
// correction was switched on or off.
void EffectPresetsNavigationPage::onEffectActiveChanged(bool on)
{
    if (mEffectDisplay && mEffectDisplay->effectGraphics())
        mEffectDisplay->effectGraphics()->update();
    GoogleAnalyticsManager::instance()->sendEvent(
        GoogleAnalyticsManager::Effect,
        on ? QStringLiteral("ImageCorrectionEnabled") : QStringLiteral("ImageCorrectionDisabled"), QString(), -1);
}

void EffectPresetsNavigationPage::onPropertyDidChange(PropertyObserver* property, PropertyKeyType propertyKey,
                                                      QVariant oldValue, QVariant newValue)
{
    Q_UNUSED(propertyKey);
    Q_UNUSED(oldValue);
    Q_UNUSED(newValue);
    // The thumbnails preview the corrected box, so a change to its correction makes all of them
    // outdated. Changes to other objects are ignored.
    if (mImageItem && property && property == mImageItem->imageCorrectionEffect())
        mGrid->softRefresh(false);
}
