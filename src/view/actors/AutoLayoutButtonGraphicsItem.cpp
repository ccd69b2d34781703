/*
 * Shows a row of icons below an actor or inside a preview that steps through the layouts ranked
 * for a sheet's content, opens the list of them or adds a text. Ranking is lazy: a change marks it
 * stale, and the getters, painting, showing and clicks go through ensureLayouts, which ranks again
 * only when needed. The ranked layouts belong to the theme pack and may be deleted, so
 * rankedLayouts filters out those that are gone. A click chooses the current layout first and then
 * applies it to the sheet inside one macro.
 */
#include "view/actors/AutoLayoutButtonGraphicsItem.h"

#include "app/ApplicationDefault.h"
#include "model/page/Sheet.h"
#include "model/persistence/PropertyKeys.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"
#include "model/themepacks/ThemePackSheetApplier.h"
#include "online/GoogleAnalyticsManager.h"
#include "sources/AssetInformationList.h"
#include "view/actors/ButtonGraphicsItem.h"
#include "view/actors/ControlActor.h"
#include "view/actors/HoverableGraphicsPathItem.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/PreviewSheetGraphics.h"
#include "view/sheets/SheetGraphics.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QDebug>
#include <QGraphicsSceneMouseEvent>
#include <QMetaObject>
#include <QPainter>

#include <memory>

namespace {

Sheet* sheetOf(ControlActor* actor)
{
    SheetGraphics* view = actor ? actor->sheetGraphics() : nullptr;
    return view ? view->sheet() : nullptr;
}

} // namespace

// Shared by both public constructors, which then set the parent and the owner. Without a sheet
// there is no project to listen to, and the ranking stays empty.
AutoLayoutButtonGraphicsItem::AutoLayoutButtonGraphicsItem(Sheet* sheet, DataTypes::Location side, double iconSize)
    : QGraphicsObject(nullptr)
    , mProject(sheet ? sheet->project() : nullptr)
    , mSheet(sheet)
    , mLayoutKind(ButtonGraphicsItem::layoutKindFor(sheet, side, false))
    , mSide(side)
    , mIconSize(iconSize)
{
    // The row keeps its size on screen while the view zooms.
    setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
    if (mProject) {
        connect(mProject.data(), &PropertyObserver::propertyDidChange, this,
                &AutoLayoutButtonGraphicsItem::onPropertyDidChange);
        // A new pack deletes the layout sheets the ranking points at.
        connect(mProject.data(), &Project::thempackChanged, this, &AutoLayoutButtonGraphicsItem::invalidateLayouts);
    }
    setAcceptHoverEvents(true);
    // The icons are children of the row and are deleted with it.
    mNext = new HoverableGraphicsPathItem(QStringLiteral(":/images/ic_keyboard_arrow_right_white_24px.svg"), iconSize, this);
    mNext->setToolTip(tr("Apply next layout"));
    mPrevious = new HoverableGraphicsPathItem(QStringLiteral(":/images/ic_keyboard_arrow_left_white_24px.svg"), iconSize, this);
    mPrevious->setToolTip(tr("Apply previous layout"));
    mAllLayouts = new HoverableGraphicsPathItem(QStringLiteral(":/images/ic_change_autolayout.svg"), iconSize, this);
    mAllLayouts->setToolTip(tr("Show all layouts"));
    mAddText = new HoverableGraphicsPathItem(QStringLiteral(":/images/ic_text_fields_white_24px.svg"), iconSize, this);
    mAddText->setToolTip(tr("Add Text Item"));
    // The row tells its icons apart itself, disabled ones included.
    for (HoverableGraphicsPathItem* icon : {mNext, mPrevious, mAllLayouts, mAddText})
        icon->setAcceptedMouseButtons(Qt::NoButton);
}

AutoLayoutButtonGraphicsItem::AutoLayoutButtonGraphicsItem(ControlActor* actor, DataTypes::Location side)
    : AutoLayoutButtonGraphicsItem(sheetOf(actor), side, 30.0)
{
    setParentItem(actor);
    // Which of the two owners is set decides the icons shown and the placement in updatePosition.
    mOwnerActor = actor;
}

AutoLayoutButtonGraphicsItem::AutoLayoutButtonGraphicsItem(PreviewSheetGraphics* preview, DataTypes::Location side)
    : AutoLayoutButtonGraphicsItem(preview ? preview->sheet() : nullptr, side, 24.0)
{
    setParentItem(preview);
    mOwnerPreview = preview;
}

AutoLayoutButtonGraphicsItem::~AutoLayoutButtonGraphicsItem() = default;

HoverableGraphicsPathItem* AutoLayoutButtonGraphicsItem::nextIcon() const
{
    ensureLayouts();
    return mNext;
}

