/*
 * Brings a project read from an older file up to date and may then save it. Steps in ascending
 * version order, each guarded by a check that also raises the stored version, edit sheets, items,
 * albums, pagination and product in place. Whatever the version, the fonts of the text items are
 * then compared with those FontManager offers. Last comes the decision whether the result may
 * replace the file, which takes a dirty project, a complete reading and a writable file that is
 * not temporary.
 */
#include "model/project/Project.h"

#include "app/Utilities.h"
#include "model/page/BackgroundImageItem.h"
#include "model/styles/BorderImageItemStyle.h"
#include "model/page/CoverSheet.h"
#include "model/persistence/DbFile.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "model/page/ImageItem.h"
#include "model/styles/ItemStyleFactory.h"
#include "model/page/Pagination.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/catalogue/AttributeName.h"
#include "model/page/TextItem.h"
#include "platform/PhotosManager.h"
#include "sources/AlbumLinksList.h"
#include "text/FontManager.h"

#include <QDebug>
#include <QDomElement>
#include <QDomNodeList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Returns the covers in sheet order; the pointers still belong to the project. A sheet must pass
// both the type test and the cast, so callers can use the entries without a null check.
QList<CoverSheet*> coverSheets(const SheetList& sheets)
{
    QList<CoverSheet*> covers;
    for (Sheet* sheet : sheets) {
        if (sheet->type() != Sheet::CoverSheet)
            continue;
        if (auto* cover = qobject_cast<CoverSheet*>(sheet))
            covers.append(cover);
    }
    return covers;
}

// Overwrites only the properties that are set in format, over the whole text. With a format that
// holds just a weight, families, sizes and colours of the single runs stay as they are.
void mergeIntoWholeText(TextItem* item, const QTextCharFormat& format)
{
    QTextDocument document;
    document.setHtml(item->htmlString());
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    cursor.mergeCharFormat(format);
    item->setHtmlString(document.toHtml());
}

const QString kFallbackFamily = QStringLiteral("Arial");

} // namespace

// Answers whether a step is due and, if so, records it as done at once: the version rises to the
// threshold and the project becomes dirty. A project at 2.0.4 gets false up to that threshold and
// true for 2.2.8. Call it once per step and with rising thresholds, since a higher one asked first
// would make the lower steps be skipped.
bool Project::shouldUpgradeToVersion(const Version& threshold)
{
    if (!(mVersion < threshold))
        return false;
    qDebug() << "upgrading project" << documentName() << "to version:" << threshold.toString();
    mVersion = threshold;
    setIsDirty(true);
    return true;
}

