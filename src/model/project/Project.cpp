/*
 * Creates, loads, edits and saves a project: its attributes, its sheet list and the calendar, page
 * numbers and design style its product calls for. Content comes either from init(), using product
 * and template, or from initFromNode(), reading what saveToNode() wrote. Once
 * setupCustomObservations() has run, changes reach onPropertyDidChange(), which sets the dirty
 * flag. Sheet and attribute setters push a command while the undo stack is unlocked and act at
 * once while it is locked. A project owned by a theme pack uses the pack's file, images and
 * watcher.
 */
#include "model/project/Project.h"

#include "app/AsyncWatcher.h"
#include "app/UserDefault.h"
#include "app/SingleBackgroundThread.h"
#include "app/Utilities.h"
#include "edit/ProjectAttributeUndoCommand.h"
#include "edit/SheetListModifyUndoCommand.h"
#include "model/page/AcrylSheet.h"
#include "model/catalogue/AttributeName.h"
#include "model/page/BackgroundImageItem.h"
#include "model/calendar/Calendar.h"
#include "model/page/CanvasSheet.h"
#include "model/persistence/DbFile.h"
#include "model/page/ImageItem.h"
#include "model/page/Pagination.h"
#include "model/page/PosterSheet.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/ProjectDesignStyle.h"
#include "model/persistence/PropertyKeys.h"
#include "model/project/ReferenceLine.h"
#include "model/themepacks/ThemePack.h"
#include "model/themepacks/ThemePackManager.h"
#include "model/themepacks/ThemePackSheetApplier.h"
#include "view/scene/PaintContextType.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <QImage>
#include <QMetaObject>
#include <QThread>
#include <QUndoStack>

#include <algorithm>

namespace {

constexpr int kThumbnailSide = 300;
// In milliseconds, so 30 seconds: the limit cancelBackgroundWork() passes to its wait.
constexpr int kCancelWaitMs = 30000;
// A calendar template project holds at most a year of pages.
constexpr int kCalendarPages = 12;

// Hands an object made on a worker thread to the application's thread. Qt lets an object be pushed
// away only from the thread it lives in, so one that lives elsewhere is left where it is, as is
// one made while there is no application object.
void toMainThread(QObject* object)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application && object->thread() == QThread::currentThread())
        object->moveToThread(application->thread());
}

// Sheets that a new project lays out from its template also when pages follow their photos.
bool startsWithLayout(const Sheet* sheet)
{
    switch (sheet->type()) {
    case Sheet::CoverSheet:
    case Sheet::CalenderCover:
    case Sheet::FirstAndLast:
    case Sheet::BackCoverSheet:
    case Sheet::CalenderPage:
        return true;
    default:
        return false;
    }
}

} // namespace

Project::Project(ThemePack* pack)
    : RootPropertyObserver()
    , Document(DbFile::DocumentTypeProject)
    , mOwningThemePack(pack)
{
    // With a pack no file is made here, because dbFile() then returns the pack's.
    if (!pack)
        createDbFileInstance();
}

Project::Project(DbFile* dbFile)
    : RootPropertyObserver()
    , Document(dbFile)
{
}

Project::~Project()
{
    // Runners, registry and container go before the sheets and the project's own members.
    destroy();
    for (const QList<ReferenceLine*>& lines : std::as_const(mReferenceLines))
        qDeleteAll(lines);
}

// ---------------------------------------------------------------------------------------------
// Creation

Project* Project::projectFromProduct(Product* product, bool withoutSheets, QString* error)
{
    // The cast picks the theme pack constructor; a bare nullptr would fit the DbFile one equally
    // well and not compile.
    auto* project = new Project(static_cast<ThemePack*>(nullptr));
    toMainThread(project);
    // Set ahead of createFile(), because init() takes attributes, sheets and calendar from the
    // product.
    project->setProduct(product);
    if (!project->createFile(error)) {
        delete project;
        return nullptr;
    }
    if (withoutSheets) {
        project->deleteAllSheets();
        // deleteAllSheets() leaves mCurrentSheet alone, so it is reset here and does not go on
        // naming a deleted sheet.
        project->mCurrentSheet = nullptr;
    }
    return project;
}

Project* Project::projectFromThemePack(const QString& documentId, ThemePack* pack, QString* error)
{
    auto* project = new Project(pack);
    toMainThread(project);
    project->setDocumentId(documentId);
    if (!project->initFromDb(error, false)) {
        delete project;
        if (error)
            *error = QStringLiteral("got init error!!");
        return nullptr;
    }
    // A project of a master theme pack takes its grids from the product and not from what was just
    // read. The cover grid is replaced only if the product defines one, the page grid in any case.
    if (pack && pack->isMasterThemePack() && project->mProduct) {
        const MagneticGridDefinition cover = project->mProduct->coverMagneticGridDefinition();
        if (!cover.isEmpty())
            project->mCoverGrid = cover;
        project->mSheetGrid = project->mProduct->pageMagneticGridDefinition();
    }
    return project;
}

// Creates a project with a file of its own, based on a template. A pageCount of -1 leaves the
// number of pages to the product, see setupDefaultSheets(). Without a template forAutoFill and
// attributes have no effect. If the file cannot be created, the half-made project is deleted and
// null is returned.
Project* Project::projectFromThemePackProject(Product* product, Project* themePackProject, bool forAutoFill,
                                              int pageCount, int itemsPerPage, const AttributeHash* attributes,
                                              QString* error)
{
    auto* project = new Project(static_cast<ThemePack*>(nullptr));
    toMainThread(project);
    project->setProduct(product);
    project->mCreationPageCount = pageCount;
    project->mItemsPerPage = itemsPerPage;
    if (themePackProject) {
        project->mUsedThemePackProjectId = themePackProject->documentId();
        project->mCreatedForAutoFill = forAutoFill;
        // The default sheets depend on the print and strip styles, so they come before init.
        if (attributes && product && (product->isPhotoPrint() || product->isPhotoStrip())) {
            for (auto it = attributes->constBegin(); it != attributes->constEnd(); ++it) {
                if (it.key() == AttributeName::PhotoPrintStyle || it.key() == AttributeName::PhotoStripStyle)
                    project->setAttribute(it.key(), it.value());
            }
        }
    }
    if (!project->createFile(error)) {
        delete project;
        return nullptr;
    }
    return project;
}

// Copies the project by writing it into a throwaway XML document and reading that back, so the
// copy holds what saveToNode() writes and shares no sheet with the original. It gets an id and a
// name of its own and starts dirty, as nothing has stored it yet. The caller owns the result.
Project* Project::toThemePackProject(ThemePack* pack) const
{
    QDomDocument document(QStringLiteral("copy"));
    QDomElement root = document.createElement(QStringLiteral("root"));
    document.appendChild(root);
    QDomElement element = createAndAppendElement(root, this);
    saveToNode(element, Storable::SaveModeCopy);

    auto* copy = new Project(pack);
    copy->initFromNode(element, Storable::SaveModeCopy);
    copy->setDocumentId(createGuid(false));
    copy->setDocumentName(copy->initialDocumentName());
    copy->setIsDirty(true);
    return copy;
}

