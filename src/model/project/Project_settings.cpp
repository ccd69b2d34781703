// The project's small settings and the questions of the order wizard.
#include "model/project/Project.h"

#include "model/calendar/Calendar.h"

#include "app/ApplicationDefault.h"
#include "model/catalogue/AttributeName.h"
#include "model/persistence/DbFile.h"
#include "model/page/ImageItem.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductGroup.h"
#include "model/project/ProjectDesignStyle.h"
#include "model/persistence/PropertyKeys.h"
#include "model/themepacks/ThemePackPreset.h"
#include "online/GoogleAnalyticsManager.h"

#include <QFileInfo>

namespace {

// Decides which of the two user grids applies: front, back and single covers share the cover grid,
// and other sheet types use the sheet grid.
bool isCoverForGrid(const Sheet* sheet)
{
    const Sheet::Type type = sheet->type();
    return type == Sheet::CoverSheet || type == Sheet::BackCoverSheet || type == Sheet::SingleCoverSheet;
}

// The project holds a value of the kind, the product offers the kind, and the value's id is noOption.
bool offersOption(const Project& project, const char* kind, const QString& noOption)
{
    const Product* product = project.product();
    if (!product || !product->attributeNames().contains(kind))
        return false;
    // A local copy, so that the iterator and constEnd() below belong to the same hash.
    const AttributeHash attributes = project.attributeHash();
    const auto value = attributes.constFind(kind);
    return value != attributes.constEnd() && value->text(AttributeValue::kIdKey) == noOption;
}

} // namespace

// Stores one of the two grids and has all sheets rebuild theirs, including sheets of the other
// kind, whose definition stays the same.
void Project::updateUserMagneticGridDefinition(const MagneticGridDefinition& definition, bool forCover)
{
    if (forCover)
        mCoverGrid = definition;
    else
        mSheetGrid = definition;
    for (Sheet* sheet : std::as_const(mSheets))
        sheet->triggerMagneticGridRecreation();
}

// A non-empty user grid wins over the product's default. A null sheet is treated as a content
// sheet, and without a product the user grid is returned even when empty.
MagneticGridDefinition Project::magneticGridForSheet(const Sheet* sheet) const
{
    const bool cover = sheet && isCoverForGrid(sheet);
    const MagneticGridDefinition& user = cover ? mCoverGrid : mSheetGrid;
    if (!user.isEmpty() || !mProduct)
        return user;
    return cover ? mProduct->coverMagneticGridDefinition() : mProduct->pageMagneticGridDefinition();
}

void Project::setAutoLayoutActive(bool active)
{
    // Setting the same value again sends no event and does not mark the project as changed.
    if (active == mAutoLayoutActive)
        return;
    GoogleAnalyticsManager::instance()->sendEvent(
        GoogleAnalyticsManager::App,
        active ? QStringLiteral("ActivateSmartLayout") : QStringLiteral("DeactivateSmartLayout"), QString(), -1);
    const bool previous = mAutoLayoutActive;
    mAutoLayoutActive = active;
    setIsDirty(true);
    emitFakePropertyChange(this, PropertyKeys::autoLayoutActive, previous, active);
}

// There is no check for an unchanged mode, so each call notifies. The notification carries two
// empty values, so listeners must take the mode from the project.
void Project::setAdventCalendarDisplayMode(DataTypes::AdventCalendarMode mode)
{
    mAdventCalendarMode = mode;
    emitFakePropertyChange(this, PropertyKeys::adventDisplayModeChanged, QVariant(), QVariant());
}

// Items of an advent calendar are locked except in the theme pack version. Without a product
// nothing is locked.
bool Project::isItemReadOnly() const
{
    return mProduct && mProduct->isAdventCalendar() && !ApplicationDefault::isThemePackVersion();
}

void Project::applyThemePackPreset(ThemePackPreset* preset)
{
    if (!preset)
        return;
    // The macro groups the changes of all sheets into one undo step. The null check comes before
    // it, so an opened macro always reaches endMacro().
    beginMacro(tr("Change Preset"));
    for (Sheet* sheet : std::as_const(mSheets))
        sheet->applyThemePackPreset(preset);
    mUsedThemePackPreset = preset->identifier();
    endMacro();
}

// Passes the current style on to the sheets. setDesignStyle() only stores the style and links it
// to the project, so the sheets are brought up to date by this separate call.
void Project::updateProjectDesignStyle()
{
    ProjectDesignStyle* style = designStyle();
    if (!style)
        return;
    for (Sheet* sheet : std::as_const(mSheets))
        sheet->updateProjectDesignStyle(style, true);
}

void Project::setDesignStyle(ProjectDesignStyle* style)
{
    if (style == mDesignStyle)
        return;
    if (style) {
        // The style is brought to the project's thread before it is linked to the project. Passing
        // null skips both steps and only clears the member; the previous style is not deleted
        // here.
        adoptToThreadOf(style, this);
        style->setProject(this);
    }
    mDesignStyle = style;
}

// Follows the same order as setDesignStyle(): thread first, then the link back, then the member.
// Null detaches the calendar without deleting it.
void Project::setCalendar(Calendar* calendar)
{
    if (calendar == mCalendar)
        return;
    if (calendar) {
        adoptToThreadOf(calendar, this);
        calendar->setProject(this);
    }
    mCalendar = calendar;
}

// True while the project has no name of its own: it belongs to a theme pack, or its file is
// writable and temporary. A product is required either way, which lets initialDocumentName() use
// mProduct unchecked.
bool Project::hasProductTitleName() const
{
    if (mOwningThemePack)
        return mProduct != nullptr;
    const DbFile* file = dbFile();
    if (!file || file->isReadOnly())
        return false;
    if (!file->isTempFile() && !DbFile::isTempFilePath(file->filePath()))
        return false;
    return mProduct != nullptr;
}

QString Project::initialDocumentName() const
{
    if (hasProductTitleName()) {
        const QString description = mProduct->description();
        // Avoids saying the same thing twice. If title and description are both "Classic" and the
        // group is "Books", the name becomes "Books Classic".
        if (mProduct->title() == description) {
            const ProductGroup* group = mProduct->productGroup();
            return QStringLiteral("%1 %2").arg(group ? group->title() : QString(), description);
        }
        return QStringLiteral("%1 %2").arg(mProduct->title(), description);
    }
    const DbFile* file = dbFile();
    if (!file)
        return QString();
    // A read-only file is edited through a working copy; the name is the original's.
    const QString path = file->isReadOnly() ? file->sourceFilePath() : file->filePath();
    // baseName() stops at the first dot, so "trip.2.abc" yields "trip".
    return QFileInfo(path).baseName();
}

bool Project::canAddToCart() const
{
    if (mOwningThemePack)
        return false;
    // Without a product there is nothing to order.
    return mProduct && !mProduct->productDisabled();
}

// True only while the project explicitly holds the "no-giftbox" value. If the attribute is missing
// or another value is chosen, the answer is false.
bool Project::canAddGiftBox() const
{
    return offersOption(*this, AttributeName::GiftBox, QStringLiteral("no-giftbox"));
}

// Same rule as for the gift box: the option can be added only while its "off" value is the one
// selected.
bool Project::canAddSharedProjectOption() const
{
    return offersOption(*this, AttributeName::SharedProject, QStringLiteral("sharedProject-false"));
}

bool Project::isServerImageEnhancementEnabled() const
{
    return attribute(AttributeName::ServerImageEnhancement).isServerImageEnhancementEnabled();
}
