#include "order/CartItem.h"

#include "app/ApplicationDefault.h"
#include "app/ApplicationDirectories.h"
#include "app/UserDefault.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "order/CartItemFile.h"
#include "order/CartItemWidget.h"

#include <QDebug>
#include <QDir>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
const QString kLogoKey = QStringLiteral("isLogoTessaravondRemoved");

QString boolText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

int intAttribute(const QDomElement& element, const QString& name)
{
    bool ok = false;
    const int value = element.attribute(name).toInt(&ok);
    return ok ? value : 0;
}

quint64 unsignedAttribute(const QDomElement& element, const QString& name)
{
    bool ok = false;
    const quint64 value = element.attribute(name).toULongLong(&ok);
    return ok ? value : 0;
}

// One plain file-name component: the id names files in the cart folder and nothing else.
bool isPlainName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QLatin1String("..")) && name != QLatin1String(".");
}

// The last entry that names the suffix; empty without one.
QString lastPdfFileWith(const QStringList& files, const QString& suffix)
{
    QString path;
    for (const QString& entry : files) {
        if (entry.contains(suffix))
            path = entry;
    }
    return path;
}

} // namespace

CartItem::CartItem(QObject* parent)
    : QObject(parent)
{
}

// The files have the item as parent and go with it.
CartItem::~CartItem() = default;

QString CartItem::className() const
{
    return QStringLiteral("CartItem");
}

QString CartItem::productId() const
{
    return mProduct ? mProduct->productId() : mUnknownProductId;
}

bool CartItem::isInCartDirectory(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString folder = QDir::cleanPath(QDir(ApplicationDirectories::cartDirectory()).absolutePath());
    const QString cleaned = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return cleaned.startsWith(folder + QLatin1Char('/')) && cleaned.size() > folder.size() + 1;
}

void CartItem::setTitle(const QString& title)
{
    mTitle = title;
    mTitleChanged = true;
}

void CartItem::setPrice(double price)
{
    mPrice = price;
    mHasPrice = true;
}

void CartItem::setCartFiles(const QList<CartItemFile*>& files)
{
    const QList<CartItemFile*> old = mCartFiles;
    mCartFiles = files;
    for (CartItemFile* file : files)
        file->setParent(this);
    for (CartItemFile* file : old) {
        if (!mCartFiles.contains(file))
            delete file;
    }
}

void CartItem::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    element.setAttribute(QStringLiteral("quantity"), QString::number(mQuantity));
    element.setAttribute(QStringLiteral("itemId"), mItemId);
    element.setAttribute(QStringLiteral("title"), title());
    element.setAttribute(QStringLiteral("remoteProjectId"), mRemoteProjectId);
    element.setAttribute(QStringLiteral("titleChanged"), boolText(mTitleChanged));
    element.setAttribute(QStringLiteral("ordered"), boolText(mOrdered));
    element.setAttribute(QStringLiteral("product"), productId());
    element.setAttribute(QStringLiteral("embossingCount"), QString::number(mEmbossingCount));
    element.setAttribute(QStringLiteral("pageCount"), QString::number(mPageCount));
    element.setAttribute(QStringLiteral("infoPlacedInCartDate"), mInfoPlacedInCartDate.toString(kDateFormat));
    element.setAttribute(QStringLiteral("infoPlacedInCartVersion"), mInfoPlacedInCartVersion.toString());
    element.setAttribute(QStringLiteral("infoPlacedInCartOs"), mInfoPlacedInCartOs);
    element.setAttribute(QStringLiteral("infoFileSizeContentPdf"), QString::number(mInfoFileSizeContentPdf));
    element.setAttribute(QStringLiteral("infoFileSizeCoverPdf"), QString::number(mInfoFileSizeCoverPdf));
    element.setAttribute(QStringLiteral("infoUsedThemePack"), mInfoUsedThemePack);
    element.setAttribute(QStringLiteral("infoAutoEnhancement"), boolText(mInfoAutoEnhancement));
    element.setAttribute(QStringLiteral("infoAutoBrightness"), boolText(mInfoAutoBrightness));
    element.setAttribute(QStringLiteral("embossingInfo"), mEmbossingInfo);
    element.setAttribute(QStringLiteral("shapeUsed"), boolText(mShapeUsed));

    saveStringListToElement(element, mPdfFiles, QStringLiteral("pdfFiles"));
    QDomElement attributes = createAndAppendElement(element, QStringLiteral("productAttributes"));
    // In the product's order of kinds, so the same cart gives the same file in every run.
    QList<const char*> kinds = mProduct ? mProduct->attributeNames() : QList<const char*>();
    for (auto it = mProductAttributes.cbegin(); it != mProductAttributes.cend(); ++it) {
        if (it.key() && !kinds.contains(it.key()))
            kinds.append(it.key());
    }
    for (const char* kind : std::as_const(kinds)) {
        const auto found = mProductAttributes.constFind(kind);
        if (found == mProductAttributes.cend())
            continue;
        QDomElement value = createAndAppendElement(attributes, QString::fromLatin1(kind));
        value.setAttribute(QStringLiteral("id"), found.value().text(AttributeValue::kIdKey));
    }
    QDomElement files = createAndAppendElement(element, QStringLiteral("CartFiles"));
    for (const CartItemFile* file : mCartFiles) {
        QDomElement child = createAndAppendElement(files, QStringLiteral("CartFile"));
        file->saveToNode(child, mode);
    }
    saveStringListToElement(element, mStatisticInfo, QStringLiteral("statisticInfo"));
}