// Applies the choices made at creation in three steps: the plain attributes, then a turned first
// sheet if the orientation is switched, then the start of the calendar. The orientation is read
// back from the project, so the attributes have to be set before the sheet is looked at.
void Project::postCreateWithAttributes(const AttributeHash& attributes)
{
    for (auto it = attributes.constBegin(); it != attributes.constEnd(); ++it) {
        const char* kind = it.key();
        // These three are meant for the calendar further down and are not stored as project
        // attributes. The comparison is by address, so the hash must be keyed with the
        // PropertyKeys constants themselves, not with equal text.
        if (kind == PropertyKeys::language || kind == PropertyKeys::startMonth || kind == PropertyKeys::startYear)
            continue;
        setAttribute(kind, it.value());
    }

    if (mProduct) {
        const bool switched = attribute(AttributeName::Orientation).isOrientationSwitched();
        Sheet* first = mSheets.isEmpty() ? nullptr : mSheets.first();
        const QSizeF size = mProduct->pageSize();
        const QRectF crop = mProduct->pageCropBox();
        const Product::ProductType type = mProduct->productType();
        // The class of the first sheet has to fit the product type. If no branch matches, turned
        // stays null and the sheet is kept as it is.
        if (switched && first) {
            Sheet* turned = nullptr;
            if (type == Product::Poster && qobject_cast<PosterSheet*>(first)) {
                auto* poster = new PosterSheet();
                poster->init(size, crop, true);
                turned = poster;
            } else if ((type == Product::Forex || type == Product::AluDibond || type == Product::Gallery
                        || type == Product::Acryl)
                       && qobject_cast<AcrylSheet*>(first)) {
                auto* acryl = new AcrylSheet();
                acryl->init(size, crop, true);
                turned = acryl;
            } else if (type == Product::Canvas && qobject_cast<CanvasSheet*>(first)) {
                const double frameWidth =
                    attribute(AttributeName::FrameThickness).value(AttributeValue::kFrameWidthKey).toDouble();
                auto* canvas = new CanvasSheet();
                // The canvas gets its size and crop box already turned: a page of 300 by 200 with
                // a crop box at (5, 3) of 290 by 194 becomes 200 by 300 with the box at (3, 5) of
                // 194 by 290. Poster and acryl get the unturned values and a true flag instead.
                canvas->init(size.transposed(), QRectF(crop.y(), crop.x(), crop.height(), crop.width()), frameWidth);
                turned = canvas;
            }
            if (turned)
                replaceFirstSheetTurned(turned);
        }

        if (mProduct->isCalendar() && mCalendar) {
            const int year = attributes.value(PropertyKeys::startYear).value(PropertyKeys::startYear).toInt();
            const int month = attributes.value(PropertyKeys::startMonth).value(PropertyKeys::startMonth).toInt();
            const QVariant language = attributes.value(PropertyKeys::language).value(PropertyKeys::language);
            // Without a valid language the default locale is used.
            mCalendar->updateStartValues(year, month, language.isValid() ? language.toLocale() : QLocale());
        }
    }

    // Drops the steps recorded above, so the user's first undo cannot take back a part of the
    // creation.
    if (QUndoStack* stack = undoStack())
        stack->clear();
}

void Project::replaceFirstSheetTurned(Sheet* turned)
{
    Sheet* old = mSheets.first();
    // Applied directly and owned here: nothing of the creation is to be undone.
    lockUndoStack();
    // With one sheet the list goes from [old] to [old, turned] to [turned]. Inserting first keeps
    // the list from being empty in between and makes the turned sheet the current one.
    insertSheets(mSheets.size(), {turned});
    removeSheets(createSheetIndexList({old}));
    unlockUndoStack();
    // removeSheets() detaches a sheet without deleting it, and under the lock no undo command was
    // made that could still need it.
    delete old;
    // Sheets that were there when setupCustomObservations() ran were hooked up by it; this one
    // came later and is hooked up alone.
    if (undoStack())
        turned->setupCustomObservations();
}

// Fills a new project from its product. The order matters: attributes come before the sheets that
// depend on them, sheets before the template's content is laid into them, and observation last, so
// that a fresh project's own set-up does not pass through onPropertyDidChange(). Without a product
// there are no default attributes, sheets or calendar.
void Project::init()
{
    Document::init();
    mCreationDate = QDateTime::currentDateTimeUtc();
    mLastModificationDate = mCreationDate;
    mVersion = Version::applicationVersion();
    mAttributeChanged = false;
    mAutoLayoutActive = mProduct && mProduct->canApplyAutoLayout();
    mCountImagesWithAutoLayout = 0;
    mCountImagesWithoutAutoLayout = 0;
    if (mProduct) {
        for (const char* kind : mProduct->attributeNames())
            setAttribute(kind, mProduct->defaultAttributeValue(kind));
    }

    setupDefaultSheets();

    Project* templateProject = usedThemePackProject();
    if (mProduct && mProduct->isCalendar()) {
        auto* calendar = new Calendar();
        // Brought into the project's thread before it is attached, since Qt refuses a parent that
        // lives in another thread. The same holds for the pagination and the design style below.
        adoptToThreadOf(calendar, this);
        calendar->setProject(this);
        mCalendar = calendar;
        if (templateProject && templateProject->calendar()) {
            calendar->assignFromOther(templateProject->calendar(), true);
            // Goes along with the copied calendar; otherwise the attribute would stay at the value
            // set above and not match the template.
            setAttribute(AttributeName::CalendarStyle, templateProject->attribute(AttributeName::CalendarStyle));
        } else {
            calendar->init();
        }
    }
    // Called with null outputs just to learn whether the product has places for page numbers.
    if (mProduct && mProduct->paginationRects(nullptr, nullptr)) {
        auto* pagination = new Pagination();
        adoptToThreadOf(pagination, this);
        pagination->setProject(this);
        mPagination = pagination;
        if (templateProject && templateProject->pagination())
            pagination->assignFromOther(templateProject->pagination());
        else
            pagination->init();
    }
    if (mProduct && mProduct->hasProjectDesignStyle()) {
        auto* style = new ProjectDesignStyle();
        adoptToThreadOf(style, this);
        style->setProject(this);
        mDesignStyle = style;
        style->initWithProduct(mProduct);
    }
    // A project made for an automatic fill sets up its observations when the fill ends.
    if (!mCreatedForAutoFill) {
        if (mProduct) {
            const std::unique_ptr<ThemePackSheetApplier> applier = ThemePackSheetApplier::create(templateProject, this);
            // Strips and prints narrow the template down to the sheets of the chosen style. For
            // other products the kind is null, the id stays empty and nothing is filtered.
            const char* style = mProduct->isPhotoStrip()   ? AttributeName::PhotoStripStyle
                                : mProduct->isPhotoPrint() ? AttributeName::PhotoPrintStyle
                                                           : nullptr;
            const QString styleId = style ? attribute(style).text(AttributeValue::kIdKey) : QString();
            if (!styleId.isEmpty())
                applier->filterSheetsByThemePackElementId(styleId);
            // Under automatic layout a page is laid out by the photos dropped on it; covers and
            // calendar months still start with their boxes, a title and the month's photo place.
            for (Sheet* sheet : std::as_const(mSheets)) {
                if (!mAutoLayoutActive || startsWithLayout(sheet))
                    applier->fill(sheet);
            }
        }
        setupCustomObservations();
    }
    mIsFormatChange = false;
}

// ---------------------------------------------------------------------------------------------
// XML form

namespace {

const QString kTrue = QStringLiteral("1");
// Serves as the text of an unset flag and also as the fallback for numbers missing from an
// element.
const QString kFalse = QStringLiteral("0");

QString flagText(bool flag)
{
    return flag ? kTrue : kFalse;
}

// The fallback replaces a missing attribute only. Text that is present but is not a whole number
// in the range of int, such as 12.5 or 3000000000, gives 0 whatever the fallback is.
int intAttribute(const QDomElement& element, const QString& name, const QString& fallback = QString())
{
    bool ok = false;
    const int value = element.attribute(name, fallback).toInt(&ok);
    return ok ? value : 0;
}

bool flagAttribute(const QDomElement& element, const QString& name)
{
    return intAttribute(element, name, kFalse) != 0;
}

// Here too the fallback covers a missing attribute and not a broken one: an absent tab stop
// distance reads as 80, one that holds letters as 0.
double doubleAttribute(const QDomElement& element, const QString& name, const QString& fallback)
{
    bool ok = false;
    const double value = element.attribute(name, fallback).toDouble(&ok);
    return ok ? value : 0.0;
}

// Counters of more than four characters come from damaged files.
int boundedCounter(int value)
{
    // Counts characters, so a minus sign takes a place: 9999 and -999 are kept, 10000 and -1000
    // become 0.
    return QString::number(value).size() > 4 ? 0 : value;
}

} // namespace

