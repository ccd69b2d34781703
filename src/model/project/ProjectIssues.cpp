/*
 * Checks a project for problems and builds a list of findings in display order, each with a title
 * and lines that group the affected items by sheet. The constructor does all the work: it enters
 * every known issue without a title, runs validate, and then drops the entries still untitled.
 * validate reports through addIssue, which sets the title on the first report, so a title is what
 * marks an issue as found. The result is a snapshot; later changes to the project need a new
 * object.
 */
#include "model/project/ProjectIssues.h"

#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/page/BackgroundImageItem.h"
#include "model/calendar/Calendar.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/ImageItem.h"
#include "model/page/Item.h"
#include "model/page/Layer.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "model/page/Sheet.h"
#include "model/page/SpineTextItem.h"
#include "model/page/TextItem.h"

#include <QObject>

#include <algorithm>

namespace {

// Display order of the findings.
const ProjectIssues::Issues kDisplayOrder[] = {
    ProjectIssues::CalendarWithoutGrid, ProjectIssues::CalendarFromPastYear, ProjectIssues::NoContent,
    ProjectIssues::InvalidPageCount,    ProjectIssues::EmbossingEmpty,       ProjectIssues::EmbossingInCropOrSpine,
    ProjectIssues::ImageBoxInCropping,  ProjectIssues::EmbossingOverlap,     ProjectIssues::EmptySpineBox,
    ProjectIssues::TextOverflow,        ProjectIssues::EmptyTextBox,         ProjectIssues::LowResolution,
    ProjectIssues::ImageLoadingError,   ProjectIssues::EmptyImageBox,        ProjectIssues::ImageUsedTwice,
    ProjectIssues::EmptySheet,
};

// An issue without a case here gets an empty title, and the constructor would then remove it as
// not found even after it was reported.
QString titleFor(ProjectIssues::Issues issue)
{
    switch (issue) {
    case ProjectIssues::InvalidPageCount:
        return QObject::tr("Invalid page count");
    case ProjectIssues::TextOverflow:
        return QObject::tr("Has text over flow");
    case ProjectIssues::EmbossingInCropOrSpine:
        return QObject::tr("Embossed text may not be placed in the cropping or on the spine.");
    case ProjectIssues::EmbossingEmpty:
        return QObject::tr("Embossed text may not be empty.");
    case ProjectIssues::EmbossingOverlap:
        return QObject::tr("Embossed text may not be placed over another Embossed text.");
    case ProjectIssues::ImageLoadingError:
        return QObject::tr("Has loading Error");
    case ProjectIssues::EmptySpineBox:
        return QObject::tr("Empty spine box recognized.");
    case ProjectIssues::EmptyTextBox:
        return QObject::tr("The project contains empty text boxes.");
    case ProjectIssues::LowResolution:
        return QObject::tr("Has low resolution");
    case ProjectIssues::EmptyImageBox:
        return QObject::tr("Has empty image box");
    case ProjectIssues::NoContent:
        return QObject::tr("Your project doesn't contain any content (neither image nor text boxes).");
    case ProjectIssues::CalendarWithoutGrid:
        return QObject::tr("Your Calendar doesn't have a calendarium!");
    case ProjectIssues::CalendarFromPastYear:
        return QObject::tr("Your project contains a calendarium from a previous year!");
    case ProjectIssues::ImageUsedTwice:
        return QObject::tr("Image is used more than once!");
    case ProjectIssues::EmptySheet:
        return QObject::tr("Sheet is Empty");
    case ProjectIssues::ImageBoxInCropping:
        return QObject::tr("Imagebox should not be placed in the cropping.");
    }
    return QString();
}

// Walks depth first, adding each parent before its children. The starting item itself is not
// added, so a layer passed in contributes only its contents.
void collectItems(Item* item, QList<Item*>& found)
{
    for (Item* child : item->items()) {
        if (!child)
            continue;
        found << child;
        collectItems(child, found);
    }
}

// Sheets of these products are listed by their page number string alone, without the "Page" or
// "Pages" wording; see issueSheetText.
bool isSingleSheetProductType(Product::ProductType type)
{
    switch (type) {
    case Product::Calendar:
    case Product::Canvas:
    case Product::CardFolded:
    case Product::Poster:
    case Product::RealPhotoCalendar:
    case Product::MonthlyPlannerCalendar:
    case Product::DeskCalendar:
    case Product::FamilyPlannerCalendar:
    case Product::AdventCalendar:
    case Product::StyleCalendar:
        return true;
    default:
        return false;
    }
}

} // namespace

ProjectIssues::ProjectIssues(Project* project)
    : mProject(project)
{
    // The entries must exist before validate runs, since addIssue only fills entries it finds and
    // ignores other issues. This also fixes the display order, whatever order the checks report
    // in.
    for (Issues issue : kDisplayOrder) {
        IssueInfo info;
        info.issue = issue;
        mIssues << info;
    }
    validate();
    mIssues.erase(std::remove_if(mIssues.begin(), mIssues.end(),
                                 [](const IssueInfo& info) { return info.title.isEmpty(); }),
                  mIssues.end());
}