HoverableGraphicsPathItem* AutoLayoutButtonGraphicsItem::previousIcon() const
{
    ensureLayouts();
    return mPrevious;
}

HoverableGraphicsPathItem* AutoLayoutButtonGraphicsItem::allLayoutsIcon() const
{
    ensureLayouts();
    return mAllLayouts;
}

HoverableGraphicsPathItem* AutoLayoutButtonGraphicsItem::addTextIcon() const
{
    ensureLayouts();
    return mAddText;
}

const Sheet* AutoLayoutButtonGraphicsItem::currentLayout() const
{
    ensureLayouts();
    return mCurrentLayout.data();
}

void AutoLayoutButtonGraphicsItem::invalidateLayouts()
{
    // Marked before the early return, so a hidden row remembers the change and ranks when it is
    // next shown.
    mLayoutsStale = true;
    // Ranking walks every box of the sheet: a paste of many boxes ranks once, after the last.
    if (!isVisible() || mRecomputeQueued)
        return;
    mRecomputeQueued = true;
    // Passing this as context drops the queued call if the row is deleted first. The flag is
    // cleared when the call runs, so a later change can queue another.
    QMetaObject::invokeMethod(
        this,
        [this]() {
            mRecomputeQueued = false;
            // Visibility is tested again because the row may have been hidden in the meantime. If
            // a getter has already ranked, this does nothing.
            if (isVisible())
                ensureLayouts();
        },
        Qt::QueuedConnection);
}

void AutoLayoutButtonGraphicsItem::ensureLayouts() const
{
    // The const_cast lets const getters fill the ranking on first use.
    if (mLayoutsStale)
        const_cast<AutoLayoutButtonGraphicsItem*>(this)->calculateLayouts();
}

QVariant AutoLayoutButtonGraphicsItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // The scene's polish also reports every new item as shown, hidden ancestors or not: only a
    // row that is really on screen ranks now.
    if (change == ItemVisibleHasChanged && value.toBool() && isVisible())
        ensureLayouts();
    return QGraphicsObject::itemChange(change, value);
}

// Returns the surviving layouts in ranked order. Callers should take counts and indexes from this
// list, since the stored one may still hold null entries.
QList<Sheet*> AutoLayoutButtonGraphicsItem::rankedLayouts() const
{
    ensureLayouts();
    QList<Sheet*> layouts;
    for (const QPointer<Sheet>& layout : mRankedLayouts) {
        if (layout)
            layouts.append(layout.data());
    }
    return layouts;
}

void AutoLayoutButtonGraphicsItem::calculateLayouts()
{
    // Cleared first: recogniseCurrentLayout and applyEnabling below call rankedLayouts, which
    // would otherwise come back here without end.
    mLayoutsStale = false;
    if (ApplicationDefault::isThemePackVersion() || !mSheet)
        return;
    const AssetInformationList assets = mSheet->assetsForThemePackType(mLayoutKind);
    mHasText = false;
    for (int i = 0; i < assets.count(); ++i) {
        if (assets.at(i).type() == AssetInformation::Text)
            mHasText = true;
    }
    mRankedLayouts.clear();
    // Without assets the ranking stays empty, which disables both arrows and the list icon but
    // leaves adding text possible.
    if (!assets.isEmpty()) {
        std::unique_ptr<ThemePackSheetApplier> applier(mSheet->createThemePackApplier());
        if (applier) {
            for (Sheet* layout : applier->sortedTypedSheets(assets, ThemePack::ThemePackElementType(mLayoutKind)))
                mRankedLayouts.append(layout);
        } else {
            qInfo() << "Creating sheet Applier for product failed AutoLayoutButtonGraphicsItem::calculateLayouts";
        }
    }
    // Ranking places nothing: the style copies the assets carry are ours to delete.
    ThemePackSheetApplier::deleteUnplacedStyles(ThemePackSheetApplier::stylesOf(assets));
    recogniseCurrentLayout();
    applyEnabling();
}

void AutoLayoutButtonGraphicsItem::recogniseCurrentLayout()
{
    if (!mSheet)
        return;
    // The sheet stores the id of its layout per kind. With no id, or one that is not in the
    // ranking, mCurrentLayout stays as it was.
    const QString id = mSheet->themePackSheetId(mLayoutKind);
    if (id.isEmpty())
        return;
    for (Sheet* layout : rankedLayouts()) {
        if (layout->sheetId() == id) {
            mCurrentLayout = layout;
            return;
        }
    }
}

void AutoLayoutButtonGraphicsItem::applyEnabling()
{
    const int count = rankedLayouts().count();
    // Stepping needs a second layout to go to, while the list is useful with one: a single ranked
    // layout enables just mAllLayouts. Text can be added only while the assets hold none.
    mPrevious->setEnabled(count >= 2);
    mNext->setEnabled(count >= 2);
    mAllLayouts->setEnabled(count >= 1);
    mAddText->setEnabled(!mHasText);
}