// Rebuilds the project from its element. The product is looked up early, because everything after
// the return for an unknown product uses it unchecked. Children are handled in document order;
// saveToNode() writes the attributes ahead of calendar and sheets, so they are set by the time
// those are read.
void Project::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    mUnknownProduct = false;
    mCreationDate = QDateTime::fromString(element.attribute(QStringLiteral("creationDate")), Qt::ISODate);
    mLastModificationDate = QDateTime::fromString(element.attribute(QStringLiteral("lastModificationDate")), Qt::ISODate);
    mVersion = Version(element.attribute(QStringLiteral("version")));
    mProduct = ProductManager::instance()->productForId(element.attribute(QStringLiteral("productId")));

    mCountImagesWithAutoLayout = intAttribute(element, QStringLiteral("countImagesWithAutoLayout"));
    mCountImagesWithoutAutoLayout = intAttribute(element, QStringLiteral("countImagesWithoutAutoLayout"));
    // A mark already in the element is simply kept. Otherwise the file is asked, and if it was
    // restored the project becomes dirty, so that a later save can write the mark.
    if (flagAttribute(element, QStringLiteral("wasRestored"))) {
        mWasRestored = true;
    } else {
        const DbFile* file = dbFile();
        mWasRestored = file && file->wasRestored();
        if (mWasRestored)
            setIsDirty(true);
    }
    mTabStopDistance = doubleAttribute(element, QStringLiteral("tabStopDistance"), QStringLiteral("80.0"));
    mCountImagesWithAutoLayout = boundedCounter(mCountImagesWithAutoLayout);
    mCountImagesWithoutAutoLayout = boundedCounter(mCountImagesWithoutAutoLayout);

    if (!mProduct) {
        // A product the catalogue does not know, or none at all (a bare element, the root of
        // another kind of document): shown or saved, the project would replace the file's
        // content with an empty one.
        mUnknownProduct = true;
        // Sheets and attributes stay unread. save() and autoSave() check the flag set above and
        // write nothing.
        return;
    }
    mUsedThemePackProjectId = element.attribute(QStringLiteral("usedThemePackProjectId"));
    mUsedThemePackPreset = element.attribute(QStringLiteral("usedThemePackPreset"));
    mIsFormatChange = flagAttribute(element, QStringLiteral("isFormatChange"));
    mAttributeChanged = flagAttribute(element, QStringLiteral("attributeChanged"));
    mAutoLayoutActive = flagAttribute(element, QStringLiteral("autoLayoutActive"));

    QString replacementTexture;
    // Sheets are gathered here and inserted in one call after the loop, so they keep the order of
    // the element and the current sheet can be picked from the complete list.
    QList<Sheet*> readSheets;
    for (const QDomElement& child : childElements(element)) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("favoriteImageIds")) {
            for (const QDomElement& item : childElements(child))
                mFavoriteImageIds.append(item.attribute(QStringLiteral("id")));
        } else if (tag == QLatin1String("attribute")) {
            readAttributes(child, &replacementTexture);
        } else if (tag == QLatin1String("AlbumKeys")) {
            // A pack's project writes no album keys itself, but toThemePackProject() can feed it
            // the element of an ordinary project, which has them.
            if (!mOwningThemePack)
                readAlbumKeys(child);
        } else if (tag == QLatin1String("Album")) {
            // Converted by the upgrade of old files.
        } else if (tag == QLatin1String("AutoFillImages")) {
            mAutoFillList.clear();
            for (const QDomElement& link : childElements(child)) {
                LinkInformation information;
                information.highRes = QUrl::fromUserInput(link.attribute(QStringLiteral("highRes")));
                information.thumb = QUrl::fromUserInput(link.attribute(QStringLiteral("thumb")));
                mAutoFillList.append(information);
            }
        } else if (tag == QLatin1String("ImageRatings")) {
            mImageRatings.clear();
            for (const QDomElement& rating : childElements(child))
                mImageRatings.append(ImageRating{rating.attribute(QStringLiteral("imageUniqueId")),
                                                 intAttribute(rating, QStringLiteral("marked"), kFalse)});
        } else if (tag == QLatin1String("magnetDefinition")) {
            readGrid(child, &mSheetGrid, mProduct->pageMagneticGridDefinition());
        } else if (tag == QLatin1String("coverMagnetDefinition")) {
            readGrid(child, &mCoverGrid, mProduct->coverMagneticGridDefinition());
        } else if (tag == QLatin1String("referenceLines")) {
            for (const QDomElement& lineElement : childElements(child)) {
                auto* line = new ReferenceLine();
                line->initFromNode(lineElement, mode);
                // The type attribute is the key under which referenceLines() looks the line up; a
                // line without one is filed under 0.
                mReferenceLines[intAttribute(lineElement, QStringLiteral("type"), kFalse)].append(line);
            }
        } else {
            // The remaining tags name storable classes. An unknown one is skipped but remembered,
            // and autoSave() then leaves the file alone instead of overwriting it with a project
            // that lacks this content.
            Storable* made = Storable::construct(tag);
            if (!made) {
                mKeepUnreadContent = true;
                continue;
            }
            // Calendar, design style and pagination exist once per project, so a second element of
            // the same kind deletes the earlier object and takes its place. Each is attached to
            // the project before it reads its own node.
            if (auto* calendar = dynamic_cast<Calendar*>(made)) {
                adoptToThreadOf(calendar, this);
                calendar->setProject(this);
                delete mCalendar;
                mCalendar = calendar;
                calendar->initFromNode(child, mode);
            } else if (auto* style = dynamic_cast<ProjectDesignStyle*>(made)) {
                adoptToThreadOf(style, this);
                style->setProject(this);
                delete mDesignStyle;
                mDesignStyle = style;
                style->initFromNode(child, mode);
            } else if (auto* pagination = dynamic_cast<Pagination*>(made)) {
                adoptToThreadOf(pagination, this);
                pagination->setProject(this);
                delete mPagination;
                mPagination = pagination;
                pagination->initFromNode(child, mode);
            } else {
                made->initFromNode(child, mode);
                // An object that is neither one of the three parts nor a sheet has no owner in the
                // project, so it is deleted again after being read.
                if (auto* sheet = dynamic_cast<Sheet*>(made)) {
                    readSheets.append(sheet);
                } else {
                    qDebug() << "Project::initFromNode() - dropping" << tag;
                    delete made;
                }
            }
        }
    }
    insertSheets(int(mSheets.size()), readSheets);

    // A project saved without a current sheet has -1 here, which is raised to 0 and selects the
    // first sheet. An index past the end, such as 7 with 5 sheets, gives no current sheet.
    const int current = std::max(0, intAttribute(element, QStringLiteral("currentSheet"), kFalse));
    // Assigned directly: this overrides the choice insertSheets() made and sends no
    // currentSheetChanged().
    mCurrentSheet = current < mSheets.size() ? mSheets.at(current) : nullptr;

    // Filled when readAttributes() had to replace the cover material; the text itself is not used
    // further. The stored embossing colour may not go with the new material, and if the material
    // does not list it, the product's first colour is taken.
    if (!replacementTexture.isEmpty()) {
        const QStringList allowed = attribute(AttributeName::CoverMaterial).embossingColors();
        const QList<AttributeValue> colours = mProduct->attributeValues(AttributeName::EmbossingColor);
        if (!allowed.contains(attribute(AttributeName::EmbossingColor).text(AttributeValue::kIdKey))
            && !colours.isEmpty())
            setAttribute(AttributeName::EmbossingColor, colours.first());
    }

    // An element without calendar, pagination or design style gets fresh ones if the product calls
    // for them. This comes after the loop, so a part that was read is not replaced.
    if (!mCalendar && mProduct->isCalendar()) {
        auto* calendar = new Calendar();
        adoptToThreadOf(calendar, this);
        calendar->setProject(this);
        mCalendar = calendar;
        calendar->init();
    }
    if (!mPagination && mProduct->paginationRects(nullptr, nullptr)) {
        auto* pagination = new Pagination();
        adoptToThreadOf(pagination, this);
        pagination->setProject(this);
        mPagination = pagination;
        pagination->init();
    }
    if (!mDesignStyle && mProduct->hasProjectDesignStyle()) {
        auto* style = new ProjectDesignStyle();
        adoptToThreadOf(style, this);
        style->setProject(this);
        mDesignStyle = style;
        style->initWithProduct(mProduct);
    }

    // Known before the upgrade raises the version: a newer file's content may not all be read.
    if (Version::applicationVersion() < mVersion)
        mKeepUnreadContent = true;
    upgradeToCurrentVersion(element);
    // Reading changes nothing in the file: unused images go at the user's next save.
    if (mKeepUnreadContent)
        qWarning() << "Project::initFromNode() - the project holds content this version cannot read;"
                      " no image is removed and nothing is saved on its own";
    // Placed after reading and upgrading, so for a newly made project neither passes through
    // onPropertyDidChange() as an edit.
    setupCustomObservations();
    // Too many pages are signalled with the same flag as a lost attribute, and the sheets are
    // kept. Products with a fixed sheet count are exempt.
    if (!mProduct->hasFixedSheetCount() && pageCount(mSheets) > mProduct->pageCountMax())
        mAttributeChanged = true;
}