void CartItem::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    setQuantity(quint64(std::max(0, intAttribute(element, QStringLiteral("quantity")))));
    const QString id = element.attribute(QStringLiteral("itemId"));
    if (id.isEmpty() || isPlainName(id)) {
        setItemId(id);
    } else {
        qInfo().noquote() << "CartItem: dropped the item id" << id << "of element" << element.tagName();
        setItemId(QString());
    }
    setPageCount(quint64(std::max(0, intAttribute(element, QStringLiteral("pageCount")))));
    setRemoteProjectId(element.attribute(QStringLiteral("remoteProjectId")));
    mTitle = element.attribute(QStringLiteral("title"));
    setTitleChanged(!element.hasAttribute(QStringLiteral("titleChanged"))
                    || loadBoolFromElement(element, QStringLiteral("titleChanged")));
    QStringList pdfFiles;
    for (const QString& path : loadStringListFromElement(element, QStringLiteral("pdfFiles"), QStringList())) {
        if (isInCartDirectory(path))
            pdfFiles.append(path);
        else
            qInfo().noquote() << "CartItem: dropped the pdfFiles entry" << path << "outside the cart folder";
    }
    setPdfFiles(pdfFiles);
    setEmbossingCount(intAttribute(element, QStringLiteral("embossingCount")));
    const QString productText = element.attribute(QStringLiteral("product"));
    Product* product = ProductManager::instance() ? ProductManager::instance()->productForId(productText) : nullptr;
    setProduct(product);
    mUnknownProductId = product ? QString() : productText;
    if (!product)
        qInfo().noquote() << "CartItem: no Product found for id :" << productText;

    QHash<const char*, AttributeValue> attributes;
    if (product) {
        const QDomElement stored = element.firstChildElement(QStringLiteral("productAttributes"));
        for (const char* kind : product->attributeNames()) {
            const QString storedId = product->currentAttributeId(
                kind, stored.firstChildElement(QString::fromLatin1(kind)).attribute(QStringLiteral("id")));
            AttributeValue value;
            if (!product->attributeValueById(kind, storedId, &value))
                value = product->defaultAttributeValue(kind);
            attributes.insert(kind, value);
        }
    }
    setProductAttributes(attributes);

    qDeleteAll(mCartFiles);
    mCartFiles.clear();
    for (const QDomElement& child : childElements(element.firstChildElement(QStringLiteral("CartFiles")))) {
        auto* file = new CartItemFile(this);
        file->initFromNode(child, mode);
        if (!file->localPath().isEmpty() && !isInCartDirectory(file->localPath())) {
            qInfo().noquote() << "CartItem: dropped the" << child.tagName() << file->localPath()
                              << "outside the cart folder";
            delete file;
            continue;
        }
        mCartFiles.append(file);
    }
    if (mCartOrder)
        updateFileNames();

    QString date = element.attribute(QStringLiteral("infoPlacedInCartDate"));
    if (date.isEmpty())
        date = element.attribute(QStringLiteral("placedInCart"));
    if (date.isEmpty())
        date = QDateTime::currentDateTime().toString(kDateFormat);
    setInfoPlacedInCartDate(QDateTime::fromString(date, Qt::ISODate));
    setInfoPlacedInCartVersion(Version(element.attribute(QStringLiteral("infoPlacedInCartVersion"))));
    setInfoPlacedInCartOs(element.attribute(QStringLiteral("infoPlacedInCartOs")));
    setInfoFileSizeContentPdf(unsignedAttribute(element, QStringLiteral("infoFileSizeContentPdf")));
    setInfoFileSizeCoverPdf(unsignedAttribute(element, QStringLiteral("infoFileSizeCoverPdf")));
    if (!mInfoPlacedInCartVersion.isValid())
        updateInfoValues();
    setInfoUsedThemePack(element.attribute(QStringLiteral("infoUsedThemePack")));
    setInfoAutoEnhancement(loadBoolFromElement(element, QStringLiteral("infoAutoEnhancement")));
    setInfoAutoBrightness(loadBoolFromElement(element, QStringLiteral("infoAutoBrightness")));
    setShapeUsed(loadBoolFromElement(element, QStringLiteral("shapeUsed")));
    setEmbossingInfo(element.attribute(QStringLiteral("embossingInfo")));

    const QDomElement statistics = element.firstChildElement(QStringLiteral("statisticInfo"));
    if (!statistics.isNull()) {
        QStringList entries = mStatisticInfo;
        for (const QDomElement& child : childElements(statistics)) {
            if (child.tagName() == QLatin1String("value")) {
                entries = loadStringListFromElement(element, QStringLiteral("statisticInfo"), QStringList());
                break;
            }
            // The older form: one element per key.
            entries.append(child.tagName() + QLatin1Char(';') + child.text());
        }
        setStatisticInfo(entries);
    }
    bool hasLogoEntry = false;
    for (const QString& entry : std::as_const(mStatisticInfo))
        hasLogoEntry = hasLogoEntry || entry.startsWith(kLogoKey);
    if (!hasLogoEntry) {
        const bool removed = activeValueforProductAttributeName(AttributeName::Barcode).isNoBarcodeId();
        mStatisticInfo.append(kLogoKey + (removed ? QStringLiteral(";1") : QStringLiteral(";0")));
    }
    setOrdered(loadBoolFromElement(element, QStringLiteral("ordered")));
}

