#include "model/page/Sheet.h"

#include "app/ApplicationDefault.h"

#include "app/Utilities.h"
#include "edit/AddLayerUndoCommand.h"
#include "edit/MagnetDefinition.h"
#include "edit/RemoveLayerUndoCommand.h"
#include "model/page/BackgroundImageItem.h"
#include "model/persistence/DbFile.h"
#include "model/page/PosterSheet.h"
#include "model/project/Project.h"
#include "model/project/ProjectDesignStyle.h"
#include "model/themepacks/ThemePackChangeElement.h"
#include "model/themepacks/ThemePackPreset.h"
#include "model/persistence/PropertyKeys.h"
#include "model/themepacks/ThemePack.h"
#include "text/ShapePath.h"
#include "view/sheets/SheetGraphics.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QThread>

#include <cmath>

namespace {

constexpr DataTypes::BackgroundPosition kPositions[] = {DataTypes::FullPage, DataTypes::LeftPage, DataTypes::RightPage,
                                                        DataTypes::Spine};

// Documents older than the attribute keep their own background colours against the design style.
constexpr quint64 kUseOwnPropertyReadDefault = 7696581394432ULL;

QString originalColorAttribute(DataTypes::BackgroundPosition position)
{
    return QStringLiteral("Org") + DataTypes::BackgroundPositionToString(position);
}

QString flagText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

Sheet::Sheet(QObject* parent)
    : PropertyObserver(parent)
{
    qRegisterMetaType<Sheet::BackgroundMode>("Sheet::BackgroundMode");
}

Sheet::~Sheet() = default;

void Sheet::setupCustomObservations()
{
    for (Layer* layer : std::as_const(mLayers))
        layer->setupCustomObservations();
}

void Sheet::setMode(int mode)
{
    changeProperty(mMode, mode, PropertyKeys::mode, tr("BackgroundMode changed"));
}

void Sheet::setBackgroundColorMode(int mode)
{
    changeProperty(mBackgroundColorMode, mode, PropertyKeys::backgroundColorMode, tr("BackgroundColorMode changed"));
}

void Sheet::setSize(const QSizeF& size)
{
    if (!std::isfinite(size.width()) || !std::isfinite(size.height()))
        return;
    changeProperty(mSize, size, PropertyKeys::size, tr("Sheet size changed"));
}

void Sheet::setRightPaginationVisible(bool visible)
{
    changeProperty(mRightPaginationVisible, visible, PropertyKeys::rightPaginationVisible,
                   tr("Right Pagination Visible Changed"));
}

void Sheet::setLeftPaginationVisible(bool visible)
{
    changeProperty(mLeftPaginationVisible, visible, PropertyKeys::leftPaginationVisible,
                   tr("Left Pagination Visible Changed"));
}

void Sheet::setLeftPaginationColor(const QColor& color)
{
    changeProperty(mLeftPaginationColor, color, PropertyKeys::leftPaginationColor, tr("Left Pagination Color Changed"));
}

void Sheet::setRightPaginationColor(const QColor& color)
{
    changeProperty(mRightPaginationColor, color, PropertyKeys::rightPaginationColor,
                   tr("Right Pagination Color Changed"));
}

void Sheet::setThemepackSheetHash(const QString& text, bool parse)
{
    if (text == mThemepackSheetHash)
        return;
    if (!undoStackIsLocked()) {
        pushPropertyUndoCommand(PropertyKeys::themepackSheetHash, mThemepackSheetHash, text,
                                QStringLiteral("Themepack has changed"));
        return;
    }
    const QString previous = mThemepackSheetHash;
    mThemepackSheetHash = text;
    if (parse) {
        // The text is the whole record: an undo that gives back an older text drops later ids.
        mThemePackSheetIds.clear();
        for (const QString& part : text.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            // A part without a separator carries no id.
            const int separator = part.indexOf(QLatin1Char(';'));
            if (separator < 0)
                continue;
            const QString id = part.mid(separator + 1).section(QLatin1Char(';'), 0, 0);
            mThemePackSheetIds.insert(part.left(separator).toInt(), id);
        }
    }
    trackPropertyChange(this, PropertyKeys::themepackSheetHash, previous, text);
}

void Sheet::setUseOwnProperty(UseOwnPropertyEnum flags)
{
    changeProperty(mUseOwnProperty, flags, PropertyKeys::useOwnProperty, tr("Own property changed"));
}

void Sheet::setBackgroundColor(const BackgroundColorMap& colors)
{
    if (colors == mBackgroundColor)
        return;
    if (!undoStackIsLocked()) {
        pushPropertyUndoCommand(PropertyKeys::backgroundColor, QVariant::fromValue(mBackgroundColor),
                                QVariant::fromValue(colors), tr("backgroundColor changed"));
        return;
    }
    mBackgroundColor = colors;
    trackPropertyChange(this, PropertyKeys::backgroundColor, QVariant(), QVariant());
}

void Sheet::setOriginalBackgroundColor(const BackgroundColorMap& colors)
{
    mOriginalBackgroundColor = colors;
}

void Sheet::setBackgroundColor(DataTypes::BackgroundPosition position, const QColor& color, bool setColorMode)
{
    if (!hasBackground(position)) {
        // The one page these sheets show is their whole sheet.
        if ((position == DataTypes::RightPage && mType == FirstPage)
            || (position == DataTypes::LeftPage && mType == LastPage))
            position = DataTypes::FullPage;
        else
            return;
    }
    int mode = 0;
    setBackgroundColor(withBackgroundColor(mBackgroundColor, position, color, hasBackground(DataTypes::LeftPage),
                                           hasBackground(DataTypes::RightPage), &mode));
    if (setColorMode)
        setBackgroundColorMode(mode);
}

BackgroundColorMap Sheet::withBackgroundColor(const BackgroundColorMap& colors, DataTypes::BackgroundPosition position,
                                              const QColor& color, bool hasLeftPage, bool hasRightPage,
                                              int* colorMode)
{
    BackgroundColorMap changed = colors;
    if (position == DataTypes::FullPage) {
        if (hasLeftPage)
            changed.insert(DataTypes::LeftPage, QColor(Qt::transparent));
        if (hasRightPage)
            changed.insert(DataTypes::RightPage, QColor(Qt::transparent));
    } else {
        changed.insert(DataTypes::FullPage, QColor(Qt::transparent));
    }
    changed.insert(position, color);
    if (colorMode)
        *colorMode = position == DataTypes::FullPage ? 1 : 0;
    return changed;
}

void Sheet::updateProjectDesignStyle(ProjectDesignStyle* style, bool force)
{
    if (!style)
        return;
    setBackgroundColorMode(style->backgroundColorMode());
    setBackgroundColor(style->backgroundColor());
    setUseOwnProperty(UseOwnPropertyEnum());
    if (!force)
        return;
    for (Item* item : itemsOfType<Item>())
        item->updateProjectDesignStyle(style);
}

void Sheet::applyThemePackPreset(ThemePackPreset* preset)
{
    if (!preset)
        return;
    auto applyAt = [this, preset](DataTypes::BackgroundPosition position) {
        const QString key = thempackPresetColorKey(originalBackgroundColor(position));
        if (ThemePackChangeElement* element = preset->elementForKey(nullptr, key))
            setBackgroundColor(position, element->color(), false);
    };
    if (mBackgroundColorMode != 0) {
        applyAt(DataTypes::FullPage);
    } else {
        applyAt(DataTypes::RightPage);
        applyAt(DataTypes::LeftPage);
    }
    for (Item* item : itemsOfType<Item>())
        item->applyThemePackPreset(preset);
    mUsedThemePackPreset = preset->identifier();
}

void Sheet::triggerMagneticGridRecreation()
{
    Q_EMIT magneticGridDefinitionChanged();
}

void Sheet::init(const Sheet::Type& type, const QSizeF& size, const QRectF& cropBox)
{
    ThemePackElement::init();
    // Sheets may be built by workers; they live on the main thread like the projects they join.
    if (const QCoreApplication* application = QCoreApplication::instance())
        adoptToThreadOf(this, application);

    mType = type;
    mSheetId = createGuid(false);
    mSize = size;
    mCropBox = cropBox;
    mRightPaginationVisible = true;
    mLeftPaginationVisible = true;
    mLeftPaginationColor = Qt::black;
    mRightPaginationColor = Qt::black;

    // Bottom to top.
    for (Layer::LayerType layerType : {Layer::BackgroundLayer, Layer::CurrentLayer, Layer::ForegroundLayer}) {
        Layer* layer = new Layer();
        layer->init(layerType, size);
        insertLayer(mLayers.count(), layer);
        if (layerType == Layer::BackgroundLayer)
            mBackgroundLayer = layer;
        else if (layerType == Layer::CurrentLayer)
            mCurrentLayer = layer;
        else
            mForegroundLayer = layer;
    }

    for (DataTypes::BackgroundPosition position : {DataTypes::FullPage, DataTypes::LeftPage, DataTypes::RightPage}) {
        if (!hasBackground(position))
            continue;
        const QRectF rect = backgroundRect(position);
        BackgroundImageItem* background = new BackgroundImageItem();
        background->init(position, rect.topLeft(), rect.size());
        mBackgroundLayer->appendItem(background);
        mBackgroundItems.insert(position, background);
        mBackgroundColor.insert(position, QColor(Qt::transparent));
        mOriginalBackgroundColor.insert(position, QColor(Qt::transparent));
    }

    mMode = mBackgroundItems.count() < 2 ? SingleBackgroundMode : MultipleBackgroundMode;
    mBackgroundColorMode = 1;
    initBackgroundVisibility();
    mUsedThemePackPreset = QLatin1String("");
    mUseOwnProperty = UseOwnNothing;
}

void Sheet::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    // Reading is never an undo step of its own, whatever tree the sheet already hangs in.
    lockUndoStack();
    ThemePackElement::initFromNode(element, mode);
    setType(Type(element.attribute(QStringLiteral("type")).toInt()));
    setSheetId(element.attribute(QStringLiteral("sheetId")));
    setThemepackSheetHash(element.attribute(QStringLiteral("themepackSheetHash")), true);
    setSize(loadSizeFFromElement(element, QStringLiteral("size")));
    setCropBox(loadRectFFromElement(element, QStringLiteral("cropBox")));
    setMode(element.attribute(QStringLiteral("mode")).toInt());
    setBackgroundColorMode(element.attribute(QStringLiteral("backgroundColorMode")).toInt());
    setRightPaginationVisible(element.attribute(QStringLiteral("rightPaginationVisible"), QStringLiteral("1")).toInt() != 0);
    setLeftPaginationVisible(element.attribute(QStringLiteral("leftPaginationVisible"), QStringLiteral("1")).toInt() != 0);
    setUsedThemePackPreset(element.attribute(QStringLiteral("usedThemePackPreset")));
    mRightPaginationColor = loadColorFromElement(element, QStringLiteral("rightPaginationColor"), Qt::black);
    mLeftPaginationColor = loadColorFromElement(element, QStringLiteral("leftPaginationColor"), Qt::black);