// Sets each attribute kind the product lists from its stored id. The id goes through
// currentAttributeId() before the catalogue is asked for the value. Apart from the two photo
// styles, kinds that are in the element but not in the product's list are ignored.
void Project::readAttributes(const QDomElement& element, QString* replacementTexture)
{
    if (mProduct->isPhotoStrip()) {
        const QString id = element.firstChildElement(QStringLiteral("photoStripStyle")).attribute(QStringLiteral("id"));
        if (!id.isEmpty())
            setAttribute(AttributeName::PhotoStripStyle, AttributeValue::createPhotoStripStyleAttribute(id));
    } else if (mProduct->isPhotoPrint()) {
        const QString id = element.firstChildElement(QStringLiteral("photoPrintStyle")).attribute(QStringLiteral("id"));
        if (!id.isEmpty())
            setAttribute(AttributeName::PhotoPrintStyle, AttributeValue::createPhotoPrintStyleAttribute(id));
    }
    for (const char* kind : mProduct->attributeNames()) {
        const QString id = mProduct->currentAttributeId(
            kind, element.firstChildElement(QString::fromLatin1(kind)).attribute(QStringLiteral("id")));
        AttributeValue value(kind);
        const bool found = mProduct->attributeValueById(kind, id, &value);
        // Tested ahead of the failed lookup, so an unticked box is kept as such and not mistaken
        // for a value the catalogue does not have.
        if (id == QLatin1String(AttributeValue::kCheckBoxNotCheckedKey)) {
            value = AttributeValue::createCheckboxNotCheckedDummy(kind);
        } else if (!found) {
            // A stored id without a catalogue value is recorded and flagged as a change. An empty
            // id, as when the element has no child for this kind, gets the default without any
            // report.
            if (!id.isEmpty()) {
                setChangedAttribute(kind, value);
                mAttributeChanged = true;
            }
            value = mProduct->defaultAttributeValue(kind);
            // Hands the default's texture back to initFromNode(), which takes it as the sign that
            // the embossing colour needs a check.
            if (kind == AttributeName::CoverMaterial)
                *replacementTexture = value.texture();
        }
        setAttribute(kind, value);
    }
}

// Reads the whole list before handing it over, so the old album keys are replaced in one call and
// not mixed with the new ones.
void Project::readAlbumKeys(const QDomElement& element)
{
    QList<AlbumKey> keys;
    for (const QDomElement& child : childElements(element)) {
        AlbumKey key;
        key.key = child.attribute(QStringLiteral("key"));
        key.lastUsedName = child.attribute(QStringLiteral("lastUsedName"));
        key.type = AlbumDataTypes::Type(intAttribute(child, QStringLiteral("type"), kFalse));
        // Size and cover link of such an album are not taken from the element, although
        // saveToNode() writes them for every key.
        if (key.isApplePhotos()) {
            key.lastKnownSize = -1;
        } else {
            key.lastKnownSize = intAttribute(child, QStringLiteral("lastKnownSize"), kFalse);
            key.coverLink = QUrl(child.attribute(QStringLiteral("coverLink")), QUrl::TolerantMode);
        }
        // The watcher path is read for this type alone. If it is empty the key takes its place:
        // key /photos/trip without a path gives /photos/trip.
        if (int(key.type) == 1) {
            key.fileWatcherPath = child.attribute(QStringLiteral("fileWatcherPath"));
            if (key.fileWatcherPath.isEmpty())
                key.fileWatcherPath = key.key;
        }
        keys.append(key);
    }
    replaceAlbumKeys(keys);
}

// The attribute top decides for all four margins: if it is there they are read, and a missing one
// counts as 0; if not, the product's whole grid is copied first. Gap, columns and rows come from
// the element in both cases, so without them they become 0 and do not keep the product's numbers.
// The colour falls back to the one the grid holds by then.
void Project::readGrid(const QDomElement& element, MagneticGridDefinition* grid, const MagneticGridDefinition& productGrid)
{
    if (element.hasAttribute(QStringLiteral("top"))) {
        grid->top = doubleAttribute(element, QStringLiteral("top"), kFalse);
        grid->left = doubleAttribute(element, QStringLiteral("left"), kFalse);
        grid->right = doubleAttribute(element, QStringLiteral("right"), kFalse);
        grid->bottom = doubleAttribute(element, QStringLiteral("bottom"), kFalse);
    } else {
        *grid = productGrid;
    }
    grid->gap = doubleAttribute(element, QStringLiteral("gap"), kFalse);
    grid->columns = intAttribute(element, QStringLiteral("columns"), kFalse);
    grid->rows = intAttribute(element, QStringLiteral("rows"), kFalse);
    grid->color = loadColorFromElement(element, QStringLiteral("color"), grid->color);
}

// The counterpart of readGrid(). Because top is always written, a grid saved here comes back with
// its own margins and not with the product's.
void Project::writeGrid(QDomElement& element, const MagneticGridDefinition& grid)
{
    element.setAttribute(QStringLiteral("top"), grid.top);
    element.setAttribute(QStringLiteral("left"), grid.left);
    element.setAttribute(QStringLiteral("right"), grid.right);
    element.setAttribute(QStringLiteral("bottom"), grid.bottom);
    element.setAttribute(QStringLiteral("gap"), grid.gap);
    element.setAttribute(QStringLiteral("columns"), grid.columns);
    element.setAttribute(QStringLiteral("rows"), grid.rows);
    saveColorToElement(element, grid.color, QStringLiteral("color"));
}

// Writes the form that initFromNode() reads, so tags and attribute names must be changed in both.
// The modification date written is the time of this call; mLastModificationDate is neither used
// nor changed.
void Project::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    element.setAttribute(QStringLiteral("version"), mVersion.toString());
    element.setAttribute(QStringLiteral("lastModificationDate"),
                         QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    element.setAttribute(QStringLiteral("creationDate"), mCreationDate.toString(Qt::ISODate));
    element.setAttribute(QStringLiteral("productId"), mProduct ? mProduct->productId() : QString());
    element.setAttribute(QStringLiteral("usedThemePackProjectId"), mUsedThemePackProjectId);
    element.setAttribute(QStringLiteral("usedThemePackPreset"), mUsedThemePackPreset);
    element.setAttribute(QStringLiteral("currentSheet"), int(mSheets.indexOf(mCurrentSheet)));
    element.setAttribute(QStringLiteral("isFormatChange"), flagText(mIsFormatChange));
    element.setAttribute(QStringLiteral("wasRestored"), flagText(mWasRestored));
    element.setAttribute(QStringLiteral("tabStopDistance"), mTabStopDistance);
    element.setAttribute(QStringLiteral("attributeChanged"), flagText(mAttributeChanged));
    element.setAttribute(QStringLiteral("autoLayoutActive"), flagText(mAutoLayoutActive));
    element.setAttribute(QStringLiteral("countImagesWithAutoLayout"), mCountImagesWithAutoLayout);
    element.setAttribute(QStringLiteral("countImagesWithoutAutoLayout"), mCountImagesWithoutAutoLayout);

    // The catalogue's order, then any other kind by name: the same project gives the same bytes.
    QDomElement attributes = createAndAppendElement(element, QStringLiteral("attribute"));
    QList<const char*> kinds = mProduct ? mProduct->attributeNames() : QList<const char*>();
    QList<const char*> others;
    // Collects the kinds that have a value but are not in the product's list. Without a product
    // that is all of them.
    for (auto it = mAttributes.constBegin(); it != mAttributes.constEnd(); ++it) {
        if (!kinds.contains(it.key()))
            others.append(it.key());
    }
    std::sort(others.begin(), others.end(), [](const char* a, const char* b) { return qstrcmp(a, b) < 0; });
    kinds += others;
    for (const char* kind : std::as_const(kinds)) {
        const auto value = mAttributes.constFind(kind);
        // A kind without a value leaves no element; on loading it gets the product's default and
        // is not reported as changed.
        if (value == mAttributes.constEnd())
            continue;
        QDomElement child = createAndAppendElement(attributes, QString::fromLatin1(kind));
        // The id alone is stored. For the kinds the product lists, the rest of the value is looked
        // up in the catalogue again on loading.
        child.setAttribute(QStringLiteral("id"), value->text(AttributeValue::kIdKey));
    }

    QDomElement favourites = createAndAppendElement(element, QStringLiteral("favoriteImageIds"));
    for (const QString& id : mFavoriteImageIds)
        createAndAppendElement(favourites, QStringLiteral("item")).setAttribute(QStringLiteral("id"), id);

    if (mCalendar) {
        QDomElement child = createAndAppendElement(element, mCalendar.data());
        mCalendar->saveToNode(child, mode);
    }
    if (mPagination) {
        QDomElement child = createAndAppendElement(element, mPagination.data());
        mPagination->saveToNode(child, mode);
    }
    if (mDesignStyle) {
        QDomElement child = createAndAppendElement(element, mDesignStyle.data());
        mDesignStyle->saveToNode(child, mode);
    }
    // The order of the elements is the order of the sheets; no index is written from which it
    // could be restored.
    for (const Sheet* sheet : mSheets) {
        QDomElement child = createAndAppendElement(element, sheet);
        sheet->saveToNode(child, mode);
    }
    // An empty grid leaves no element, and on loading the member then stays as it was.
    if (!mSheetGrid.isEmpty()) {
        QDomElement child = createAndAppendElement(element, QStringLiteral("magnetDefinition"));
        writeGrid(child, mSheetGrid);
    }
    if (!mCoverGrid.isEmpty()) {
        QDomElement child = createAndAppendElement(element, QStringLiteral("coverMagnetDefinition"));
        writeGrid(child, mCoverGrid);
    }
    // The record of a pack's project ends here, without album keys, fill links, ratings and
    // reference lines. Anything a template has to keep must be written above this point.
    if (mOwningThemePack)
        return;

    QDomElement albumKeys = createAndAppendElement(element, QStringLiteral("AlbumKeys"));
    for (const AlbumKey& key : albums()) {
        QDomElement album = createAndAppendElement(albumKeys, QStringLiteral("album"));
        album.setAttribute(QStringLiteral("key"), key.key);
        album.setAttribute(QStringLiteral("lastUsedName"), key.lastUsedName);
        album.setAttribute(QStringLiteral("type"), int(key.type));
        album.setAttribute(QStringLiteral("lastKnownSize"), key.lastKnownSize);
        album.setAttribute(QStringLiteral("coverLink"), key.coverLink.toString());
        album.setAttribute(QStringLiteral("fileWatcherPath"), key.fileWatcherPath);
    }
    if (!mAutoFillList.isEmpty()) {
        QDomElement links = createAndAppendElement(element, QStringLiteral("AutoFillImages"));
        for (const LinkInformation& link : mAutoFillList) {
            QDomElement child = createAndAppendElement(links, QStringLiteral("LinkInformation"));
            child.setAttribute(QStringLiteral("highRes"), link.highRes.toString());
            child.setAttribute(QStringLiteral("thumb"), link.thumb.toString());
        }
    }
    if (!mImageRatings.isEmpty()) {
        QDomElement ratings = createAndAppendElement(element, QStringLiteral("ImageRatings"));
        for (const ImageRating& rating : mImageRatings) {
            // A rating of 0 is dropped, so after loading it is absent instead of 0.
            if (rating.marked == 0)
                continue;
            QDomElement child = createAndAppendElement(ratings, QStringLiteral("ImageRating"));
            child.setAttribute(QStringLiteral("marked"), QString::number(uint(rating.marked)));
            child.setAttribute(QStringLiteral("imageUniqueId"), rating.imageUniqueId);
        }
    }
    if (!mReferenceLines.isEmpty()) {
        QDomElement lines = createAndAppendElement(element, QStringLiteral("referenceLines"));
        for (auto it = mReferenceLines.constBegin(); it != mReferenceLines.constEnd(); ++it) {
            for (const ReferenceLine* line : it.value()) {
                QDomElement child = createAndAppendElement(lines, QStringLiteral("ReferenceLine"));
                // Carries the map's key, by which initFromNode() files the line again.
                child.setAttribute(QStringLiteral("type"), it.key());
                line->saveToNode(child, mode);
            }
        }
    }
}