void CartItem::renameIfExists(const QString& path)
{
    if (!QFile::exists(path))
        return;
    // Only the file name's extension changes, never a folder that holds ".pdf".
    const QFileInfo info(path);
    QString name = info.fileName();
    name.replace(QLatin1String(".pdf"), ApplicationDefault::localPdfFileExtension());
    QFile::rename(path, info.dir().filePath(name));
}

QString CartItem::previewImageFileName() const
{
    return ApplicationDirectories::cartDirectory() + QLatin1Char('/') + mItemId + ApplicationDefault::ImageFileExtension();
}

void CartItem::updateFileNames()
{
    // Without an id or a product the stored files are kept as they are.
    if (mItemId.isEmpty() || !mProduct)
        return;
    const QString base = ApplicationDirectories::cartDirectory() + QLatin1Char('/') + mItemId;
    const bool makeFiles = mCartFiles.isEmpty();
    mPdfFiles.clear();
    for (const QString& suffix : mProduct->productPdfFileNames()) {
        renameIfExists(base + suffix + QStringLiteral(".pdf"));
        const QString path = base + suffix + ApplicationDefault::localPdfFileExtension();
        mPdfFiles.append(path);
        if (makeFiles) {
            auto* file = new CartItemFile(path, this);
            file->setRemoteProjectId(mRemoteProjectId);
            mCartFiles.append(file);
        }
    }
    const QString thumbnail = base + ApplicationDefault::ImageFileExtension();
    if (makeFiles) {
        auto* file = new CartItemFile(thumbnail, this);
        file->setIsThumbnail(true);
        file->setRemoteProjectId(mRemoteProjectId);
        mCartFiles.append(file);
    }
    mPdfFiles.append(thumbnail);
}

