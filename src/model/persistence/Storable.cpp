/*
 * Turns model objects into XML and back. saveToData names the document's root after the object's
 * class and lets saveToNode fill it; initFromData parses such text and hands the root to
 * initFromNode; construct builds a new object from an element's name, so the names written and the
 * names listed there must agree. The static helpers store rectangles, points, sizes, colours, maps
 * and string lists as attributes or elements. Damaged or missing values do not stop loading: they
 * read as zero, transparent black or a default.
 */
#include "model/persistence/Storable.h"

#include "app/Utilities.h"

#include "model/page/AcrylSheet.h"
#include "model/styles/BackgroundColorItemStyle.h"
#include "model/page/BackgroundImageItem.h"
#include "model/page/BookEndLeafSheet.h"
#include "model/styles/BorderImageItemStyle.h"
#include "model/calendar/Calendar.h"
#include "model/calendar/CalendarCoverSheet.h"
#include "model/calendar/CalendarHoliday.h"
#include "model/calendar/CalendarHolidaySet.h"
#include "model/calendar/CalendarItem.h"
#include "model/calendar/CalendarPageSheet.h"
#include "model/calendar/CalendarStyleBottomBig.h"
#include "model/calendar/CalendarStyleBottomShort.h"
#include "model/calendar/CalendarStyleDesk.h"
#include "model/calendar/CalendarStyleFamilyPlanner.h"
#include "model/calendar/CalendarStyleLeftList.h"
#include "model/calendar/CalendarStyleMonthlyPlanner.h"
#include "model/calendar/CalendarStyleNone.h"
#include "model/calendar/CalendarStyleRightList.h"
#include "model/page/CanvasSheet.h"
#include "model/page/CoverSheet.h"
#include "model/styles/DefaultImageItemStyle.h"
#include "model/styles/DefaultItemStyle.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "model/page/DoublePageSheet.h"
#include "model/page/EmbossingTextItem.h"
#include "model/ImageEffects/BlueskyEffect.h"
#include "model/ImageEffects/BlurEffect.h"
#include "model/ImageEffects/CharcoilEffect.h"
#include "model/ImageEffects/EdgeEffect.h"
#include "model/ImageEffects/EnhanceEffect.h"
#include "model/ImageEffects/EqualizeEffect.h"
#include "model/ImageEffects/GammaCorrectionEffect.h"
#include "model/ImageEffects/GammaCorrectionRGBEffect.h"
#include "model/ImageEffects/GaussianBlurEffect.h"
#include "model/ImageEffects/GothamEffect.h"
#include "model/ImageEffects/GreyscaleEffect.h"
#include "model/ImageEffects/ImageCorrectionEffect.h"
#include "model/ImageEffects/KelvinEffect.h"
#include "model/ImageEffects/LomoEffect.h"
#include "model/ImageEffects/NashvilleEffect.h"
#include "model/ImageEffects/NegateEffect.h"
#include "model/ImageEffects/RedEyeRemovalEffect.h"
#include "model/ImageEffects/SepiaEffect.h"
#include "model/ImageEffects/SharpenEffect.h"
#include "model/ImageEffects/SunshineEffect.h"
#include "model/ImageEffects/TiltShiftEffect.h"
#include "model/ImageEffects/ToasterEffect.h"
#include "model/page/ImageItem.h"
#include "model/page/ItemGroup.h"
#include "model/page/Layer.h"
#include "model/page/LineItem.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/page/Pagination.h"
#include "model/page/PosterSheet.h"
#include "model/project/ProjectDesignStyle.h"
#include "model/project/ReferenceLine.h"
#include "model/page/Sheet.h"
#include "model/styles/SpineBackgroundColorStyle.h"
#include "model/page/SpineBackgroundImageItem.h"
#include "model/page/SpineTextItem.h"
#include "model/styles/SpineTextItemStyle.h"
#include "model/page/StickerItem.h"
#include "model/page/TextItem.h"
#include "model/themepacks/ThemePackChangeElement.h"
#include "model/themepacks/ThemePackPreset.h"
#include "model/page/WiredDoublePageSheet.h"
#include "model/persistence/XmlDocumentWriter.h"
#include "order/CartItem.h"
#include "order/CartOrder.h"
#include "text/ArrowPath.h"
#include "text/EllipsePath.h"
#include "text/RectPath.h"
#include "text/RoundedRectPath.h"
#include "text/ShapePath.h"
#include "text/SvgShapePath.h"