// Files the line under its sheet type and reports the change as going from null to the line. From
// then on the project holds the pointer, and its destructor deletes the lines that are still
// listed. A null line is ignored.
void Project::addReferenceLine(Sheet::Type type, ReferenceLine* line)
{
    if (!line)
        return;
    mReferenceLines[int(type)].append(line);
    trackPropertyChange(this, PropertyKeys::referenceLines, QVariant::fromValue<QObject*>(nullptr),
                        QVariant::fromValue<QObject*>(line));
}

void Project::removeReferenceLine(ReferenceLine* line)
{
    // The key list is a copy, so fetching writable lists from the map inside the loop does not
    // disturb the iteration.
    const QList<int> types = mReferenceLines.keys();
    for (int type : types) {
        QList<ReferenceLine*>& lines = mReferenceLines[type];
        // Reported once for each type that held the line. The line is not deleted here, so the
        // pointer passed as old value is still valid for receivers.
        if (lines.removeAll(line) > 0)
            trackPropertyChange(this, PropertyKeys::referenceLines, QVariant::fromValue<QObject*>(line),
                                QVariant::fromValue<QObject*>(nullptr));
    }
}

// Collects the lines that apply to a sheet type, or none while the ruler is off. A folded card
// gets the lines of its two sheet types whatever type is asked for. First, double and last pages
// share theirs: asking for any of the three returns all three lists joined, so a line drawn on one
// shows on the others too.
QList<ReferenceLine*> Project::referenceLines(Sheet::Type type) const
{
    if (!UserDefault::instance()->_rulerActive())
        return {};
    if (mProduct && mProduct->productType() == Product::CardFolded)
        return mReferenceLines.value(Sheet::FirstAndLast) + mReferenceLines.value(Sheet::DoublePage);
    if (type == Sheet::FirstPage || type == Sheet::DoublePage || type == Sheet::LastPage)
        return mReferenceLines.value(Sheet::DoublePage) + mReferenceLines.value(Sheet::FirstPage)
               + mReferenceLines.value(Sheet::LastPage);
    return mReferenceLines.value(int(type));
}

// Width and height are maximised separately, so the result may be a size no sheet has: 300 by 200
// and 200 by 280 give 300 by 280. Without sheets it is 0 by 0.
QSizeF Project::maximumSheetBounds() const
{
    QSizeF bounds(0.0, 0.0);
    for (const Sheet* sheet : mSheets) {
        bounds.setWidth(std::max(bounds.width(), sheet->size().width()));
        bounds.setHeight(std::max(bounds.height(), sheet->size().height()));
    }
    return bounds;
}

int Project::pageCount(const QList<Sheet*>& sheets)
{
    int count = 0;
    for (const Sheet* sheet : sheets) {
        if (sheet)
            count += sheet->pageCount();
    }
    return count;
}

// ---------------------------------------------------------------------------------------------
// Properties and attributes

void Project::setCurrentSheet(Sheet* sheet)
{
    mCurrentSheet = sheet;
    // Sent without a comparison, so receivers are notified even if the same sheet is set again.
    Q_EMIT currentSheetChanged();
}

void Project::setUsedThemePackProjectId(const QString& id)
{
    changeProperty(mUsedThemePackProjectId, id, PropertyKeys::usedThemePackProjectId,
                   tr("UsedThemePackProjectId Changed"));
}

// A kind without a stored value gives a default-constructed AttributeValue, not the product's
// default.
AttributeValue Project::attribute(const char* const& kind) const
{
    return mAttributes.value(kind);
}

// Changes an attribute in one of two ways. With the undo stack locked the value is stored and
// tracked here; otherwise a command with old and new value is pushed and this method stores
// nothing itself. Setting the value that is already there does neither, so it leaves no empty undo
// step.
void Project::setAttribute(const char* const& kind, const AttributeValue& value)
{
    auto stored = mAttributes.find(kind);
    if (stored == mAttributes.end())
        stored = mAttributes.insert(kind, AttributeValue());
    if (*stored == value)
        return;
    if (undoStackIsLocked()) {
        // Copied before the assignment, since stored refers to the entry that is about to be
        // overwritten.
        const AttributeValue oldValue = *stored;
        *stored = value;
        trackPropertyChange(this, PropertyKeys::attribute, QVariant::fromValue(oldValue), QVariant::fromValue(value));
        return;
    }
    pushUndoCommand(new ProjectAttributeUndoCommand(this, kind, *stored, value));
}

// Records a value next to the attribute itself, which stays as it is. No change is tracked and no
// undo step is made.
void Project::setChangedAttribute(const char* const& kind, const AttributeValue& value)
{
    mChangedAttributes.insert(kind, value);
}

QString Project::localizedAttributeName(const char* const& kind) const
{
    return mProduct ? mProduct->localizedAttributeName(kind) : QString::fromLatin1(kind);
}

Calendar* Project::calendar() const
{
    return mCalendar;
}

Pagination* Project::pagination() const
{
    return mPagination;
}

ProjectDesignStyle* Project::designStyle() const
{
    return mDesignStyle;
}

ThemePack* Project::usedThemePack() const
{
    const Project* used = usedThemePackProject();
    return used ? used->owningThemePack() : nullptr;
}

Project* Project::usedThemePackProject() const
{
    // An empty id names no template; asking would load every theme pack for nothing.
    if (mUsedThemePackProjectId.isEmpty())
        return nullptr;
    return ThemePackManager::instance()->themePackProject(mUsedThemePackProjectId);
}

// ---------------------------------------------------------------------------------------------
// Sheet list

void Project::insertSheets(int index, const QList<Sheet*>& sheets)
{
    // Turns one start index into consecutive pairs: sheets A and B at index 2 become (2, A) and
    // (3, B), which is where they stand once both are in.
    SheetIndexList pairs;
    for (int i = 0; i < sheets.size(); ++i)
        pairs.append(qMakePair(index + i, sheets.at(i)));
    insertSheets(pairs);
}