void CartItem::updateInfoValues()
{
    setInfoPlacedInCartDate(QDateTime::currentDateTime());
    setInfoPlacedInCartVersion(Version::applicationVersion());
    setInfoPlacedInCartOs(Version::osVersion());
    setInfoFileSizeContentPdf(quint64(std::max<qint64>(0, pdfInfoContent().size)));
    setInfoFileSizeCoverPdf(quint64(std::max<qint64>(0, pdfInfoCover().size)));
}

FileHashInfo CartItem::pdfInfoContent() const
{
    return pdfInfo(lastPdfFileWith(mPdfFiles, ApplicationDefault::contentSuffix()));
}

FileHashInfo CartItem::pdfInfoCover() const
{
    return pdfInfo(lastPdfFileWith(mPdfFiles, ApplicationDefault::coverSuffix()));
}

FileHashInfo CartItem::pdfInfo(const QString& path) const
{
    FileHashInfo info;
    if (path.isEmpty())
        return info;
    info.filePath = path;
    if (!info.calculateHashAndSize())
        qInfo().noquote() << "CartItem::pdfInfo: pdf file does not exists" << path;
    return info;
}

AttributeValue CartItem::activeValueforProductAttributeName(const char* const& kind) const
{
    const auto stored = mProductAttributes.constFind(kind);
    if (stored != mProductAttributes.cend() && stored.value().count() > 0)
        return stored.value();
    return mProduct ? mProduct->defaultAttributeValue(kind) : AttributeValue();
}

Price CartItem::totalPerQuantity(bool force) const
{
    if (mHasPrice && !force)
        return Price(mPrice);
    if (!mProduct)
        return Price(0.0);
    const int pages = int(mPageCount);
    double sum = mProduct->priceForPageCountAndQuantity(pages, int(mQuantity), false).value();
    for (const char* kind : mProduct->attributeNames()) {
        const AttributeValue value = activeValueforProductAttributeName(kind);
        sum += value.priceAddPerProduct().value();
        const double perPage = value.priceAddPerPage().value();
        if (perPage != 0.0)
            sum += mProduct->calculatePriceAddPerPage(pages, perPage);
    }
    sum += activeValueforProductAttributeName(AttributeName::EmbossingBox).priceAddPerBox().value() * mEmbossingCount;
    return Price(sum);
}

Price CartItem::subTotal(bool force) const
{
    return Price(totalPerQuantity(force).value() * double(mQuantity));
}

QString CartItem::oneAtDescription(bool force) const
{
    return tr("unit price: %1").arg(totalPerQuantity(force).valueForHumans());
}

QString CartItem::titleWithCharsRemoved() const
{
    static const QRegularExpression removed(QStringLiteral("[<>{}.]+"));
    QString text = mTitle;
    return text.replace(removed, QStringLiteral("-"));
}

CartItemWidget* CartItem::widget(bool flag)
{
    return new CartItemWidget(this, flag, nullptr);
}