    // The spine's colours are written but belong to the spine's own item.
    for (DataTypes::BackgroundPosition position : {DataTypes::FullPage, DataTypes::LeftPage, DataTypes::RightPage}) {
        if (!hasBackground(position))
            continue;
        mBackgroundColor.insert(position, loadColorFromElement(element, DataTypes::BackgroundPositionToString(position),
                                                               QColor(Qt::transparent)));
        mOriginalBackgroundColor.insert(
            position, loadColorFromElement(element, originalColorAttribute(position), QColor(Qt::transparent)));
    }

    for (const QDomElement& child : childElements(element)) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("Layer")) {
            readLayer(child, mode);
        } else if (tag == QLatin1String("themepackSheetId")) {
            mThemePackSheetIds.insert(child.attribute(QStringLiteral("type")).toInt(),
                                      child.attribute(QStringLiteral("sheetId")));
        } else if (Storable* made = construct(tag)) {
            made->initFromNode(child, mode);
            // Shape outlines belong to styles; one directly in a sheet is a leftover.
            if (dynamic_cast<ShapePath*>(made) || !appendInitFromNodeStorableChild(made))
                delete made;
        }
    }

    bool ok = false;
    const quint64 useOwn =
        element.attribute(QStringLiteral("useOwnProperty"), QString::number(kUseOwnPropertyReadDefault)).toULongLong(&ok);
    mUseOwnProperty = UseOwnPropertyEnum(ok ? useOwn : 0);
    unlockUndoStack();
}