// Whether a finding is an error depends on its enum value being below 6, not on its place in
// kDisplayOrder, so renumbering the enum changes the result.
bool ProjectIssues::hasErrors() const
{
    return std::any_of(mIssues.cbegin(), mIssues.cend(),
                       [](const IssueInfo& info) { return !info.title.isEmpty() && info.issue < 6; });
}

// Runs the item checks first, then the checks on sheets, page count, content, overlap and
// calendar. A null project leaves all titles empty, so the constructor ends with an empty list.
void ProjectIssues::validate()
{
    if (!mProject)
        return;
    const QList<Sheet*> sheets = mProject->sheets();
    QList<Item*> items;
    for (Sheet* sheet : sheets) {
        if (!sheet)
            continue;
        for (Layer* layer : sheet->layers()) {
            if (layer)
                collectItems(layer, items);
        }
    }

    bool noContent = true;
    QList<EmbossingTextItem*> embossed;
    for (Item* item : items) {
        auto* image = qobject_cast<ImageItem*>(item);
        auto* text = qobject_cast<TextItem*>(item);
        if (!image && !text)
            continue;
        // One filled plain box settles the question for the whole project, and later items skip
        // the test. The exact class name is compared because a cast would also accept derived
        // classes.
        if (noContent && item->hasContent()) {
            // Only plain boxes count: spine, embossed and sticker boxes are no content.
            const QString name = item->className();
            noContent = name != QLatin1String("TextItem") && name != QLatin1String("ImageItem")
                        && name != QLatin1String("BackgroundImageItem");
        }

        if (image) {
            // At most one of these three is reported per image, the first that applies. An empty
            // background image is normal and is not reported as an empty box, but it still goes
            // through the loading and resolution tests.
            if (!qobject_cast<BackgroundImageItem*>(image) && !image->hasContent())
                addIssue(EmptyImageBox, image, nullptr);
            else if (image->hasLoadingError())
                addIssue(ImageLoadingError, image, nullptr);
            else if (image->hasLowResolution())
                addIssue(LowResolution, image, nullptr);
            // Tested apart from the chain above, so one image can be listed both for low
            // resolution and for lying in the cropping.
            if (image->isOutstanding())
                addIssue(ImageBoxInCropping, image, nullptr);
            if (image->hasContent()) {
                // Only plain image boxes are counted among the items found for this hash. Two
                // ImageItem boxes give 2 and are reported; one ImageItem and one background give 1
                // and are not.
                int plainBoxes = 0;
                for (const ImageItem* other : mProject->imageItemsForHashes({image->imageHash()})) {
                    if (other->className() == QLatin1String("ImageItem"))
                        ++plainBoxes;
                }
                if (plainBoxes >= 2)
                    addIssue(ImageUsedTwice, image, nullptr);
            }
            // The text pointer is null for an image, so the branches below must not be reached.
            continue;
        }

        // Text boxes of this type number are tested for overflow only; an empty one is not
        // reported.
        if (text->typeNumber() == 4) {
            if (text->hasTextOverFlow())
                addIssue(TextOverflow, text, nullptr);
        } else if (auto* embossing = qobject_cast<EmbossingTextItem*>(text)) {
            // Each embossed text gets at most one finding here. Only those that pass all three
            // tests go on to the overlap check, so an empty or misplaced one is not also reported
            // as overlapping.
            if (!embossing->hasContent())
                addIssue(EmbossingEmpty, embossing, nullptr);
            else if (embossing->isOutstanding())
                addIssue(EmbossingInCropOrSpine, embossing, nullptr);
            else if (embossing->hasTextOverFlow())
                addIssue(TextOverflow, embossing, nullptr);
            else
                embossed << embossing;
        } else {
            // Overflow needs content, so an empty box is listed as empty and not as overflowing
            // too.
            if (text->hasTextOverFlow() && text->hasContent())
                addIssue(TextOverflow, text, nullptr);
            if (!text->hasContent()) {
                if (qobject_cast<SpineTextItem*>(text)) {
                    // An empty spine text is accepted on a material cover sheet and reported on
                    // other sheets.
                    if (!qobject_cast<MaterialCoverSheet*>(text->sheet()))
                        addIssue(EmptySpineBox, text, nullptr);
                } else {
                    addIssue(EmptyTextBox, text, nullptr);
                }
            }
        }
    }

    for (Sheet* sheet : sheets) {
        if (!sheet)
            continue;
        // Any item directly in the current layer makes the sheet count as used, even an empty box,
        // which has its own finding. Without such items, or without a current layer, the
        // backgrounds decide.
        const Layer* current = sheet->currentLayer();
        if (current && !current->items().isEmpty())
            continue;
        bool backgroundContent = false;
        for (DataTypes::BackgroundPosition position :
             {DataTypes::LeftPage, DataTypes::RightPage, DataTypes::FullPage}) {
            const BackgroundImageItem* background = sheet->backgroundItem(position);
            // A filled background counts only at a position the sheet really has; one at an
            // unavailable position does not keep the sheet from being reported.
            if (sheet->hasBackground(position) && background && background->hasContent()) {
                backgroundContent = true;
                break;
            }
        }
        if (!backgroundContent)
            addIssue(EmptySheet, nullptr, sheet);
    }

    const Product* product = mProject->product();
    // Products with a fixed sheet count are left out of the page count check.
    if (product && !product->hasFixedSheetCount()
        && !product->isPageCountValidForCart(mProject->pageCount(sheets)))
        addIssue(InvalidPageCount, nullptr, nullptr);

    if (noContent)
        addIssue(NoContent, nullptr, nullptr);

    if (!embossed.isEmpty()) {
        // One overlap is enough: a single item is reported even when several pairs overlap.
        if (EmbossingTextItem* upper = checkEmbossingItemOverlap(embossed))
            addIssue(EmbossingOverlap, upper, nullptr);
    }

    if (product && product->isCalendar()) {
        const QString styleName =
            mProject->attribute(AttributeName::CalendarStyle).value(AttributeValue::kClassNameKey).toString();
        // The start year is looked at only when the style is not CalendarStyleNone, so a calendar
        // gets at most one of these two findings.
        if (styleName == QLatin1String("CalendarStyleNone"))
            addIssue(CalendarWithoutGrid, nullptr, nullptr);
        else if (mProject->calendar() && mProject->calendar()->hasInactiveStartYear())
            addIssue(CalendarFromPastYear, nullptr, nullptr);
    }
}