void Project::appendSheets(const QList<Sheet*>& sheets)
{
    insertSheets(mSheets.size(), sheets);
}

// Filters the pairs before the list or a command sees them: null sheets and repeats are dropped,
// as are sheets already in the list on insert or absent from it on remove and move. What is
// dropped is logged and the rest goes ahead, so the result may be shorter than the input or empty.
SheetIndexList Project::validSheetPairs(const SheetIndexList& sheets,
                                        DataTypes::ContainerModifyCommand command) const
{
    SheetIndexList valid;
    int count = int(mSheets.size());
    QSet<Sheet*> seen;
    for (const auto& pair : sheets) {
        Sheet* sheet = pair.second;
        bool ok = sheet && !seen.contains(sheet);
        // The index may equal count, which means appending. For a removal the index is not
        // checked, and for a move it has to name an existing position.
        if (ok && command == DataTypes::ContainerInsert)
            ok = !mSheets.contains(sheet) && pair.first >= 0 && pair.first <= count;
        else if (ok && command == DataTypes::ContainerRemove)
            ok = mSheets.contains(sheet);
        else if (ok)
            ok = mSheets.contains(sheet) && pair.first >= 0 && pair.first < count;
        if (!ok) {
            qWarning() << "Project: skipping a sheet-list pair at index" << pair.first << "of" << count
                       << "for command" << command;
            continue;
        }
        seen.insert(sheet);
        valid.append(pair);
        // Later pairs are checked against the list as it will be by then. With 3 sheets, (3, A)
        // followed by (4, B) passes, because A raises the count to 4; in the opposite order B is
        // dropped.
        if (command == DataTypes::ContainerInsert)
            ++count;
    }
    return valid;
}

void Project::insertSheets(const SheetIndexList& sheets)
{
    const SheetIndexList pairs = validSheetPairs(sheets, DataTypes::ContainerInsert);
    if (pairs.isEmpty())
        return;
    // Nothing has been changed up to here. The command is given the filtered pairs, and the direct
    // path below is taken only under the lock.
    if (!undoStackIsLocked()) {
        pushUndoCommand(new SheetListModifyUndoCommand(this, pairs, DataTypes::ContainerInsert));
        return;
    }
    for (const auto& pair : pairs) {
        Sheet* sheet = pair.second;
        emitUniqueImageIdsChanged(imageUniqueIdsOfSheet(sheet));
        // The sheet knows its project before it appears in the list.
        sheet->setProject(this);
        mSheets.insert(pair.first, sheet);
    }
    // The first of the inserted sheets becomes the current one; callers that want another, like
    // initFromNode(), set it afterwards.
    setCurrentSheet(pairs.first().second);
}

void Project::removeSheets(const QList<Sheet*>& sheets)
{
    removeSheets(createSheetIndexList(sheets));
}

void Project::removeSheets(const SheetIndexList& sheets)
{
    const SheetIndexList pairs = validSheetPairs(sheets, DataTypes::ContainerRemove);
    if (pairs.isEmpty())
        return;
    if (!undoStackIsLocked()) {
        pushUndoCommand(new SheetListModifyUndoCommand(this, pairs, DataTypes::ContainerRemove));
        return;
    }
    // The current position moves down past every removed position at or below it.
    int position = mCurrentSheet ? int(mSheets.indexOf(mCurrentSheet)) : -1;
    bool matched = true;
    // Runs until a whole pass changes nothing, as the pairs may come in any order. With current
    // position 3 and pairs for 2 and 3, the first pass gives 2, the second gives 1 and the third
    // ends the loop.
    while (matched) {
        matched = false;
        for (const auto& pair : pairs) {
            if (position >= 0 && position == pair.first) {
                --position;
                matched = true;
            }
        }
    }
    for (const auto& pair : pairs) {
        Sheet* sheet = pair.second;
        emitUniqueImageIdsChanged(imageUniqueIdsOfSheet(sheet));
        mSheets.removeAll(sheet);
        // Detached but not deleted: the sheet outlives its removal, and whoever removed it answers
        // for it, as replaceFirstSheetTurned() does.
        sheet->setProject(nullptr);
    }
    // The empty list needs its own branch, since std::clamp() is undefined when the upper bound,
    // here -1, lies below the lower one. Otherwise a position of -1, after removing a current
    // sheet at 0 or with none set, ends up at the first sheet.
    if (mSheets.isEmpty())
        setCurrentSheet(nullptr);
    else
        setCurrentSheet(mSheets.at(std::clamp(position, 0, int(mSheets.size()) - 1)));
}

// Moves sheets so that they stand together, in list order, at the gap that index names in the
// present list. The moves are tried on a copy, which yields the pairs to replay. With [A, B, C, D]
// and A and B going to 4, the pairs are (3, A) and (3, B) and the result is [C, D, A, B].
void Project::moveSheets(int index, const QList<Sheet*>& sheets, bool* moved)
{
    const QList<Sheet*> sorted = sortedSheetList(sheets);
    QList<Sheet*> copy = mSheets;
    SheetIndexList pairs;
    int target = index;
    for (Sheet* sheet : sorted) {
        const int from = int(copy.indexOf(sheet));
        if (from < 0)
            continue;
        // Taking a sheet out from in front of the target shifts the target down by one.
        if (from < target)
            --target;
        if (from != target)
            copy.move(from, target);
        pairs.append(qMakePair(target, sheet));
        ++target;
    }
    // If the copy ends up in the same order, nothing is moved and no undo step is made.
    const bool changed = copy != mSheets;
    if (changed)
        moveSheets(pairs, nullptr);
    if (moved)
        *moved = changed;
}

// Carries out the pairs one after the other, so each index refers to the list as the pairs before
// it left it. The current sheet is not touched. The reverse list is filled only on the direct
// path, with the undo stack locked.
void Project::moveSheets(const SheetIndexList& sheets, SheetIndexList* reverse)
{
    const SheetIndexList pairs = validSheetPairs(sheets, DataTypes::ContainerMove);
    if (pairs.isEmpty())
        return;
    if (!undoStackIsLocked()) {
        pushUndoCommand(new SheetListModifyUndoCommand(this, pairs, DataTypes::ContainerMove));
        return;
    }
    for (const auto& pair : pairs) {
        const int from = int(mSheets.indexOf(pair.second));
        // Prepended, so replaying the reverse list takes back the last move first. For the moves
        // of A and B above it holds (0, B) and (0, A), which lead back to [A, B, C, D].
        if (reverse)
            reverse->prepend(qMakePair(from, pair.second));
        if (from != pair.first)
            mSheets.move(from, pair.first);
    }
}

// Sheets that are not in the project have index -1 and come first; the stable sort keeps them in
// the order given.
QList<Sheet*> Project::sortedSheetList(const QList<Sheet*>& sheets) const
{
    SheetIndexList pairs = createSheetIndexList(sheets);
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const QPair<int, Sheet*>& a, const QPair<int, Sheet*>& b) { return a.first < b.first; });
    QList<Sheet*> sorted;
    for (const auto& pair : pairs)
        sorted.append(pair.second);
    return sorted;
}

SheetIndexList Project::createSheetIndexList(const QList<Sheet*>& sheets) const
{
    SheetIndexList pairs;
    for (Sheet* sheet : sheets)
        pairs.append(qMakePair(int(mSheets.indexOf(sheet)), sheet));
    return pairs;
}

// Replaces all sheets with the product's default ones and returns the first, or null if there are
// none. A creation page count of -1 means that none was asked for: a project for an automatic fill
// then starts with the product's minimum, any other with its default.
Sheet* Project::setupDefaultSheets()
{
    deleteAllSheets();
    QList<Sheet*> created;
    if (mProduct) {
        int pageCount = mCreationPageCount;
        if (pageCount == -1)
            pageCount = mCreatedForAutoFill ? mProduct->pageCountMin() : mProduct->pageCountDefault();
        created = mProduct->createSheetsHelper(pageCount);
    }
    if (!created.isEmpty())
        insertSheets(int(mSheets.size()), created);
    Sheet* first = mSheets.isEmpty() ? nullptr : mSheets.first();
    // Needed for an empty result too: deleteAllSheets() does not reset the current sheet, and
    // insertSheets() was not called then.
    setCurrentSheet(first);
    return first;
}