QVariantMap CartItem::writeJSONData(int family, const QString& name, int pageCount, int quantity,
                                    const QHash<const char*, AttributeValue>& attributes, const QString& coverPaperTag,
                                    int embossingCount, Product* product, bool enhancement)
{
    QVariantMap map;
    if (!product)
        return map;
    map.insert(QStringLiteral("family"), family);
    map.insert(QStringLiteral("name"), name);
    if (product->fixedPageCountForCart() == -1)
        map.insert(QStringLiteral("page_count"), pageCount);
    map.insert(QStringLiteral("quantity"), quantity);

    QVariantMap cart;
    product->addStaticJsonValues(&cart);
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it) {
        const AttributeValue& value = it.value();
        const QString tag = value.text(AttributeValue::kCartTagKey);
        const QString key = value.text(AttributeValue::kCartKeyKey);
        if (tag.isEmpty() || key.isEmpty())
            continue;
        cart.insert(key, tag);
        if (key == QLatin1String("paper") && product->marketingType() == QLatin1String("books"))
            cart.insert(QStringLiteral("startPages"), tag + QLatin1Char('_') + QString::number(product->pageCountMin()));
        if (it.key() == AttributeName::CoverPaper && !coverPaperTag.isEmpty())
            cart.insert(key, coverPaperTag);
    }
    if (embossingCount > 0) {
        const QString key = product->defaultAttributeValue(AttributeName::EmbossingBox).text(AttributeValue::kCartKeyKey);
        cart.insert(key, key + QLatin1Char('_') + QString::number(embossingCount));
    }
    if (product->canApplyAutoEnhancement())
        cart.insert(QStringLiteral("enhancement"),
                    enhancement ? QStringLiteral("enhancement yes") : QStringLiteral("enhancement no"));
    map.insert(QStringLiteral("attributes"), cart);

    double price = product->priceForPageCountAndQuantity(pageCount, quantity, false).value() * product->orderQuantity().min;
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it) {
        const AttributeValue& value = it.value();
        price += value.priceAddPerProduct().value();
        const double perPage = value.priceAddPerPage().value();
        if (perPage != 0.0)
            price += product->calculatePriceAddPerPage(pageCount, perPage);
        if (it.key() == AttributeName::EmbossingBox)
            price += value.priceAddPerBox().value() * embossingCount;
    }
    map.insert(QStringLiteral("folvane_price"), QString::number(price, 'f', 2));
    return map;
}