void AutoLayoutButtonGraphicsItem::onSwitchLayout(bool next)
{
    const QList<Sheet*> layouts = rankedLayouts();
    if (layouts.isEmpty() || !mSheet)
        return;
    // A current layout that is deleted or no longer ranked gives -1, and either arrow then starts
    // at the best-ranked layout, index 0.
    const int current = mCurrentLayout ? layouts.indexOf(mCurrentLayout.data()) : -1;
    int index = 0;
    if (current >= 0) {
        // The steps wrap around: with three layouts, next from 2 gives 3 and becomes 0, and
        // previous from 0 gives -1 and becomes 2.
        index = next ? current + 1 : current - 1;
        if (index >= layouts.count())
            index = 0;
        else if (index < 0)
            index = layouts.count() - 1;
    }
    mCurrentLayout = layouts.at(index);
    applyCurrentLayout();
}

// Callers must have checked mSheet and set mCurrentLayout. Both macro calls enclose applyLayout,
// so its changes form one step.
void AutoLayoutButtonGraphicsItem::applyCurrentLayout()
{
    // The sheet is kept alive by the caller for the whole step.
    QPointer<Sheet> sheet = mSheet;
    sheet->beginMacro(QStringLiteral("Layout Change"));
    sheet->applyLayout(mCurrentLayout.data(), mLayoutKind, true, false);
    // The guarded pointer turns null if the sheet is deleted during applyLayout; the macro is then
    // not closed on it.
    if (sheet)
        sheet->endMacro();
}

void AutoLayoutButtonGraphicsItem::addTextToLayout()
{
    if (!mSheet)
        return;
    std::unique_ptr<ThemePackSheetApplier> applier(mSheet->createThemePackApplier());
    if (!applier) {
        qInfo() << "Creating sheet Applier for product failed AutoLayoutButtonGraphicsItem::addTextToLayout";
        return;
    }
    AssetInformationList assets = mSheet->assetsForThemePackType(mLayoutKind);
    // Ranks for the present content plus one text, so the layouts found are those suited to the
    // sheet as it will be.
    assets.appendAsset(AssetInformation(AssetInformation::Text));
    const QList<Sheet*> ranked = applier->sortedTypedSheets(assets, ThemePack::ThemePackElementType(mLayoutKind));
    ThemePackSheetApplier::deleteUnplacedStyles(ThemePackSheetApplier::stylesOf(assets));
    // Returning before the members change keeps the previous ranking when no layout fits.
    if (ranked.isEmpty())
        return;
    mRankedLayouts.clear();
    for (Sheet* layout : ranked)
        mRankedLayouts.append(layout);
    // Marked as current, or the next getter would replace this ranking with one made without the
    // added text.
    mLayoutsStale = false;
    mCurrentLayout = ranked.first();
    applyCurrentLayout();
}

// Chooses and lines up the icons, then places the row against its owner. The order matters: the
// row's width depends on which icons are visible.
void AutoLayoutButtonGraphicsItem::updatePosition()
{
    QList<HoverableGraphicsPathItem*> order;
    if (mOwnerActor) {
        if (mSide == DataTypes::LocationRight)
            order = {mAddText, mPrevious, mAllLayouts, mNext};
        else
            order = {mPrevious, mAllLayouts, mNext, mAddText};
    } else if (mOwnerPreview) {
        // A preview offers just the two arrows.
        order = {mPrevious, mNext};
    }
    // applyEnabling would trigger a ranking if the layouts were stale; positioning alone should
    // not cost that. The later ranking sets the enabling itself.
    if (!mLayoutsStale)
        applyEnabling();
    // Showing or hiding icons changes boundingRect, so the scene must be told beforehand.
    prepareGeometryChange();
    for (HoverableGraphicsPathItem* icon : {mNext, mPrevious, mAllLayouts, mAddText})
        icon->setVisible(order.contains(icon));
    double iconX = 0.0;
    for (HoverableGraphicsPathItem* icon : order) {
        icon->setPos(iconX, 0.0);
        iconX += icon->boundingRect().width() + mIconSpacing;
    }
    // Measured with the icons shown here, so that a row flush right ends at the edge.
    const QRectF bounds = boundingRect();
    double x = 0.0;
    double y = 0.0;
    if (mOwnerActor) {
        const QRectF r = mOwnerActor->boundingRect();
        // The actor's rect is in its own coordinates, so the row's width is converted to them
        // before the two are combined.
        const double width = mOwnerActor->mapFromScene(bounds).boundingRect().width();
        y = r.y() + r.height() + 4.0;
        if (mSide == DataTypes::LocationLeft)
            x = r.x();
        else if (mSide == DataTypes::LocationRight)
            x = r.x() + r.width() - width;
        else
            x = r.x() + r.width() * 0.5 - width * 0.5;
    } else if (mOwnerPreview) {
        const QRectF r = mOwnerPreview->boundingRect();
        y = r.y() + r.height() - 35.0 + 4.0;
        if (mSide == DataTypes::LocationLeft)
            x = r.x() + 15.0;
        else
            x = r.x() + 15.0 + (r.width() - 30.0) - bounds.width();
    }
    setPos(x, y);
}