void Sheet::readLayer(const QDomElement& element, Storable::SaveMode mode)
{
    Layer* layer = dynamic_cast<Layer*>(construct(element.tagName()));
    if (!layer)
        return;
    adoptToThreadOf(layer, this);
    layer->initFromNode(element, mode);
    insertLayer(mLayers.count(), layer);
    switch (layer->type()) {
    case Layer::ForegroundLayer:
        mForegroundLayer = layer;
        break;
    case Layer::CurrentLayer:
        mCurrentLayer = layer;
        break;
    case Layer::BackgroundLayer:
        mBackgroundLayer = layer;
        for (Item* item : layer->items()) {
            BackgroundImageItem* background = qobject_cast<BackgroundImageItem*>(item);
            if (background && background->backgroundPosition() != DataTypes::Spine)
                mBackgroundItems.insert(background->backgroundPosition(), background);
        }
        break;
    }
}

void Sheet::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    ThemePackElement::saveToNode(element, mode);
    saveSizeFToElement(element, size(), QStringLiteral("size"));
    element.setAttribute(QStringLiteral("type"), QString::number(int(mType)));
    // Every copy of a sheet is a sheet of its own.
    element.setAttribute(QStringLiteral("sheetId"), mode == Storable::SaveModeCopy ? createGuid(false) : mSheetId);
    element.setAttribute(QStringLiteral("themepackSheetHash"), themepackSheetHash());
    saveRectFToElement(element, mCropBox, QStringLiteral("cropBox"));
    element.setAttribute(QStringLiteral("mode"), QString::number(this->mode()));
    element.setAttribute(QStringLiteral("backgroundColorMode"), QString::number(backgroundColorMode()));
    element.setAttribute(QStringLiteral("rightPaginationVisible"), flagText(rightPaginationVisible()));
    element.setAttribute(QStringLiteral("leftPaginationVisible"), flagText(leftPaginationVisible()));
    element.setAttribute(QStringLiteral("usedThemePackPreset"), mUsedThemePackPreset);
    saveColorToElement(element, rightPaginationColor(), QStringLiteral("rightPaginationColor"));
    saveColorToElement(element, leftPaginationColor(), QStringLiteral("leftPaginationColor"));

    for (DataTypes::BackgroundPosition position : kPositions) {
        if (!hasBackground(position))
            continue;
        saveColorToElement(element, mBackgroundColor.value(position), DataTypes::BackgroundPositionToString(position));
        saveColorToElement(element, mOriginalBackgroundColor.value(position), originalColorAttribute(position));
    }

    for (const Layer* layer : mLayers) {
        QDomElement layerElement = createAndAppendElement(element, layer);
        layer->saveToNode(layerElement, mode);
    }
    for (auto entry = mThemePackSheetIds.constBegin(); entry != mThemePackSheetIds.constEnd(); ++entry) {
        QDomElement idElement = createAndAppendElement(element, QStringLiteral("themepackSheetId"));
        idElement.setAttribute(QStringLiteral("type"), QString::number(entry.key()));
        idElement.setAttribute(QStringLiteral("sheetId"), entry.value());
    }
    element.setAttribute(QStringLiteral("useOwnProperty"), QString::number(quint64(useOwnProperty())));
}