// New steps belong after the last one, with a higher version. In most conditions the version check
// stands first, so the version rises even if a later operand, such as a missing pagination, keeps
// the body from running. The element is the saved project node, for values the steps take from the
// raw attributes.
void Project::upgradeToCurrentVersion(const QDomElement& element)
{
    // Stands before the version check in the first two steps, so for a project with an owning
    // theme pack the check is not even called there and the version is not raised. The earliest
    // step that can raise it is then 0.0.24.
    const bool ordinary = !mOwningThemePack;

    if (ordinary && shouldUpgradeToVersion(Version("0.0.11"))) {
        if (!mSheets.isEmpty() && mSheets.first()->type() == Sheet::CoverSheet) {
            if (auto* cover = qobject_cast<CoverSheet*>(mSheets.first()))
                cover->calculateAndSetSpineWidth(-1);
        }
    }

    if (ordinary && shouldUpgradeToVersion(Version("0.0.13"))) {
        // Starts from the keys the document already has and appends one per Album element, so
        // replacing the list below loses none of them.
        QList<AlbumKey> keys = Document::albums();
        const QDomNodeList albums = element.elementsByTagName(QStringLiteral("Album"));
        for (int i = 0; i < albums.count(); ++i) {
            const QDomElement album = albums.item(i).toElement();
            AlbumKey key;
            key.key = album.attribute(QStringLiteral("aid"));
            key.setLastKnownSize(album.attribute(QStringLiteral("size")).toInt());
            key.lastUsedName = album.attribute(QStringLiteral("name"));
            key.type = AlbumDataTypes::Type(album.attribute(QStringLiteral("type")).toInt());
            key.coverLink = QUrl(album.attribute(QStringLiteral("coverPicture")), QUrl::TolerantMode);
            keys.append(key);
        }
        replaceAlbumKeys(keys);
    }

    if (shouldUpgradeToVersion(Version("0.0.24"))) {
        // A missing product gives an empty id that matches none of the three names, which is why
        // mProduct can be used unchecked inside the branch.
        const QString id = mProduct ? mProduct->productId() : QString();
        if (id == QLatin1String("Jumbo_Landscape") || id == QLatin1String("Jumbo_Hochformat")
            || id == QLatin1String("Maxi")) {
            for (CoverSheet* cover : coverSheets(mSheets)) {
                // Size, crop box and spine come before the backgrounds, because the rectangles
                // asked for below should describe the cover with its new measures.
                cover->setSizeWithoutSpine(mProduct->coverSize());
                cover->setCropBoxWithoutSpine(mProduct->coverCropBox());
                cover->calculateAndSetSpineWidth(-1);
                for (DataTypes::BackgroundPosition position :
                     {DataTypes::FullPage, DataTypes::LeftPage, DataTypes::RightPage, DataTypes::Spine}) {
                    if (!cover->hasBackground(position))
                        continue;
                    BackgroundImageItem* background = cover->backgroundItem(position);
                    if (!background)
                        continue;
                    const QRectF rect = cover->backgroundRect(position);
                    background->setPos(rect.topLeft());
                    background->setSize(rect.size());
                    qDebug() << "Project::upgradeToCurrentVersion() - background moved to" << rect << background;
                }
            }
        }
    }

    if (shouldUpgradeToVersion(Version("0.0.25"))) {
        for (CoverSheet* cover : coverSheets(mSheets))
            cover->calculateAndSetSpineWidth(-1);
    }

    // Called with null pointers, paginationRects serves purely as a yes or no question here.
    if (shouldUpgradeToVersion(Version("1.0.10")) && mProduct && mProduct->paginationRects(nullptr, nullptr)
        && mPagination) {
        // Carries the pagination's first page setting over to the sheet at index 1, so at least
        // two sheets are needed. On a FirstPage sheet the right number is hidden, on other types
        // the left one.
        if (!mPagination->firstPageVisible() && mSheets.size() > 1) {
            Sheet* second = mSheets.at(1);
            if (second->type() == Sheet::FirstPage)
                second->setRightPaginationVisible(false);
            else
                second->setLeftPaginationVisible(false);
        }
        // The mirror case for the end: a LastPage sheet loses its left number, another type its
        // right one. One sheet is enough here.
        if (!mPagination->lastPageVisible() && !mSheets.isEmpty()) {
            Sheet* last = mSheets.last();
            if (last->type() == Sheet::LastPage)
                last->setLeftPaginationVisible(false);
            else
                last->setRightPaginationVisible(false);
        }
    }

    if (shouldUpgradeToVersion(Version("1.1.3"))) {
        for (TextItem* item : itemsOfType<TextItem>()) {
            const DefaultTextItemStyle* style = item->textItemStyle();
            if (!item->hasContent() || !style)
                continue;
            // Writes the style's alignment into the paragraphs of the HTML itself. The block
            // format holds nothing but the alignment, so merging it leaves margins and other
            // paragraph settings alone.
            QTextDocument document;
            document.setHtml(item->htmlString());
            QTextCursor cursor(&document);
            cursor.select(QTextCursor::Document);
            QTextBlockFormat block;
            block.setAlignment(style->alignment());
            cursor.mergeBlockFormat(block);
            item->setHtmlString(document.toHtml());
        }
    }

    if (shouldUpgradeToVersion(Version("1.1.3.1")) && mPagination) {
        // Copies the one colour of the pagination format to both sides of each sheet, which hold
        // their own colours.
        const QColor color = mPagination->format().foreground().color();
        for (Sheet* sheet : std::as_const(mSheets)) {
            sheet->setRightPaginationColor(color);
            sheet->setLeftPaginationColor(color);
        }
    }

    if (shouldUpgradeToVersion(Version("1.1.3.4")) && mPagination) {
        const QTextCharFormat format = mPagination->format();
        const QString family = textFontFamily(format.fontFamilies());
        // Switches off a bold or italic the pagination's font family does not have. The two are
        // tested separately, so a family with bold but no italic keeps its bold.
        if (format.fontWeight() == 700 && !FontManager::hasStyle(family, FontManager::Bold))
            mPagination->setBold(false);
        if (format.fontItalic() && !FontManager::hasStyle(family, FontManager::Italic))
            mPagination->setItalic(false);
    }

    if (shouldUpgradeToVersion(Version("1.1.5.4")) && mProduct && mProduct->productType() == Product::Canvas) {
        // Maps ids with the larger number first to the same format with the numbers swapped. A
        // stored Canvas_60x40 thus becomes product Canvas_40x60, with landscape set as its
        // orientation attribute below. An id that is not listed keeps its product.
        static const QHash<QString, QString> kTurned = {
            {QStringLiteral("Canvas_60x40"), QStringLiteral("Canvas_40x60")},
            {QStringLiteral("Canvas_80x40"), QStringLiteral("Canvas_40x80")},
            {QStringLiteral("Canvas_90x60"), QStringLiteral("Canvas_60x90")},
            {QStringLiteral("Canvas_80x60"), QStringLiteral("Canvas_60x80")},
            {QStringLiteral("Canvas_90x40"), QStringLiteral("Canvas_40x90")},
            {QStringLiteral("Canvas_90x80"), QStringLiteral("Canvas_80x90")},
        };
        const QString stored = element.attribute(QStringLiteral("productId"));
        const auto turned = kTurned.constFind(stored);
        if (turned != kTurned.constEnd()) {
            // Without the turned product the project keeps its own rather than losing it.
            if (Product* product = ProductManager::instance()->productForId(*turned))
                mProduct = product;
            else
                qWarning() << "Project::upgradeToCurrentVersion() - no product" << *turned << "for" << stored
                           << "; the product is kept";
        }
        AttributeValue landscape(AttributeName::Orientation);
        mProduct->attributeValueById(AttributeName::Orientation, QStringLiteral("landscape"), &landscape);
        setAttribute(AttributeName::Orientation, landscape);
    }

    if (shouldUpgradeToVersion(Version("2.0.4"))) {
        for (ImageItem* item : itemsOfType<ImageItem>()) {
            // The cast gives null for other kinds of style, so only image boxes with a border
            // whose id starts with grunge get the default style.
            const auto* border = qobject_cast<BorderImageItemStyle*>(item->itemStyle());
            if (border && border->borderId().startsWith(QLatin1String("grunge")))
                item->setItemStyle(ItemStyleFactory::createDefaultStyle(item));
        }
    }

    if (shouldUpgradeToVersion(Version("2.2.8")) && !Document::albums().isEmpty()
        && PhotosManager::instance()->newPhotosApiAvailable()) {
        AlbumLinksList library;
        PhotosManager::instance()->getPhotosAlbumsAndLinks(&library, true);
        const QList<AlbumKey> libraryAlbums = library.getAlbums();
        QList<AlbumKey> keys = Document::albums();
        for (AlbumKey& key : keys) {
            if (key.type != AlbumDataTypes::ApplePhotosOld)
                continue;
            // Old Photos albums are matched to the library by name, as their keys are replaced by
            // the library's. If several library albums share the name, the last one in the list
            // wins; without a match the key keeps its old type.
            const QString name = key.lastUsedName;
            for (const AlbumKey& album : libraryAlbums) {
                if (album.lastUsedName == name) {
                    key.key = album.key;
                    key.type = AlbumDataTypes::ApplePhotos;
                }
            }
        }
        replaceAlbumKeys(keys);
    }

    if (shouldUpgradeToVersion(Version("3.3.0"))) {
        // Replaces each id by its MD5 hash. Hashing a second time would give a different id, so
        // this depends on the version check letting it run once.
        for (ImageItem* item : itemsOfType<ImageItem>())
            item->setImageUniqueId(md5hashForData(item->imageUniqueId().toUtf8()));
    }

    // Not tied to a version, because the available fonts can differ from one computer to the next.
    // It has to precede finishUpgrade, so that its changes are part of what is saved.
    repairTextFonts();
    finishUpgrade();
}