QVariantMap CartItem::jsonData() const
{
    if (!mProduct) {
        qInfo().noquote() << "CartItem: no Product found for id :" << mUnknownProductId;
        return QVariantMap();
    }
    bool ok = false;
    int family = activeValueforProductAttributeName(AttributeName::Size).text(AttributeValue::kIdKey).toInt(&ok);
    if (!ok)
        family = 0;
    QString coverPaperTag =
        activeValueforProductAttributeName(AttributeName::Coating).text(AttributeValue::kCartTagCoverPaperKey);
    if (coverPaperTag.isEmpty()) {
        coverPaperTag =
            activeValueforProductAttributeName(AttributeName::ContentPaper).text(AttributeValue::kCartTagCoverPaperKey);
        if (!coverPaperTag.isEmpty())
            qDebug().noquote() << "CartItem::jsonData: Using specific cover paper for content paper is defined: "
                                      + coverPaperTag;
    }
    QVariantMap map = writeJSONData(family, titleWithCharsRemoved(), int(mPageCount), int(mQuantity), mProductAttributes,
                                    coverPaperTag, mEmbossingCount, mProduct, mInfoAutoEnhancement);

    QVariantList files;
    for (const CartItemFile* file : mCartFiles) {
        QVariantMap entry;
        QString type = QStringLiteral("content");
        if (file->isThumbnail())
            type = QStringLiteral("thumbnail");
        else if (file->localPath().contains(ApplicationDefault::coverSuffix()))
            type = QStringLiteral("cover");
        entry.insert(QStringLiteral("type"), type);
        entry.insert(QStringLiteral("md5"), file->checksum());
        entry.insert(QStringLiteral("size"), file->fileSize());
        entry.insert(QStringLiteral("name"), QFileInfo(file->localPath()).fileName());
        files.append(entry);
    }

    QVariantList embossing;
    const QStringList parts = mEmbossingInfo.split(QLatin1Char(';'));
    const AttributeValue font = activeValueforProductAttributeName(AttributeName::EmbossingFont);
    const QString colour = activeValueforProductAttributeName(AttributeName::EmbossingColor).text(AttributeValue::kIdKey);
    const QString boxCode =
        activeValueforProductAttributeName(AttributeName::EmbossingBox).text(AttributeValue::kProductCodeKey);
    for (int i = 0; i < mEmbossingCount; ++i) {
        QVariantMap box;
        const QStringList pieces = i < parts.size() ? parts.at(i).split(QLatin1Char(':')) : QStringList();
        if (pieces.size() == 2) {
            box.insert(QStringLiteral("font"), pieces.at(0));
            box.insert(QStringLiteral("size"), pieces.at(1));
        } else {
            box.insert(QStringLiteral("font"), font.text(AttributeValue::kFontFamilyKey));
            box.insert(QStringLiteral("size"), QString::number(font.text(AttributeValue::kPointSizeDisplayKey).toInt()));
        }
        box.insert(QStringLiteral("color"), colour);
        box.insert(QStringLiteral("productCode"), boxCode);
        embossing.append(box);
    }

    QVariantMap productData;
    productData.insert(QStringLiteral("productCode"), mProduct->externProductCode());
    productData.insert(QStringLiteral("productMarketingType"), mProduct->marketingType());
    const int fixed = mProduct->fixedPageCountForCart();
    productData.insert(QStringLiteral("pageCount"), fixed >= 0 ? fixed : int(mPageCount));
    if (!mProduct->productTypeForCart().isEmpty())
        productData.insert(QStringLiteral("productType"), mProduct->productTypeForCart());
    if (mProduct->productType() == Product::Canvas)
        productData.insert(QStringLiteral("frameWidth"), activeValueforProductAttributeName(AttributeName::FrameThickness)
                                                             .text(AttributeValue::kProductCodeKey));
    const AttributeValue orientation = activeValueforProductAttributeName(AttributeName::Orientation);
    if (orientation.count() > 0)
        productData.insert(QStringLiteral("orientation"), orientation.text(AttributeValue::kCartTagKey));
    productData.insert(QStringLiteral("files"), files);
    if (!embossing.isEmpty())
        productData.insert(QStringLiteral("embossing"), embossing);

    QVariantMap client;
    client.insert(QStringLiteral("device"), QStringLiteral("MAC"));
    client.insert(QStringLiteral("version"), Version::applicationVersion().toString());
    client.insert(QStringLiteral("client"), ApplicationDefault::client());
    client.insert(QStringLiteral("platform"), Version::osVersion());
    client.insert(QStringLiteral("themepack"), mInfoUsedThemePack);
    client.insert(QStringLiteral("enhancement"), mInfoAutoEnhancement ? QStringLiteral("true") : QStringLiteral("false"));
    client.insert(QStringLiteral("dpifont"), QString::number(ApplicationDefault::fontDpiPlatform(), 'g', 6));
    client.insert(QStringLiteral("infoPlacedInCartDate"), mInfoPlacedInCartDate);
    client.insert(QStringLiteral("infoOrderDate"), QDateTime::currentDateTime().toString(kDateFormat));
    client.insert(QStringLiteral("prettyProductName"), QSysInfo::prettyProductName());
    client.insert(QStringLiteral("productType"), QSysInfo::productType());
    client.insert(QStringLiteral("productVersion"), QSysInfo::productVersion());
    client.insert(QStringLiteral("currentCpuArchitecture"), QSysInfo::currentCpuArchitecture());
    client.insert(QStringLiteral("sentryUserID"), UserDefault::sentryUserID());

    QVariantMap statistics;
    for (const QString& entry : mStatisticInfo) {
        const QStringList pair = entry.split(QLatin1Char(';'));
        if (pair.size() == 2)
            statistics.insert(pair.at(0), pair.at(1));
    }

    QVariantMap extra;
    extra.insert(QStringLiteral("clientInfo"), client);
    extra.insert(QStringLiteral("statisticInfo"), statistics);
    extra.insert(QStringLiteral("productData"), productData);
    map.insert(QStringLiteral("extra_data"), extra);
    return map;
}