// Records one report of an issue. The first report sets the title and, for project-wide issues, an
// explaining line; reports that lead to a sheet then add to that sheet's line. Three empty text
// boxes on one sheet and one on another give two lines, holding three and one items.
void ProjectIssues::addIssue(Issues issue, Item* item, Sheet* sheet)
{
    auto info = std::find_if(mIssues.begin(), mIssues.end(),
                             [issue](const IssueInfo& candidate) { return candidate.issue == issue; });
    if (info == mIssues.end())
        return;
    if (info->title.isEmpty()) {
        info->title = titleFor(issue);
        IssueInfo::IssueListItem line;
        switch (issue) {
        case InvalidPageCount:
            // With a page count step of 4 the text ends in "divideable by 4"; without a product it
            // shows 0.
            line.text = QObject::tr("Your product has an invalid pagecount. This is caused by production limitations. "
                           "Please change your pagecount. Valid pagecounts are divideable by %1")
                            .arg(mProject && mProject->product() ? mProject->product()->pageCountStep() : 0);
            line.wordWrap = true;
            info->listItems << line;
            break;
        case CalendarFromPastYear:
            line.text = QObject::tr("The calendarium of your project starts in %1. Please choose the wanted start year "
                           "in the sidebar.")
                            .arg(mProject && mProject->calendar() ? mProject->calendar()->startYear() : 0);
            line.wordWrap = true;
            info->listItems << line;
            break;
        case NoContent:
        case CalendarWithoutGrid:
            line.text = info->title;
            info->listItems << line;
            break;
        default:
            break;
        }
    }

    // An explicit sheet wins over the item's own. Project-wide issues pass neither and stop here
    // with the title and any explaining line already set.
    Sheet* target = sheet ? sheet : (item ? item->sheet() : nullptr);
    if (!target)
        return;
    // A sheet that already has a line gets the item added there. Reports without an item, as for
    // empty sheets, leave the item list alone.
    for (IssueInfo::IssueListItem& line : info->listItems) {
        if (line.sheet == target) {
            if (item)
                line.items << item;
            return;
        }
    }
    IssueInfo::IssueListItem line;
    line.text = issueSheetText(*info, target);
    line.sheet = target;
    if (item)
        line.items << item;
    info->listItems << line;
}

// Sorts the caller's list by descending z value, so in each pair the item at i is not below the
// one at j. The first hit is returned: with A above B above C and only B and C overlapping, the
// pairs A-B and A-C fail and B is the result. Fewer than two items, or no overlap, give null.
EmbossingTextItem* ProjectIssues::checkEmbossingItemOverlap(QList<EmbossingTextItem*>& items) const
{
    std::sort(items.begin(), items.end(), Item::zValueSorterDesc);
    for (int i = 0; i < items.size(); ++i) {
        for (int j = i + 1; j < items.size(); ++j) {
            if (items.at(i)->checkIfOverlapsOther(items.at(j)))
                return items.at(i);
        }
    }
    return nullptr;
}

QString ProjectIssues::issueSheetText(const IssueInfo& info, const Sheet* sheet) const
{
    Q_UNUSED(info)
    QString text = sheet ? sheet->pageNumberString() : QString();
    const Product* product = mProject ? mProject->product() : nullptr;
    // Only double, first and last sheets get a prefix: page string "7" on a first or last sheet
    // becomes "-   Page 7". Other sheet types keep the bare string, as do the products matched by
    // isSingleSheetProductType.
    if (sheet && !(product && isSingleSheetProductType(product->productType()))) {
        if (sheet->type() == Sheet::DoublePage)
            text = QObject::tr("Pages %1").arg(text);
        else if (sheet->type() == Sheet::FirstPage || sheet->type() == Sheet::LastPage)
            text = QObject::tr("Page %1").arg(text);
    }
    return QStringLiteral("-   %1").arg(text);
}