void Sheet::setProject(Project* project)
{
    // A sheet reacts to one project only.
    if (mConnectedProject)
        disconnect(mConnectedProject, nullptr, this, nullptr);
    mConnectedProject = project;
    if (project && !parent())
        adoptToThreadOf(this, project);
    setParentObserver(project);
    if (project) {
        connect(project, &RootPropertyObserver::propertyDidChange, this, &Sheet::onPropertyDidChange);
        connect(project, &Project::longRunningProcessFinished, this, &Sheet::onLongRunningProcessFinished);
    }
}

bool Sheet::canAddStickers() const
{
    return true;
}

QRectF Sheet::backgroundRect(DataTypes::BackgroundPosition position) const
{
    switch (position) {
    case DataTypes::FullPage:
        return QRectF(0.0, 0.0, 2.0 * size().width() - 2.0 * mCropBox.left(), size().height());
    case DataTypes::LeftPage:
    case DataTypes::RightPage:
        return QRectF(0.0, 0.0, size().width(), size().height());
    case DataTypes::Spine:
        break;
    }
    return QRectF(0.0, 0.0, 0.0, 0.0);
}

int Sheet::pageCount() const
{
    return 1;
}

QSizeF Sheet::pdfPageSize() const
{
    return size();
}

QRectF Sheet::pdfPageRect(int page) const
{
    return QRectF(QPointF(0.0, 0.0), pdfPageSize());
}

bool Sheet::needsToDrawBarcode() const
{
    if (mType == FirstAndLast)
        return true;
    return mType == LastPage && ApplicationDefault::applicationType() != 0;
}

bool Sheet::canChangeThemePack(int type) const
{
    return false;
}

