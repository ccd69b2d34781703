/*
 * Holds the cart's lines in memory and mirrors them in one file of the cart folder. The
 * constructor reads that file through load() and initFromNode(); addProject() and removeItem()
 * change the list, write it back with save() and then send signals, so that listeners find the new
 * state. The plain setters and setItems() change memory only, and their values reach the disk with
 * the next save(). The file's name comes from mLocalId, which therefore decides where every save
 * goes.
 */
#include "order/CartOrder.h"

#include "app/ApplicationDefault.h"
#include "app/ApplicationDirectories.h"
#include "app/Utilities.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/Product.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/BackgroundImageItem.h"
#include "model/page/ImageItem.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/page/TextItem.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "model/themepacks/ThemePack.h"
#include "online/GoogleAnalyticsManager.h"
#include "order/CartItem.h"
#include "order/PdfRenderInfo.h"
#include "widgets/toolkit/MessageBox.h"

#include <QDebug>
#include <QDir>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextCharFormat>

#include <set>

namespace {

// The file holds exactly data and only its owner may read it, as a save would leave it.
bool holdsAlready(const QString& path, const QByteArray& data)
{
    // A missing file fails to open and so counts as different. The size is compared before the
    // content, which spares reading a file of another length, and a file with the right content
    // but any group or other permission is still written again.
    QFile file(path);
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    return file.open(QIODevice::ReadOnly) && file.size() == data.size() && !(file.permissions() & others)
           && file.readAll() == data;
}

} // namespace

// The fresh id names the file of a new cart; load() replaces it with the base name of a cart file
// that it can open.
CartOrder::CartOrder(QObject* parent)
    : QObject(parent)
    , mLocalId(createGuid(true))
{
    load();
    // initFromNode() restores the stored checkout state, but this reset drops it, so each run
    // starts at 0.
    mCheckoutState = 0;
}

CartOrder::~CartOrder()
{
    // Lines taken out by removeItem() have already left the list, so their pending deleteLater()
    // does not meet a second delete here.
    qDeleteAll(mItems);
}

void CartOrder::load()
{
    const QString folder = ApplicationDirectories::cartDirectory();
    const QString extension = ApplicationDefault::cartFileExtension();
    QString cartFile;
    // Only a file can be the cart: a folder of that name would stand in for it and fail every save.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::NoDotAndDotDot | QDir::Files,
                                                             QDir::Name | QDir::IgnoreCase);
    // The first match in name order, ignoring case, is the cart; further cart files are left
    // alone. completeSuffix() starts after the first dot, so with the extension ".x" the name
    // "a.x" matches and "a.b.x" does not.
    for (const QFileInfo& entry : entries) {
        if (QLatin1Char('.') + entry.completeSuffix() == extension) {
            cartFile = entry.filePath();
            break;
        }
    }
    if (cartFile.isEmpty())
        return;
    QFile file(cartFile);
    if (file.open(QIODevice::ReadOnly)) {
        // baseName() ends at the first dot, where completeSuffix() begins, so id and extension
        // join to the same name again and cartSaveFilePath() points back at the file just read.
        mLocalId = QFileInfo(cartFile).baseName();
        initFromData(file.readAll(), SaveModeDocument);
        return;
    }
    // The file and the print files beside it stay: the cart may be readable again after a
    // restore or a repair. The empty cart starts under a new name.
    qWarning().noquote() << "CartOrder: cannot open" << cartFile << file.errorString();
    // An empty result gives no new name, so the message then shows the original path.
    const QString kept = setAsideUnreadableFile(cartFile);
    const QString where = kept.isEmpty() ? cartFile : kept;
    MessageBox::warning(nullptr, tr("Unable to load cart"),
                        tr("Your cart could not be restored. The cart starts empty; the unreadable cart file was "
                           "kept as %1.")
                            .arg(QDir::toNativeSeparators(where)),
                        QMessageBox::Ok, QMessageBox::Ok);
}

// Replaces the list and deletes at once the old lines that the new list lacks: going from A, B to
// B, C deletes A and keeps B. It neither saves nor sends a signal.
void CartOrder::setItems(const QList<CartItem*>& items)
{
    const QList<CartItem*> old = mItems;
    mItems = items;
    for (CartItem* item : old) {
        if (!mItems.contains(item))
            delete item;
    }
}