QRectF AutoLayoutButtonGraphicsItem::boundingRect() const
{
    // mPrevious is in both icon orders and so counts without a test. Each further icon adds its
    // width and one gap, so no gap trails the last.
    double width = mPrevious->boundingRect().width();
    for (const HoverableGraphicsPathItem* icon : {mAllLayouts, mAddText, mNext}) {
        // Visibility is asked relative to the row, so a hidden row still measures its full width.
        if (icon->isVisibleTo(this))
            width += mIconSpacing + icon->boundingRect().width();
    }
    return QRectF(0.0, 0.0, width, mPrevious->boundingRect().height());
}

void AutoLayoutButtonGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    ensureLayouts();
    // Just the background; the icons are child items and paint themselves on top.
    painter->fillRect(boundingRect(), QColor(QStringLiteral("#444")));
}

void AutoLayoutButtonGraphicsItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !boundingRect().contains(event->pos())) {
        QGraphicsObject::mousePressEvent(event);
        return;
    }
    // Accepted before the icons are tested, so a press on a gap or a disabled icon is also
    // consumed and does not reach items underneath.
    event->accept();
    ensureLayouts();
    const auto hits = [event](const HoverableGraphicsPathItem* icon) {
        // Tests the whole rectangle of an icon in row coordinates, not its drawn path.
        return QRectF(icon->pos(), icon->boundingRect().size()).contains(event->pos());
    };
    GoogleAnalyticsManager* analytics = GoogleAnalyticsManager::instance();
    // A disabled icon ignores the click: its step would have nothing to change to.
    if (hits(mPrevious)) {
        if (!mPrevious->isEnabled())
            return;
        analytics->sendEvent(GoogleAnalyticsManager::Project, QStringLiteral("SwitchSmartLayout"), QString(), -1);
        onSwitchLayout(false);
    } else if (hits(mNext)) {
        if (!mNext->isEnabled())
            return;
        analytics->sendEvent(GoogleAnalyticsManager::Project, QStringLiteral("SwitchSmartLayout"), QString(), -1);
        onSwitchLayout(true);
    } else if (hits(mAllLayouts)) {
        if (!mAllLayouts->isEnabled())
            return;
        // Without an owner actor there is no scene to ask, and the click does nothing.
        GraphicsScene* graphicsScene = mOwnerActor ? mOwnerActor->graphicsScene() : nullptr;
        if (DrawingProjectWidget* widget = graphicsScene ? graphicsScene->drawingProjectWidget() : nullptr) {
            analytics->sendEvent(GoogleAnalyticsManager::Project, QStringLiteral("ShowSmartLayouts"), QString(), -1);
            // The row's scene position is handed over with the layout kind.
            widget->showLayoutSwitcher(ThemePack::ThemePackElementType(mLayoutKind), scenePos());
        }
    } else if (hits(mAddText)) {
        if (!mAddText->isEnabled())
            return;
        analytics->sendEvent(GoogleAnalyticsManager::Project, QStringLiteral("AddSmartLayoutText"), QString(), -1);
        addTextToLayout();
    }
}

void AutoLayoutButtonGraphicsItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsObject::mouseReleaseEvent(event);
}

void AutoLayoutButtonGraphicsItem::onPropertyDidChange(PropertyObserver* property, PropertyKeyType propertyKey,
                                                       QVariant oldValue, QVariant newValue)
{
    Q_UNUSED(oldValue);
    Q_UNUSED(newValue);
    if (!mSheet)
        return;
    if (propertyKey == PropertyKeys::insertItem || propertyKey == PropertyKeys::removeItem) {
        // The project reports changes from elsewhere too; only items entering or leaving this
        // sheet's current layer alter the ranking.
        if (property && property == static_cast<PropertyObserver*>(mSheet->currentLayer()))
            invalidateLayouts();
        return;
    }
    // A new layout id changes which layout is current, not their order, so matching the id again
    // is enough. A stale ranking is skipped because recomputing it does the matching.
    if (propertyKey == PropertyKeys::themepackSheetHash && property == static_cast<PropertyObserver*>(mSheet.data())
        && !mLayoutsStale)
        recogniseCurrentLayout();
}