// Replaces all sheets with counterparts cloned from another project, whose own list stays as it
// is. A sheet for which the product gives no clone is left out, so this project can end up with
// fewer sheets.
void Project::setupSheetsFromOtherProject(Project* other)
{
    deleteAllSheets();
    QList<Sheet*> created;
    if (mProduct && other) {
        for (Sheet* sheet : other->sheets()) {
            if (Sheet* made = mProduct->cloneSheetFromOtherProduct(sheet))
                created.append(made);
        }
    }
    if (!created.isEmpty())
        insertSheets(int(mSheets.size()), created);
    setCurrentSheet(mSheets.isEmpty() ? nullptr : mSheets.first());
}

// Adds one default sheet, filled from the template unless withoutFill is set. Both ends of the
// move range are allowed positions; outside it, or without a product or default sheet, the result
// is null and nothing changes.
Sheet* Project::insertDefaultSheetAt(int index, bool withoutFill)
{
    const QPair<int, int> range = sheetMoveRange();
    if (!mProduct || index < range.first || index > range.second)
        return nullptr;
    Sheet* sheet = mProduct->createDefaultSheet();
    if (!sheet)
        return nullptr;
    // The preparation of the sheet runs under the lock and the insertion after it, so undo knows a
    // single step that removes the finished sheet.
    lockUndoStack();
    if (!withoutFill)
        ThemePackSheetApplier::create(usedThemePackProject(), this)->fill(sheet);
    sheet->setProject(this);
    sheet->updateProjectDesignStyle(mDesignStyle, true);
    unlockUndoStack();
    insertSheets(index, {sheet});
    return sheet;
}

QList<Sheet*> Project::insertDefaultSheetsAt(int index, int count)
{
    const QPair<int, int> range = sheetMoveRange();
    // The request is checked as a whole: with 24 pages, two sheets of 2 pages each are made only
    // if 28 is a valid page count. If not, nothing is inserted.
    if (!mProduct || index < range.first || index > range.second || count < 1
        || !mProduct->isPageCountValid(pageCount(mSheets) + count * mProduct->pagesPerSheet(), false))
        return {};
    QList<Sheet*> made;
    lockUndoStack();
    const std::unique_ptr<ThemePackSheetApplier> applier = ThemePackSheetApplier::create(usedThemePackProject(), this);
    for (int i = 0; i < count; ++i) {
        Sheet* sheet = mProduct->createDefaultSheet();
        // Fewer sheets than asked for may result; those already made are still inserted.
        if (!sheet)
            break;
        made.append(sheet);
        sheet->setProject(this);
        if (mAutoLayoutActive)
            applier->fill(sheet);
        else
            applier->exchange(sheet, true);
        sheet->updateProjectDesignStyle(mDesignStyle, true);
    }
    unlockUndoStack();
    // One call for all the sheets, and with it one undo step. An empty list does nothing.
    insertSheets(index, made);
    return made;
}

// Returns the lowest and highest index at which sheets may be inserted, both included. Templates
// are free over the whole list; without a product just 0 is left, which hasFixedSheetOrder() takes
// as fixed.
QPair<int, int> Project::sheetMoveRange() const
{
    if (mOwningThemePack)
        return qMakePair(0, int(mSheets.size()));
    if (!mProduct)
        return qMakePair(0, 0);
    return mProduct->validRangeForMovingSheetList(mSheets);
}

bool Project::hasFixedSheetOrder() const
{
    // A range such as (1, 1) offers a single position, so nothing can change places.
    const QPair<int, int> range = sheetMoveRange();
    return range.first >= range.second;
}

// For a template the answer is always yes, even for an empty list. Otherwise an empty list or a
// null sheet means no, and one sheet that is bound to its place blocks the whole group.
bool Project::canChangeIndicesOfSheets(const QList<Sheet*>& sheets) const
{
    if (mOwningThemePack)
        return true;
    if (sheets.isEmpty() || !mProduct)
        return false;
    return std::all_of(sheets.cbegin(), sheets.cend(),
                       [this](Sheet* sheet) { return sheet && mProduct->canChangeIndexOfSheet(sheet); });
}

bool Project::canMoveSheets(const QList<Sheet*>& sheets, int index) const
{
    const QPair<int, int> range = sheetMoveRange();
    return canChangeIndicesOfSheets(sheets) && index >= range.first && index <= range.second;
}

bool Project::canRemoveSheets(const QList<Sheet*>& sheets) const
{
    if (mOwningThemePack) {
        if (!mProduct || !mProduct->isCalendar())
            return true;
        // Strictly less, so a calendar template keeps at least one page.
        return pageCount(sheets) < pageCount(mSheets);
    }
    // The first test also makes sure that there is a product, which the second one uses unchecked.
    return canChangeIndicesOfSheets(sheets)
           && mProduct->isPageCountValid(pageCount(mSheets) - pageCount(sheets), false);
}

// Answers for two kinds of request. Given sheets are checked for their place and counted by their
// pages. An empty list stands for new sheets: then index is ignored, and the pages of one sheet or
// the product's page step are added.
bool Project::canAddSheets(const QList<Sheet*>& sheets, int index, bool singleSheet) const
{
    if (mOwningThemePack) {
        if (!mProduct || !mProduct->isCalendar())
            return true;
        // With 11 pages a calendar template still accepts an addition, with 12 no longer.
        return pageCount(mSheets) < kCalendarPages;
    }
    if (!mProduct || mProduct->hasFixedSheetCount())
        return false;
    int added = 0;
    if (!sheets.isEmpty()) {
        const QPair<int, int> range = sheetMoveRange();
        if (!canChangeIndicesOfSheets(sheets) || index < range.first || index > range.second)
            return false;
        added = pageCount(sheets);
    } else {
        added = singleSheet ? mProduct->pagesPerSheet() : mProduct->pageCountStep();
    }
    return mProduct->isPageCountValid(pageCount(mSheets) + added, singleSheet);
}

// Gives the place right behind a sheet, kept inside the move range, or -1 if nothing may be added.
// With a range of (1, 5), a sheet at 2 gives 3 and one at 7 gives 5. A sheet that is not in the
// list gives the start of the range, no sheet at all its end.
int Project::indexForAddingSheet(Sheet* after, bool singleSheet) const
{
    if (!canAddSheets({}, -1, singleSheet))
        return -1;
    const QPair<int, int> range = sheetMoveRange();
    if (!after)
        return range.second;
    return std::max(range.first, std::min(range.second, int(mSheets.indexOf(after)) + 1));
}

// Deletes for good, without an undo command. The list is emptied first, so code that reacts to a
// sheet going away does not find it there. mCurrentSheet is not touched, so callers must set it.
void Project::deleteAllSheets()
{
    const SheetList sheets = mSheets;
    mSheets.clear();
    for (Sheet* sheet : sheets) {
        sheet->setProject(nullptr);
        delete sheet;
    }
}

// Gathers the ids of the photos on a sheet and of its left, right and full backgrounds, each id
// once. The empty id of a box without an image is taken out at the end.
QSet<QString> Project::imageUniqueIdsOfSheet(const Sheet* sheet) const
{
    QSet<QString> ids;
    for (ImageItem* item : sheet->itemsOfType<ImageItem>())
        ids.insert(item->imageUniqueId());
    for (DataTypes::BackgroundPosition position : {DataTypes::LeftPage, DataTypes::RightPage, DataTypes::FullPage}) {
        if (BackgroundImageItem* background = sheet->backgroundItem(position))
            ids.insert(background->imageUniqueId());
    }
    ids.remove(QString());
    return ids;
}

// ---------------------------------------------------------------------------------------------
// Observation

void Project::setupCustomObservations()
{
    // May run more than once on the same project: the text undo stack is made the first time only,
    // and the unique connection keeps onPropertyDidChange() from being called twice for one
    // change.
    setupUndoStack();
    if (!mTextUndoStack) {
        mTextUndoStack = new QUndoStack();
        // Moved before it gets its parent, since Qt does not move an object that has one.
        toMainThread(mTextUndoStack);
        mTextUndoStack->setParent(this);
        connect(mTextUndoStack, &QUndoStack::indexChanged, this, &Project::textUndoRedoChanged);
    }
    connect(this, &RootPropertyObserver::propertyDidChange, this, &Project::onPropertyDidChange,
            Qt::UniqueConnection);
    for (Sheet* sheet : std::as_const(mSheets))
        sheet->setupCustomObservations();
    // Sheets attached without being in the list yet (a tree being built) observe as well.
    for (Sheet* sheet : findChildren<Sheet*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Sheets in the list were dealt with by the loop above.
        if (!mSheets.contains(sheet))
            sheet->setupCustomObservations();
    }
    if (mProduct && mProduct->hasProjectDesignStyle() && mDesignStyle)
        mDesignStyle->setupCustomObservations();
}