// Works in two passes per text: first a style family that is not available is replaced by the
// fallback in both style and text, then bold or italic is removed where a family lacks it.
void Project::repairTextFonts()
{
    const QList<QString> families = FontManager::fontFamilies();
    for (TextItem* item : itemsOfType<TextItem>()) {
        if (!item->hasContent())
            continue;
        if (DefaultTextItemStyle* style = item->textItemStyle()) {
            QTextCharFormat format = style->format();
            if (!families.contains(textFontFamily(format.fontFamilies()))) {
                format.setFontFamilies(QStringList{kFallbackFamily});
                style->setFormat(format);
                mergeIntoWholeText(item, format);
            }
        }
        // Asked again because the merge above may have rewritten the text.
        if (!item->hasContent())
            continue;

        QTextDocument document;
        document.setHtml(item->htmlString());
        QTextCursor cursor(&document);
        QList<QTextCharFormat> formats;
        // The count includes the final paragraph separator, and charFormat() looks at the
        // character before the cursor. For "ab" the count is 3, so positions 1 and 2 read a and b;
        // an empty document gives 0 and skips the loop.
        const int end = document.characterCount() - 1;
        for (int position = 1; position <= end; ++position) {
            cursor.setPosition(position);
            const QTextCharFormat format = cursor.charFormat();
            if (!formats.contains(format))
                formats.append(format);
        }
        bool dropBold = false;
        bool dropItalic = false;
        for (const QTextCharFormat& format : std::as_const(formats)) {
            const QString family = textFontFamily(format.fontFamilies());
            // Weights above 500, which is QFont::Medium, count as bold, so 600 does too.
            if (format.fontWeight() > 500 && !FontManager::hasStyle(family, FontManager::Bold))
                dropBold = true;
            if (format.fontItalic() && !FontManager::hasStyle(family, FontManager::Italic))
                dropItalic = true;
        }
        if (!dropBold && !dropItalic)
            continue;
        // Only the property to be dropped is set. One run that lacks the face is enough to reset
        // that property in the whole text.
        QTextCharFormat plain;
        if (dropBold)
            plain.setFontWeight(QFont::Normal);
        if (dropItalic)
            plain.setFontItalic(false);
        mergeIntoWholeText(item, plain);
    }
}

void Project::finishUpgrade()
{
    // Neither a version step nor a font repair has changed anything, so the file is left alone.
    if (!isDirty())
        return;
    // A reading that is incomplete, or a backup being tried, must never be written over the file.
    if (!mProduct || mUnknownProduct || mKeepUnreadContent || isReadingBackup()) {
        qWarning() << "Project::finishUpgrade() - the upgraded project is not saved on its own";
        return;
    }
    // The order matters: the null test protects the calls after it, and probeWritable() is reached
    // only for a named, permanent file that is not read-only. On each early return the project
    // stays dirty.
    DbFile* file = dbFile();
    if (!file || file->filePath().isEmpty() || file->isTempFile() || file->isReadOnly()
        || DbFile::isTempFilePath(file->filePath()) || !file->probeWritable())
        return;
    save();
}