QString CartOrder::className() const
{
    return QStringLiteral("CartOrder");
}

// Built anew from mLocalId on each call, so after setLocalId() the next save goes to another file
// and the earlier one stays.
QString CartOrder::cartSaveFilePath() const
{
    return ApplicationDirectories::cartDirectory() + QLatin1Char('/') + mLocalId + ApplicationDefault::cartFileExtension();
}

void CartOrder::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    // The children are written in list order, and initFromNode() appends them in document order,
    // so the cart order survives a restart.
    for (const CartItem* item : mItems) {
        QDomElement child = createAndAppendElement(element, QStringLiteral("item"));
        item->saveToNode(child, mode);
    }
    element.setAttribute(QStringLiteral("shopURL"), mShopURL);
    element.setAttribute(QStringLiteral("cartId"), mCartId);
    element.setAttribute(QStringLiteral("checkoutState"), QString::number(mCheckoutState));
    element.setAttribute(QStringLiteral("ordered"), mOrdered ? QStringLiteral("1") : QStringLiteral("0"));
}

void CartOrder::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    Q_UNUSED(mode);
    // Reading replaces the present lines instead of adding to them. An element with another tag
    // name leaves the cart empty, though its attributes are still read below.
    qDeleteAll(mItems);
    mItems.clear();
    if (element.tagName() == className()) {
        for (const QDomElement& child : childElements(element)) {
            if (child.tagName() != QLatin1String("item"))
                continue;
            auto* item = new CartItem;
            // The item knows its cart before it reads its node, and its file names are updated
            // only once the node's values are in.
            item->setCartOrder(this);
            item->initFromNode(child, SaveModeDocument);
            mItems.append(item);
            item->updateFileNames();
        }
    }
    setShopURL(element.attribute(QStringLiteral("shopURL")));
    setCartId(element.attribute(QStringLiteral("cartId")));
    bool ok = false;
    const int state = element.attribute(QStringLiteral("checkoutState"), QStringLiteral("0")).toInt(&ok);
    // A missing attribute reads as 0 by its default, and text that is no number, such as "abc",
    // also falls back to 0.
    setCheckoutState(ok ? state : 0);
    setOrdered(loadBoolFromElement(element, QStringLiteral("ordered")));
}

void CartOrder::save()
{
    QByteArray data;
    saveToData(data, SaveModeDocument);
    // An unchanged cart, as the start's order check saves it, is not written again: the write
    // waits for the disk on the GUI thread.
    if (holdsAlready(cartSaveFilePath(), data))
        return;
    // Written beside the cart file and renamed over it only when complete, so a full disk or a
    // crash leaves the previous cart whole.
    QSaveFile file(cartSaveFilePath());
    bool written = openPrivateSaveFile(file) && file.write(data) == data.size();
    // The chain stops at the first failure, so commit() is reached only after all bytes were
    // accepted and flushed without an error. Without a commit, QSaveFile does not replace the
    // target.
    written = written && file.flush() && file.error() == QFileDevice::NoError && file.commit();
    if (!written) {
        file.cancelWriting();
        qWarning().noquote() << "CartOrder: cannot save" << cartSaveFilePath() << file.errorString();
        MessageBox::warning(nullptr, tr("Unable to save Cart"),
                            tr("The cart could not be saved. Please check available diskspace and Write permissions "
                               "in folder %1")
                                .arg(ApplicationDirectories::cartDirectory()),
                            QMessageBox::Ok, QMessageBox::Ok);
    }
}

bool CartOrder::isOrderable(const CartItem* item)
{
    return item && item->product() && !item->remoteProjectId().isEmpty();
}

// Null or an item that is not in the cart is ignored, so a second call for the same line does
// nothing. Without the save flag the cart file keeps listing the line until the next save().
void CartOrder::removeItem(CartItem* item, bool save)
{
    if (!item || !mItems.removeOne(item))
        return;
    // Saved before the files are deleted: a crash in between leaves unused files behind, not a
    // stored line whose print files are gone.
    if (save)
        this->save();
    // Only files inside the cart folder are the item's own.
    QStringList paths{item->previewImageFileName()};
    paths += item->pdfFiles();
    for (const QString& path : std::as_const(paths)) {
        if (CartItem::isInCartDirectory(path) && QFileInfo(path).isFile())
            QFile::remove(path);
    }
    Q_EMIT quantityChanged();
    Q_EMIT itemCountChanged(int(mItems.size()));
    // Freed only on return to the event loop, because the code that asked for the removal, or a
    // receiver of the two signals, may still hold the pointer.
    item->deleteLater();
}