QRectF Sheet::paintBoundingRect() const
{
    return boundingRect();
}

QRectF Sheet::itemExtentBox() const
{
    return QRectF(-30.0, -30.0, size().width() + 60.0, size().height() + 60.0);
}

QHash<int, QRectF> Sheet::magneticGridsBoundingRects() const
{
    return {{0, mCropBox}};
}

QRectF Sheet::rectForNewItemCentred() const
{
    QRectF rect = Sheet::rectForNewItem();
    rect.moveCenter(QPointF(size().width() / 2.0, size().height() / 2.0));
    return rect;
}

QRectF Sheet::singleBackgroundRect(DataTypes::BackgroundPosition position) const
{
    if (position == DataTypes::FullPage)
        return QRectF(QPointF(0.0, 0.0), size());
    return QRectF(0.0, 0.0, 0.0, 0.0);
}

QList<QRectF> Sheet::magneticGridAdditionalSheetRects() const
{
    return {QRectF(QPointF(0.0, 0.0), size())};
}

void Sheet::setupMagnetDefinitionAddAdditionalSheetLines(MagnetDefinition* definition) const
{
    if (!definition)
        return;
    const double w = size().width();
    const double h = size().height();
    for (double x : {0.0, w / 2.0, w})
        definition->addLine(x, 0.0, h, 1);
    for (double y : {0.0, h / 2.0, h})
        definition->addLine(y, 0.0, w, 2);
}


void Sheet::recalulatBackgroundGeometry()
{
    for (DataTypes::BackgroundPosition position : {DataTypes::FullPage, DataTypes::LeftPage, DataTypes::RightPage}) {
        BackgroundImageItem* item = mBackgroundItems.value(position);
        if (!item)
            continue;
        const QRectF rect = backgroundRect(item->backgroundPosition());
        item->setPos(rect.topLeft());
        item->setSize(rect.size());
        if (item->hasContent()) {
            const QSizeF fitted = item->imageSize().scaled(rect.size(), Qt::KeepAspectRatioByExpanding);
            item->setImagePos(QPointF((rect.width() - fitted.width()) / 2.0, (rect.height() - fitted.height()) / 2.0));
            item->setImageSize(fitted);
        }
    }
}

QRectF Sheet::transposedRect(const QRectF& rect)
{
    return QRectF(rect.y(), rect.x(), rect.height(), rect.width());
}

QPointF Sheet::itemUserCoordinateOffset() const
{
    return -mCropBox.topLeft();
}

SheetGraphics* Sheet::createSheetGraphics(GraphicsScene* scene)
{
    return withLayerGraphics(new SheetGraphics(this, scene, nullptr), scene);
}

SheetGraphics* Sheet::withLayerGraphics(SheetGraphics* graphics, GraphicsScene* scene) const
{
    for (Layer* layer : std::as_const(mLayers)) {
        if (QGraphicsItem* layerGraphics = layer->graphicsItem(scene))
            layerGraphics->setParentItem(graphics);
    }
    return graphics;
}

Project* Sheet::project() const
{
    // A project is an observer itself: one cast of the parent says all.
    return qobject_cast<Project*>(parent());
}

QRectF Sheet::boundingRect() const
{
    return QRectF(QPointF(0.0, 0.0), size());
}

void Sheet::appendLayer(Layer* layer)
{
    insertLayer(mLayers.count(), layer);
}

void Sheet::insertLayer(int index, Layer* layer)
{
    if (!layer)
        return;
    if (!undoStackIsLocked()) {
        pushUndoCommand(new AddLayerUndoCommand(layer, this, index));
        return;
    }
    if (Sheet* previous = layer->sheet(); previous && previous != this)
        previous->mLayers.removeAll(layer);
    mLayers.removeAll(layer);
    mLayers.insert(qBound(0, index, int(mLayers.count())), layer);
    if (layer->parent() != this) {
        layer->setParentObserver(nullptr);
        adoptToThreadOf(layer, this);
    }
    layer->setSheet(this);
    addChildItemToAllItems(layer);
}

void Sheet::removeLayer(Layer* layer)
{
    if (!layer || !mLayers.contains(layer))
        return;
    if (!undoStackIsLocked()) {
        pushUndoCommand(new RemoveLayerUndoCommand(layer, this, mLayers.indexOf(layer)));
        return;
    }
    mLayers.removeAll(layer);
    layer->setParentObserver(nullptr);
    layer->deleteGraphicsItems();
}