#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QDebug>
#include <QObject>
#include <QThread>

#include <array>
#include <cmath>

namespace {

constexpr int kRectPrefixLength = 7;  // "QRectF("
constexpr int kPointPrefixLength = 8; // "QPointF("
constexpr int kSizePrefixLength = 7;  // "QSizeF("

// Non-finite numbers are written and read as 0, so that they never reach a saved file.
QString numberText(double value, int precision)
{
    // QString::number writes a point as decimal sign whatever the locale, which matters because
    // commas separate the numbers of a value.
    return QString::number(std::isfinite(value) ? value : 0.0, 'g', precision);
}

// Trimming drops the space that the writers put after each comma. Text such as nan or inf ends as
// 0 even if the parser accepts it.
double numberFromText(QStringView text)
{
    bool ok = false;
    const double value = textToDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// The numbers between a value's prefix and its closing character. The prefix and the closing
// character are not checked; damaged text that is too short gives no numbers, and missing
// numbers read as 0. Read in place: a project has several such values per item.
template <int Count>
std::array<double, Count> numbersFromText(const QString& text, int prefixLength)
{
    std::array<double, Count> numbers{};
    // An absent attribute arrives here as empty text, so it gives zeros too.
    if (text.size() < prefixLength + 1)
        return numbers;
    // "QPointF(1.5, 20)" has 16 characters and a prefix of 8, so 7 are taken from position 8:
    // "1.5, 20", which splits into "1.5" and " 20".
    const QStringView inner = QStringView(text).mid(prefixLength, text.size() - prefixLength - 1);
    int i = 0;
    for (const QStringView part : inner.tokenize(QLatin1Char(','))) {
        // Surplus numbers are ignored, which also keeps the index inside the array.
        if (i == Count)
            break;
        numbers[size_t(i++)] = numberFromText(part);
    }
    return numbers;
}

// XML allows the declaration only at the very start, so callers add it before the root element.
void appendXmlDeclaration(QDomDocument& document)
{
    document.appendChild(document.createProcessingInstruction(QStringLiteral("xml"),
                                                              QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")));
}

} // namespace

Storable::Storable() = default;

Storable::~Storable() = default;

// The name comes from the runtime class, so a base pointer still gives the derived name. A class
// without Q_OBJECT would report its nearest base that has it, and its element would be rebuilt as
// that base. An object that is no QObject yields an empty name.
QString Storable::className() const
{
    if (const QObject* object = asObject(this))
        return QString::fromUtf8(object->metaObject()->className());
    return QString();
}

void Storable::init()
{
}

bool Storable::appendInitFromNodeChild(const QString& tagName, const QDomElement& element, Storable::SaveMode mode)
{
    return false;
}

// The base keeps and deletes nothing: after false the child still belongs to the caller. A null
// child is allowed and logged with an empty name.
bool Storable::appendInitFromNodeStorableChild(Storable* child)
{
    qDebug() << "virtual bool Storable::appendInitFromNodeStorableChild(Storable *)"
             << "unused child node object:" << (child ? child->className() : QString());
    return false;
}

// Replaces the former content of data. The root is a handle on a node inside the document, so what
// saveToNode adds through it is part of what gets written.
void Storable::saveToData(QByteArray& data, Storable::SaveMode mode) const
{
    QDomDocument document(QStringLiteral("Storable"));
    appendXmlDeclaration(document);
    QDomElement root = document.createElement(className());
    document.appendChild(root);
    saveToNode(root, mode);
    data = XmlDocumentWriter::toByteArray(document, 4);
}

// On text that does not parse, the object is left as it was and false is returned. True means no
// more than that the text was parsed: the name of the root is not compared with className, and no
// result of initFromNode is looked at.
bool Storable::initFromData(const QByteArray& data, Storable::SaveMode mode)
{
    // The bytes are UTF-8 whatever the declaration says. The parser resolves no external
    // entities, so a document never pulls in files or addresses.
    const QString text = QString::fromUtf8(data);
    QDomDocument document;
    QString errorMessage;
    int errorLine = 0;
    int errorColumn = 0;
    if (!setXmlContentWithinLimit(document, text, &errorMessage, &errorLine, &errorColumn)) {
        qInfo().noquote() << QStringLiteral("Error when reading document data %1 at line %2 column %3")
                                 .arg(errorMessage, QString::number(errorLine), QString::number(errorColumn));
        return false;
    }
    initFromNode(document.documentElement(), mode);
    return true;
}

void Storable::appendSaveToNode(QDomElement& parent, Storable::SaveMode mode) const
{
    QDomElement element = createAndAppendElement(parent, this);
    saveToNode(element, mode);
}

QDomElement Storable::createAndAppendElement(QDomElement& parent, const Storable* child) const
{
    return createAndAppendElement(parent, child ? child->className() : QString());
}

// The new node is made by the parent's own document, so parent must be a real element and not a
// null one. The returned QDomElement shares the node in the tree: filling it later changes the
// document.
QDomElement Storable::createAndAppendElement(QDomElement& parent, const QString& name) const
{
    QDomElement element = parent.ownerDocument().createElement(name);
    parent.appendChild(element);
    return element;
}

QString Storable::rectFToString(const QRectF& rect)
{
    // Sixteen significant digits err by less than the relative 1e-12 that
    // PropertyObserver::isSameValue tolerates, so the text of a finite rectangle still stands for
    // an equal one.
    return QStringLiteral("QRectF(%1, %2, %3, %4)")
        .arg(numberText(rect.x(), 16), numberText(rect.y(), 16), numberText(rect.width(), 16),
             numberText(rect.height(), 16));
}

QString Storable::pointFToString(const QPointF& point)
{
    // Only six significant digits: 12345.678 is written as 12345.7, so a point read back can count
    // as changed for isSameValue, while writing it once more gives the same text.
    return QStringLiteral("QPointF(%1, %2)").arg(numberText(point.x(), 6), numberText(point.y(), 6));
}

QString Storable::sizeFToString(const QSizeF& size)
{
    // Six significant digits as for points; from a million on, whole units are rounded and written
    // with an exponent, 1234567 as 1.23457e+06.
    return QStringLiteral("QSizeF(%1, %2)").arg(numberText(size.width(), 6), numberText(size.height(), 6));
}

QString Storable::colorToString(const QColor& color)
{
    // Alpha leads and leading zeros are not padded: opaque red is ffff0000, fully transparent blue
    // is just ff. The channels are eight bits wide, so a finer colour loses precision.
    return QString::number(color.rgba(), 16);
}

QRectF Storable::rectFFromString(const QString& text)
{
    const auto n = numbersFromText<4>(text, kRectPrefixLength);
    return QRectF(n.at(0), n.at(1), n.at(2), n.at(3));
}

QPointF Storable::pointFFromString(const QString& text)
{
    const auto n = numbersFromText<2>(text, kPointPrefixLength);
    return QPointF(n.at(0), n.at(1));
}

QSizeF Storable::sizeFFromString(const QString& text)
{
    const auto n = numbersFromText<2>(text, kSizePrefixLength);
    return QSizeF(n.at(0), n.at(1));
}

QColor Storable::colorFromString(const QString& text)
{
    bool ok = false;
    // The text is read as one number, so ff is alpha 0 and blue 255 again, and six digits such as
    // ff0000 give red with alpha 0, not opaque red. Unreadable text gives transparent black, which
    // is a valid QColor, so isValid does not reveal the failure.
    const uint argb = text.toUInt(&ok, 16);
    return QColor::fromRgba(ok ? argb : 0u);
}

void Storable::saveRectFToElement(QDomElement& element, const QRectF& rect, const QString& name)
{
    element.setAttribute(name, rectFToString(rect));
}

void Storable::savePointFToElement(QDomElement& element, const QPointF& point, const QString& name)
{
    element.setAttribute(name, pointFToString(point));
}

void Storable::saveSizeFToElement(QDomElement& element, const QSizeF& size, const QString& name)
{
    element.setAttribute(name, sizeFToString(size));
}

void Storable::saveColorToElement(QDomElement& element, const QColor& color, const QString& name)
{
    element.setAttribute(name, colorToString(color));
}

QRectF Storable::loadRectFFromElement(const QDomElement& element, const QString& name)
{
    return rectFFromString(element.attribute(name));
}

QPointF Storable::loadPointFFromElement(const QDomElement& element, const QString& name)
{
    return pointFFromString(element.attribute(name));
}

QSizeF Storable::loadSizeFFromElement(const QDomElement& element, const QString& name)
{
    return sizeFFromString(element.attribute(name));
}

bool Storable::loadBoolFromElement(const QDomElement& element, const QString& name)
{
    const QString text = element.attribute(name);
    // Everything but a missing or empty text, 0, and false in any letter case is true, so 1 and
    // yes are true, and so is no.
    return !(text.isEmpty() || text == QLatin1String("0") || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

QColor Storable::loadColorFromElement(const QDomElement& element, const QString& name, const QColor& defaultColor)
{
    // The default stands in only for a missing attribute; one that is present but unreadable gives
    // transparent black.
    if (!element.hasAttribute(name))
        return defaultColor;
    return colorFromString(element.attribute(name));
}

void Storable::saveStringListToElement(QDomElement& element, const QList<QString>& list, const QString& name)
{
    // Nothing is written for an empty list, so it comes back as the default list given to
    // loadStringListFromElement.
    if (list.isEmpty())
        return;
    QDomDocument document = element.ownerDocument();
    QDomElement listElement = document.createElement(name);
    element.appendChild(listElement);
    for (const QString& entry : list) {
        QDomElement value = document.createElement(QStringLiteral("value"));
        // As a text node an entry may contain commas, quotes or angle brackets; each entry has its
        // own element, so no separator is needed.
        value.appendChild(document.createTextNode(entry));
        listElement.appendChild(value);
    }
}

QList<QString> Storable::loadStringListFromElement(const QDomElement& element, const QString& name,
                                                   const QStringList& defaultList)
{
    const QDomElement listElement = element.firstChildElement(name);
    // Only the first child element of that name is read. Found but without entries, it gives an
    // empty list, not the default.
    if (listElement.isNull())
        return defaultList;
    QList<QString> list;
    for (QDomNode node = listElement.firstChildElement(); !node.isNull(); node = node.nextSibling())
        list.append(node.isElement() ? node.toElement().text() : QString());
    return list;
}

QDomElement Storable::createElementFromMap(const QVariantMap& map, const QString& name)
{
    // The element must stay usable after this returns, so its document is kept for the thread
    // instead of being destroyed under it.
    static thread_local QDomDocument sDocument;
    QDomElement element = sDocument.createElement(name.isEmpty() ? QStringLiteral("root") : name);
    // Values are stored as text; a value QVariant cannot turn into text, such as a nested map,
    // becomes an empty attribute.
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        element.setAttribute(it.key(), it.value().toString());
    return element;
}

// Counterpart of createElementFromMap, though types are not restored: an int 5 stored as an
// attribute comes back as the string 5. Child elements and the tag name are left out.
QVariantMap Storable::createMapFromElement(const QDomElement& element)
{
    QVariantMap map;
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        map.insert(attribute.name(), QVariant(attribute.value()));
    }
    return map;
}

// The list is taken beforehand, so a caller may remove or move children while going through it;
// its entries are still handles on the nodes of the tree, not copies. Text and comments are
// skipped.
QList<QDomElement> Storable::childElements(const QDomElement& element)
{
    QList<QDomElement> children;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        children.append(child);
    return children;
}

QDomElement Storable::createRootCopyElement(QDomDocument& document)
{
    appendXmlDeclaration(document);
    QDomElement root = document.createElement(QStringLiteral("root"));
    document.appendChild(root);
    return root;
}

QObject* Storable::asObject(Storable* storable)
{
    // The cast looks at the complete object, so it finds a QObject base beside Storable, where
    // static_cast could not. Null, or a class without a QObject base, gives null, so callers test
    // the result.
    return dynamic_cast<QObject*>(storable);
}

const QObject* Storable::asObject(const Storable* storable)
{
    return dynamic_cast<const QObject*>(storable);
}

void Storable::moveToMainThread(Storable* storable)
{
    QObject* object = asObject(storable);
    QCoreApplication* application = QCoreApplication::instance();
    // Qt moves an object only from the thread it lives in and only while it has no parent, so this
    // belongs right after building an object on a worker thread, before it joins a tree. Its
    // children move with it.
    if (object && application && object->thread() != application->thread())
        object->moveToThread(application->thread());
}

// Copies the stored state into an existing object, which keeps its own address. Neither pointer
// may be null, and the classes are not compared, so both should be of the same kind. What
// saveToNode leaves out in copy mode is not carried over.
void Storable::copyThroughXml(const Storable* source, Storable* target)
{
    QDomDocument document(QStringLiteral("copy"));
    QDomElement root = document.createElement(QStringLiteral("root"));
    QDomElement element = source->createAndAppendElement(root, source);
    source->saveToNode(element, Storable::SaveModeCopy);
    target->initFromNode(element, Storable::SaveModeCopy);
}

// The new object has no stored data yet and belongs to the caller. Whole names are compared with
// regard to case, so the order of the tests does not matter and ShapePath does not catch
// SvgShapePath. A new storable class needs an entry here, or its elements cannot be rebuilt.
Storable* Storable::construct(const QString& className)
{
    // A closed list: an element name read from a file never builds anything else.
    if (className == QLatin1String("Sheet"))
        return new Sheet();
    if (className == QLatin1String("CoverSheet"))
        return new CoverSheet();
    if (className == QLatin1String("MaterialCoverSheet"))
        return new MaterialCoverSheet();
    if (className == QLatin1String("BookEndLeafSheet"))
        return new BookEndLeafSheet();
    if (className == QLatin1String("DoublePageSheet"))
        return new DoublePageSheet();
    if (className == QLatin1String("WiredDoublePageSheet"))
        return new WiredDoublePageSheet();
    if (className == QLatin1String("CalendarCoverSheet"))
        return new CalendarCoverSheet();
    if (className == QLatin1String("CalendarPageSheet"))
        return new CalendarPageSheet();
    if (className == QLatin1String("CanvasSheet"))
        return new CanvasSheet();
    if (className == QLatin1String("PosterSheet"))
        return new PosterSheet();
    if (className == QLatin1String("AcrylSheet"))
        return new AcrylSheet();
    if (className == QLatin1String("Layer"))
        return new Layer();
    if (className == QLatin1String("ImageItem"))
        return new ImageItem();
    if (className == QLatin1String("TextItem"))
        return new TextItem();
    if (className == QLatin1String("LineItem"))
        return new LineItem();
    if (className == QLatin1String("ItemGroup"))
        return new ItemGroup();
    if (className == QLatin1String("BackgroundImageItem"))
        return new BackgroundImageItem();
    if (className == QLatin1String("SpineTextItem"))
        return new SpineTextItem();
    if (className == QLatin1String("EmbossingTextItem"))
        return new EmbossingTextItem();
    if (className == QLatin1String("SpineBackgroundImageItem"))
        return new SpineBackgroundImageItem();
    if (className == QLatin1String("StickerItem"))
        return new StickerItem();
    if (className == QLatin1String("CalendarItem"))
        return new CalendarItem();
    // The one name here that maps to a class of another name, so loading such an element and
    // asking className does not give the element's name back.
    if (className == QLatin1String("PolaroidImageItemStyle"))
        return new DefaultImageItemStyle();
    if (className == QLatin1String("BackgroundColorItemStyle"))
        return new BackgroundColorItemStyle();
    if (className == QLatin1String("DefaultItemStyle"))
        return new DefaultItemStyle();
    if (className == QLatin1String("SpineTextItemStyle"))
        return new SpineTextItemStyle();
    if (className == QLatin1String("DefaultTextItemStyle"))
        return new DefaultTextItemStyle();
    if (className == QLatin1String("DefaultImageItemStyle"))
        return new DefaultImageItemStyle();
    if (className == QLatin1String("SpineBackgroundColorStyle"))
        return new SpineBackgroundColorStyle();
    if (className == QLatin1String("BorderImageItemStyle"))
        return new BorderImageItemStyle();
    if (className == QLatin1String("CalendarStyleNone"))
        return new CalendarStyleNone();
    if (className == QLatin1String("CalendarStyleBottomShort"))
        return new CalendarStyleBottomShort();
    if (className == QLatin1String("CalendarStyleMonthlyPlanner"))
        return new CalendarStyleMonthlyPlanner();
    if (className == QLatin1String("CalendarStyleBottomBig"))
        return new CalendarStyleBottomBig();
    if (className == QLatin1String("CalendarStyleRightList"))
        return new CalendarStyleRightList();
    if (className == QLatin1String("CalendarStyleLeftList"))
        return new CalendarStyleLeftList();
    if (className == QLatin1String("CalendarStyleFamilyPlanner"))
        return new CalendarStyleFamilyPlanner();
    if (className == QLatin1String("ProjectDesignStyle"))
        return new ProjectDesignStyle();
    if (className == QLatin1String("ShapePath"))
        return new ShapePath();
    if (className == QLatin1String("ArrowPath"))
        return new ArrowPath();
    if (className == QLatin1String("RoundedRectPath"))
        return new RoundedRectPath();
    if (className == QLatin1String("EllipsePath"))
        return new EllipsePath();
    if (className == QLatin1String("RectPath"))
        return new RectPath();
    if (className == QLatin1String("SvgShapePath"))
        return new SvgShapePath();
    if (className == QLatin1String("BlurEffect"))
        return new BlurEffect();
    if (className == QLatin1String("SharpenEffect"))
        return new SharpenEffect();
    if (className == QLatin1String("EnhanceEffect"))
        return new EnhanceEffect();
    if (className == QLatin1String("EdgeEffect"))
        return new EdgeEffect();
    if (className == QLatin1String("EqualizeEffect"))
        return new EqualizeEffect();
    // The spelling is that of the class itself; a corrected literal here would no longer match the
    // names className writes.
    if (className == QLatin1String("CharcoilEffect"))
        return new CharcoilEffect();
    if (className == QLatin1String("GaussianBlurEffect"))
        return new GaussianBlurEffect();
    if (className == QLatin1String("GammaCorrectionRGBEffect"))
        return new GammaCorrectionRGBEffect();
    if (className == QLatin1String("GammaCorrectionEffect"))
        return new GammaCorrectionEffect();
    if (className == QLatin1String("NegateEffect"))
        return new NegateEffect();
    if (className == QLatin1String("SepiaEffect"))
        return new SepiaEffect();
    if (className == QLatin1String("ToasterEffect"))
        return new ToasterEffect();
    if (className == QLatin1String("GothamEffect"))
        return new GothamEffect();
    if (className == QLatin1String("NashvilleEffect"))
        return new NashvilleEffect();
    if (className == QLatin1String("LomoEffect"))
        return new LomoEffect();
    if (className == QLatin1String("KelvinEffect"))
        return new KelvinEffect();
    if (className == QLatin1String("TiltShiftEffect"))
        return new TiltShiftEffect();
    if (className == QLatin1String("GreyscaleEffect"))
        return new GreyscaleEffect();
    if (className == QLatin1String("ImageCorrectionEffect"))
        return new ImageCorrectionEffect();
    if (className == QLatin1String("BlueskyEffect"))
        return new BlueskyEffect();
    if (className == QLatin1String("SunshineEffect"))
        return new SunshineEffect();
    if (className == QLatin1String("RedEyeRemovalEffect"))
        return new RedEyeRemovalEffect();
    if (className == QLatin1String("CartItem"))
        return new CartItem();
    if (className == QLatin1String("CartOrder")) {
        // Building the cart reads the user's cart file and may empty the cart folder: a project
        // or theme-pack file naming the class must never reach it. Only the cart manager makes one.
        qWarning() << "Storable::construct: CartOrder is not built from documents";
        // Null here looks to the caller just like an unknown name.
        return nullptr;
    }
    if (className == QLatin1String("Calendar"))
        return new Calendar();
    if (className == QLatin1String("Pagination"))
        return new Pagination();
    if (className == QLatin1String("ReferenceLine"))
        return new ReferenceLine();
    if (className == QLatin1String("ThemePackPreset"))
        return new ThemePackPreset();
    if (className == QLatin1String("ThemePackChangeElement"))
        return new ThemePackChangeElement();
    if (className == QLatin1String("CalendarHoliday"))
        return new CalendarHoliday();
    if (className == QLatin1String("CalendarHolidaySet"))
        return new CalendarHolidaySet();
    if (className == QLatin1String("CalendarStyleDesk"))
        return new CalendarStyleDesk();

    // An empty name ends here too. Element names come from files, so null is an ordinary result
    // and callers have to test for it before use.
    qDebug() << "Unknown Model class:" << className;
    return nullptr;
}