// Receives the observed changes of the project and turns them into its signals and the dirty flag.
// Keys that merely concern the view return early; whatever passes them makes the project dirty,
// except a change of the animation state.
void Project::onPropertyDidChange(PropertyObserver* property, PropertyKeyType propertyKey, QVariant oldValue,
                                  QVariant newValue)
{
    if (propertyKey == PropertyKeys::isDrawingViewScaling || propertyKey == PropertyKeys::isEditing)
        return;
    // The workspace's call to the box views to show or hide their marks: no change of the project.
    if (propertyKey && qstrcmp(propertyKey, "checkOutstandingVisibility") == 0)
        return;

    QSet<QString> ids;
    if (propertyKey == PropertyKeys::imageUniqueId) {
        // Both ids are announced, because the use of the old image changes as well as that of the
        // new one.
        ids.insert(newValue.toString());
        ids.insert(oldValue.toString());
    } else if (propertyKey == PropertyKeys::insertItem || propertyKey == PropertyKeys::removeItem) {
        // An insertion carries the item as the new value, a removal as the old one. For anything
        // but an image item the cast gives null and no id is added.
        const QVariant& changed = propertyKey == PropertyKeys::insertItem ? newValue : oldValue;
        if (auto* item = qobject_cast<ImageItem*>(changed.value<Item*>()))
            ids.insert(item->imageUniqueId());
    }
    if (propertyKey == PropertyKeys::startYear || propertyKey == PropertyKeys::startMonth)
        Q_EMIT pageNumberStringsChanged();
    if (propertyKey == PropertyKeys::externalImageHash || propertyKey == PropertyKeys::imageHash
        || propertyKey == PropertyKeys::htmlString)
        emitContentOfItemsChanged();
    // A box that had no image before, or has none now, contributes an empty id, which names no
    // image.
    ids.remove(QString());
    if (!ids.isEmpty())
        emitUniqueImageIdsChanged(ids);
    if (propertyKey != PropertyKeys::animationStateChanged)
        setIsDirty(true);
}

// Bundles many changes into one signal: the first sets the flag and queues a call, and further
// ones return until that call has run. Fifty changed texts within one event give a single
// contentOfItemsChanged().
void Project::emitContentOfItemsChanged()
{
    if (mContentChangePending)
        return;
    mContentChangePending = true;
    // Found by name at run time, so the method must stay invokable and the text must follow if it
    // is renamed.
    QMetaObject::invokeMethod(this, "onContentOfItemsChangedPrivate", Qt::QueuedConnection);
}

void Project::onContentOfItemsChangedPrivate()
{
    // Reset before the emit, so a change that a receiver makes queues a new call instead of
    // getting lost.
    mContentChangePending = false;
    Q_EMIT contentOfItemsChanged();
}

// ---------------------------------------------------------------------------------------------
// Dirty flag, saving, container

void Project::setIsDirty(bool dirty)
{
    // A template is stored in its pack's file, so the pack has to learn of the change, and of its
    // end, too.
    if (mOwningThemePack)
        mOwningThemePack->setIsDirty(dirty);
    Document::setIsDirty(dirty);
}

bool Project::save()
{
    if (mUnknownProduct) {
        qWarning() << "Project::save() - the project has no product; not saved";
        return false;
    }
    // The return value speaks for the stored document alone; a thumbnail that cannot be made does
    // not turn a save into a failure.
    const bool saved = Document::save();
    if (saved && !mOwningThemePack) {
        // Only once the new state is stored: the images it and the kept backups show stay.
        removeUnusedImages();
        // A thumbnail of content the file does not hold would mislead wherever it is shown.
        ensureThumbnail();
    }
    return saved;
}

// Stores the project unasked, and therefore holds back more than save(): templates, unknown
// products and projects with unread content are left to the user. It calls Document::save()
// directly, so unused images stay in the file and no new thumbnail is drawn.
void Project::autoSave()
{
    if (!isDirty() || mOwningThemePack || mUnknownProduct || mKeepUnreadContent)
        return;
    DbFile* file = dbFile();
    // A project that has no file of its own choosing yet, or lives in a temporary one, is not
    // saved automatically.
    if (!file || file->filePath().isEmpty() || file->isTempFile() || DbFile::isTempFilePath(file->filePath()))
        return;
    // The project stays dirty here, so a later call tries again once the file is back.
    if (!QFileInfo::exists(file->filePath())) {
        qWarning() << "Project::autoSave() - file no longer at expected path, skipping";
        return;
    }
    if (!Document::save())
        return;
    // The next save() stores a thumbnail of what is saved then.
    const QString thumbnail = thumbnailImageId();
    // The old picture no longer matches the content just stored, so it is removed and not left to
    // mislead.
    if (!thumbnail.isEmpty())
        file->imageRemove(thumbnail);
}

// Draws the first sheet, encodes it as PNG in memory and stores it in the file. Returns an empty
// string if there is no sheet or file, or if drawing or encoding fails; the thumbnail stored
// before then stays.
QString Project::ensureThumbnail()
{
    DbFile* file = dbFile();
    if (mSheets.isEmpty() || !file)
        return QString();
    const QImage image = mSheets.first()->createThumbnail(QSizeF(kThumbnailSide, kThumbnailSide), PaintContextThumbnail);
    if (image.isNull())
        return QString();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return QString();
    // The stored thumbnail is replaced only once the new one is in, in one transaction.
    return file->setThumbnail(bytes, documentId());
}

// For a template the pack's thumbnail comes first, and the project's own is used only if the pack
// has none.
QString Project::thumbnailImageId() const
{
    if (mOwningThemePack) {
        const QString packThumbnail = mOwningThemePack->thumbnailImageId();
        if (!packThumbnail.isEmpty())
            return packThumbnail;
    }
    return Document::thumbnailImageId();
}

// For a template this is the pack's file, and imageManager() and watcher() forward in the same
// way. Closing, vacuuming or cancelling through such a project therefore acts on what the pack
// uses.
DbFile* Project::dbFile() const
{
    return mOwningThemePack ? mOwningThemePack->dbFile() : Document::dbFile();
}

ImageManager* Project::imageManager() const
{
    return mOwningThemePack ? mOwningThemePack->imageManager() : Document::imageManager();
}

AsyncWatcher* Project::watcher() const
{
    return mOwningThemePack ? mOwningThemePack->watcher() : Document::watcher();
}

QString Project::notOpenableText() const
{
    return tr("The product of this project is not available in this version.");
}

void Project::didLoadFromBackup()
{
    // Shown to the user as restored; saved again only when the user saves.
    mWasRestored = true;
    setIsDirty(true);
}

void Project::cancelBackgroundWork()
{
    // Raised before the wait, so work that compares the epoch sees the new number while this
    // thread is still waiting.
    ++mSliceEpoch;
    if (AsyncWatcher* runners = watcher())
        runners->disconnectRunnerSignals();
    // Comes last, after the runner signals are cut, and blocks the calling thread for up to
    // kCancelWaitMs.
    SingleBackgroundThread::waitForGuard(this, kCancelWaitMs);
}

void Project::closeDatabase(bool vacuum)
{
    DbFile* file = dbFile();
    if (!file)
        return;
    // Done with or without a vacuum, and ahead of it.
    file->closePendingConnections();
    if (vacuum)
        file->vacuum();
}

// Moves the project with its children to another thread. Called from the thread it lives in, it
// moves at once; called from the destination, it asks the owning thread to do so and waits. A call
// from any third thread does nothing, and neither does a null destination or the present thread.
void Project::transportToThread(QThread* dest)
{
    if (!dest || thread() == dest)
        return;
    QThread* current = QThread::currentThread();
    // The blocking call further down would deadlock in the project's own thread; this branch
    // returns before it. The owning thread must be running an event loop, or the waiting caller
    // never continues.
    if (current == thread()) {
        moveToThread(dest);
        // moveToThread() takes the child objects along; the image effects are moved by a call of
        // their own.
        for (ImageItem* item : itemsOfType<ImageItem>())
            item->moveImageEffectsToThread(dest);
        return;
    }
    // Only the owning thread can give the tree away; the caller waits until it has.
    if (dest == current)
        QMetaObject::invokeMethod(this, "transportToThread", Qt::BlockingQueuedConnection, Q_ARG(QThread*, dest));
}

// Fetches the project into the calling thread.
void Project::transportToThread()
{
    transportToThread(QThread::currentThread());
}

void Project::setIsDrawingViewScaling(bool scaling)
{
    if (mIsDrawingViewScaling == scaling)
        return;
    mIsDrawingViewScaling = scaling;
    // After the comparison above the old value is sure to be the opposite. onPropertyDidChange()
    // ignores this key, so scaling the view does not make the project dirty.
    emitFakePropertyChange(this, PropertyKeys::isDrawingViewScaling, !scaling, scaling);
}