bool Sheet::hasBackground(DataTypes::BackgroundPosition position) const
{
    if (position == DataTypes::FullPage)
        return true;
    if (mType == CoverSheet && !qobject_cast<const PosterSheet*>(this))
        return true;
    if (position == DataTypes::LeftPage || position == DataTypes::RightPage)
        return mType == DoublePage || mType == FirstAndLast;
    return false;
}

BackgroundImageItem* Sheet::backgroundItem(DataTypes::BackgroundPosition position) const
{
    return mBackgroundItems.value(position);
}

void Sheet::initBackgroundVisibility()
{
    const bool single = mode() == SingleBackgroundMode;
    for (DataTypes::BackgroundPosition position : {DataTypes::LeftPage, DataTypes::RightPage}) {
        if (!hasBackground(position))
            continue;
        if (BackgroundImageItem* background = backgroundItem(position))
            background->setIsVisible(!single);
    }
    if (BackgroundImageItem* full = backgroundItem(DataTypes::FullPage))
        full->setIsVisible(single);
}

QColor Sheet::backgroundColor(DataTypes::BackgroundPosition position) const
{
    return mBackgroundColor.value(position, QColor(Qt::white));
}

QColor Sheet::originalBackgroundColor(DataTypes::BackgroundPosition position) const
{
    return mOriginalBackgroundColor.value(position, QColor(Qt::white));
}

void Sheet::setLayoutName(const QString& name)
{
    const Project* owner = project();
    ThemePack* pack = owner ? owner->owningThemePack() : nullptr;
    if (!pack || !pack->isLayoutThemePack()) {
        qDebug() << "could not change layout name for sheet:" << this << " old:" << themePackElementId()
                 << " new:" << name;
        return;
    }
    if (name == themePackElementId())
        return;
    setThemePackElementId(name);
    pack->save();
}

QString Sheet::themePackSheetId(int type) const
{
    return mThemePackSheetIds.value(type);
}

void Sheet::setThemePackSheetId(int type, const QString& id)
{
    if (mThemePackSheetIds.contains(type) && mThemePackSheetIds.value(type) == id)
        return;
    // Ids read from their own elements may be missing from the text: the step starts from all of them.
    mThemepackSheetHash = themePackSheetHashText();
    const QMap<int, QString> previous = mThemePackSheetIds;
    mThemePackSheetIds.insert(type, id);
    const QString text = themePackSheetHashText();
    mThemePackSheetIds = previous;
    // One property change, so the ids go back and forth with the step that set them.
    setThemepackSheetHash(text, true);
}

QString Sheet::themePackSheetHashText() const
{
    QString text;
    for (auto entry = mThemePackSheetIds.constBegin(); entry != mThemePackSheetIds.constEnd(); ++entry)
        text += QString::number(entry.key()) + QLatin1Char(';') + entry.value() + QLatin1Char('|');
    return text;
}

QString Sheet::debug() const
{
    return QStringLiteral("p(%1) %2(%3)").arg(debugProjectText(project()), className(), pageNumberString());
}

void Sheet::debugBackground() const
{
    QByteArray xml;
    saveToData(xml, Storable::SaveModeDocument);
    qDebug().noquote() << debug() + QLatin1String(" {\n") + QString::fromUtf8(xml) + QLatin1String("\n}");
}

void Sheet::debugBackgroundColors() const
{
    QString text = debug() + QLatin1String(" BackgroundColorMode ")
        + (backgroundColorMode() == 1 ? QLatin1String("Single") : QLatin1String("Full"));
    for (auto entry = mBackgroundColor.constBegin(); entry != mBackgroundColor.constEnd(); ++entry)
        text += QLatin1Char('\n') + DataTypes::BackgroundPositionToString(entry.key()) + QLatin1Char(' ')
            + entry.value().name(QColor::HexArgb);
    qDebug().noquote() << text;
}

QString Sheet::debugProjectText(const Project* project)
{
    QString fileName = QStringLiteral("--");
    // The product's title joins the line once the catalogue's products carry one.
    const QString productTitle = QStringLiteral("--");
    if (project) {
        if (const DbFile* file = project->dbFile())
            fileName = QFileInfo(file->filePath()).fileName();
    }
    return fileName + QLatin1String(", ") + productTitle;
}

void Sheet::forgetLayer(Layer* layer)
{
    mLayers.removeAll(layer);
}