void CartOrder::removeAllItems()
{
    // Works on a copy, as removeItem() shortens mItems during the loop. Each removal saves and
    // signals by itself, so three lines are written as two, one and none.
    const QList<CartItem*> items = mItems;
    for (CartItem* item : items)
        removeItem(item, true);
}

double CartOrder::itemsTotal(bool force) const
{
    double sum = 0.0;
    for (const CartItem* item : mItems)
        sum += item->subTotal(force).value();
    return sum;
}

// Joins one entry of the statistics list, for instance "textItemsInProject;3".
QString CartOrder::statisticValue(const QString& key, const QString& value) const
{
    return key + QLatin1Char(';') + value;
}

// Builds the new line completely before it joins the cart, so a half-filled item is never saved. A
// null project adds nothing, while a project without a product still becomes a line, which
// isOrderable() then refuses.
void CartOrder::addProject(const PdfRenderInfo& info)
{
    Project* project = info.project;
    if (!project)
        return;
    Product* product = project->product();
    auto* item = new CartItem;
    item->setItemId(info.guid);
    item->setCartOrder(this);
    item->setTitle(project->documentName());
    item->setTitleChanged(false);
    item->setProduct(product);
    // Clamped before the conversion, since a negative count would turn into a huge unsigned
    // number.
    item->setPageCount(quint64(std::max(0, Project::pageCount(project->sheets()))));

    AttributeHash attributes = project->attributeHash();
    // Swaps in the product's value with the given id, but only for a kind that the project already
    // carries. If the product has no such value, the project's own stays. It edits the local copy,
    // so both calls must come before setProductAttributes().
    const auto choose = [&](const char* kind, const QString& id) {
        if (!product || !attributes.contains(kind))
            return;
        for (const AttributeValue& value : product->attributeValues(kind)) {
            if (value.text(AttributeValue::kIdKey) == id) {
                attributes.insert(kind, value);
                return;
            }
        }
    };
    if (info.hasFlag(PdfRenderInfo::GiftBox))
        choose(AttributeName::GiftBox, QStringLiteral("giftbox"));
    if (info.hasFlag(PdfRenderInfo::SharedProject))
        choose(AttributeName::SharedProject, QStringLiteral("sharedProject-true"));
    item->setProductAttributes(attributes);
    // Starts at the product's minimum but never below 1: a minimum of 10 gives 10, while 0 or no
    // product gives 1.
    item->setQuantity(quint64(std::max(1, product ? product->orderQuantity().min : 1)));
    item->setInfoAutoEnhancement(info.hasFlag(PdfRenderInfo::AutoEnhancement));
    item->setInfoAutoBrightness(info.hasFlag(PdfRenderInfo::AutoBrightness));

    QStringList statistics;
    const auto number = [](qsizetype n) { return QString::number(n); };
    statistics.append(statisticValue(QStringLiteral("isFormatChange"), project->isFormatChange() ? QStringLiteral("1") : QStringLiteral("0")));

    const bool enhancement = project->isServerImageEnhancementEnabled();
    int textItems = 0;
    int imagesYes = 0;
    int imagesNo = 0;
    std::set<QString> families;
    const QList<Sheet*> sheets = project->sheets();
    for (Sheet* sheet : sheets) {
        // Material cover sheets count towards neither the text nor the image figures; the
        // embossing boxes of a cover that comes first are counted further down.
        if (qobject_cast<MaterialCoverSheet*>(sheet))
            continue;
        for (TextItem* text : sheet->itemsOfType<TextItem>()) {
            if (qobject_cast<EmbossingTextItem*>(text) || !text->hasContent())
                continue;
            ++textItems;
            if (DefaultTextItemStyle* style = text->textItemStyle()) {
                const QString family = textFontFamily(style->format().property(QTextFormat::FontFamilies));
                if (!family.isEmpty())
                    families.insert(family);
            }
        }
        // With the project's enhancement off, both image counters stay 0, so their sum is not the
        // number of images in that case.
        if (!enhancement)
            continue;
        for (ImageItem* image : sheet->itemsOfType<ImageItem>()) {
            if (!image->hasContent())
                continue;
            if (image->optimizeImageInPdf())
                ++imagesYes;
            else
                ++imagesNo;
        }
    }
    // Ascending, so the entry reads the same every time.
    const QStringList familyList(families.begin(), families.end());
    const QString fontList = familyList.join(QLatin1Char(','));
    // The event is sent only if a font was found, whereas the fontList entry below is added even
    // with an empty value.
    if (!familyList.isEmpty() && GoogleAnalyticsManager::instance())
        GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::Text, QStringLiteral("UseFont"), fontList, -1);

    QStringList imageIds = project->dbFile() ? project->dbFile()->imageIds(DbFile::ImageTypeImage) : QStringList();
    auto* materialCover = sheets.isEmpty() ? nullptr : qobject_cast<MaterialCoverSheet*>(sheets.first());
    if (product && product->productType() == Product::MaterialCoverBook && materialCover) {
        // Leaves the cover's full-page background out of imagesInProject. At most one entry is
        // taken out: 12 ids that include it give 11, and an unlisted hash changes nothing.
        if (BackgroundImageItem* background = materialCover->backgroundItem(DataTypes::FullPage))
            imageIds.removeOne(background->imageHash());
    }

    // Asked of the item, which by now has its product and the chosen attributes.
    const bool noBarcode = item->activeValueforProductAttributeName(AttributeName::Barcode).isNoBarcodeId();
    statistics.append(statisticValue(QStringLiteral("isLogoTessaravondRemoved"), noBarcode ? QStringLiteral("1") : QStringLiteral("0")));
    statistics.append(statisticValue(QStringLiteral("imagesInProject"), number(imageIds.size())));
    statistics.append(statisticValue(QStringLiteral("isServerImageEnhancementEnabled"), enhancement ? QStringLiteral("1") : QStringLiteral("0")));
    statistics.append(statisticValue(QStringLiteral("countImagesWithServerImageEnhancementEnabled_YES"), number(imagesYes)));
    statistics.append(statisticValue(QStringLiteral("countImagesWithServerImageEnhancementEnabled_NO"), number(imagesNo)));
    statistics.append(statisticValue(QStringLiteral("textItemsInProject"), number(textItems)));
    statistics.append(statisticValue(QStringLiteral("fontList"), fontList));
    statistics.append(statisticValue(QStringLiteral("countImagesWithSmartLayout"), number(project->countImagesWithAutoLayout())));
    statistics.append(statisticValue(QStringLiteral("countImagesWithoutSmartLayout"), number(project->countImagesWithoutAutoLayout())));

    QString embossingText;
    int embossingCount = 0;
    if (materialCover) {
        for (EmbossingTextItem* box : materialCover->itemsOfType<EmbossingTextItem>()) {
            // Adds "family:size;" for each box, so two boxes may give "Arial:12;Times:10;". A size
            // that is no whole number becomes 0.
            const AttributeValue font = box->embossingFont();
            embossingText += font.text(AttributeValue::kFontFamilyKey) + QLatin1Char(':')
                + QString::number(font.text(AttributeValue::kPointSizeDisplayKey).toInt()) + QLatin1Char(';');
            ++embossingCount;
        }
        statistics.append(statisticValue(QStringLiteral("embossingTextItemsInProject"), number(embossingCount)));
    }
    item->setStatisticInfo(statistics);
    item->setEmbossingCount(embossingCount);
    item->setEmbossingInfo(embossingText);
    item->setShapeUsed(false);
    item->updateFileNames();
    item->updateInfoValues();
    if (ThemePack* pack = project->usedThemePack())
        item->setInfoUsedThemePack(pack->titleEN());

    // From here the cart owns the item. It is appended before save() so that the file includes it,
    // and it stays in memory even if that save fails.
    mItems.append(item);
    save();
    Q_EMIT itemCountChanged(int(mItems.size()));
}
