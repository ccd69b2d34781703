/*
 * Turns an XML file into the lists of packs and layouts that the generator draws from. read()
 * parses the whole document, then walks the children of the root and hands them to readPack() and
 * readLayout(), which use the smaller readers for pictures, boxes, colours and fractions. Each
 * reader fills the object it is given, stops at the first problem and returns false with a message
 * that carries the XML line; read() then puts the path in front. Only the form of the values is
 * checked here. Whether a role or a key exists is found out later, when the generator looks it up.
 */
#include "ThemePackDescription.h"

#include <QDomDocument>
#include <QFile>

namespace {

QString located(const QDomElement& element, const QString& text)
{
    return QStringLiteral("line %1: %2").arg(element.lineNumber()).arg(text);
}

// Takes what QColor can read from a string, such as "#ff8800" or "red". A missing attribute reads
// as an empty string and so fails, which makes the attribute required unless the caller tests
// hasAttribute() first. The target is overwritten on failure too.
bool readColor(const QDomElement& element, const QString& attribute, QColor* color, QString* error)
{
    const QString text = element.attribute(attribute);
    *color = QColor(text);
    if (color->isValid())
        return true;
    *error = located(element, QStringLiteral("<%1> has no valid colour in \"%2\": \"%3\"")
                                  .arg(element.tagName(), attribute, text));
    return false;
}

bool readFraction(const QDomElement& element, const QString& attribute, double* value, QString* error)
{
    bool ok = false;
    *value = element.attribute(attribute).toDouble(&ok);
    // A missing attribute or a text that is no number leaves ok false. The test asks for the good
    // range instead of the bad one, so a NaN, which fails every comparison, is refused as well.
    if (ok && *value >= 0.0 && *value <= 1.0)
        return true;
    *error = located(element, QStringLiteral("<%1> needs \"%2\" between 0 and 1").arg(element.tagName(), attribute));
    return false;
}

// readFraction() keeps each value within 0 and 1, so only empty boxes and the far edges are left
// to test. An x of 0.5 with a width of 0.6 ends at 1.1 and is refused, while 0.5 with 0.5 passes.
// The 1e-9 lets through sums that land just above 1 by floating-point rounding.
bool readBox(const QDomElement& element, ThemePackDescription::Box* box, QString* error)
{
    double x = 0, y = 0, width = 0, height = 0;
    if (!readFraction(element, QStringLiteral("x"), &x, error) || !readFraction(element, QStringLiteral("y"), &y, error)
        || !readFraction(element, QStringLiteral("width"), &width, error)
        || !readFraction(element, QStringLiteral("height"), &height, error))
        return false;
    // A box reaching out of its page area would reach out of its sheet.
    if (width <= 0.0 || height <= 0.0 || x + width > 1.0 + 1e-9 || y + height > 1.0 + 1e-9) {
        *error = located(element, QStringLiteral("<%1> leaves its page area").arg(element.tagName()));
        return false;
    }
    box->rect = QRectF(x, y, width, height);
    const QString tag = element.tagName();
    if (tag == QLatin1String("image")) {
        box->kind = ThemePackDescription::Box::Image;
        box->borderId = element.attribute(QStringLiteral("border"));
    } else if (tag == QLatin1String("text")) {
        box->kind = ThemePackDescription::Box::Text;
        box->colorRole = element.attribute(QStringLiteral("color"));
        box->text = element.attribute(QStringLiteral("text"));
    } else {
        // readLayout() lets only image, text and sticker elements get this far, so the remaining
        // tag is a sticker.
        box->kind = ThemePackDescription::Box::Sticker;
        box->stickerRole = element.attribute(QStringLiteral("role"));
    }
    return true;
}

// Serves stickers and backgrounds alike, so shape and pattern are taken as they stand.
// drawSticker() draws a circle for a shape it does not know, and drawBackground() leaves the plain
// colour for an unknown pattern.
bool readPicture(const QDomElement& element, ThemePackDescription::Picture* picture, QString* error)
{
    picture->role = element.attribute(QStringLiteral("role"));
    picture->shape = element.attribute(QStringLiteral("shape"));
    picture->pattern = element.attribute(QStringLiteral("pattern"));
    if (picture->role.isEmpty()) {
        *error = located(element, QStringLiteral("<%1> has no role").arg(element.tagName()));
        return false;
    }
    if (!readColor(element, QStringLiteral("color"), &picture->color, error))
        return false;
    // Without the attribute patternColor stays an invalid QColor, which drawBackground() takes as
    // the sign to derive a darker shade of the main colour.
    if (element.hasAttribute(QStringLiteral("patternColor"))
        && !readColor(element, QStringLiteral("patternColor"), &picture->patternColor, error))
        return false;
    return true;
}

bool readPack(const QDomElement& element, ThemePackDescription::Pack* pack, QString* error)
{
    pack->name = element.attribute(QStringLiteral("name"));
    pack->category = element.attribute(QStringLiteral("category"));
    if (pack->name.isEmpty() || pack->category.isEmpty()) {
        *error = located(element, QStringLiteral("<pack> needs a name and a category"));
        return false;
    }
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("title")) {
            pack->titleEN = child.attribute(QStringLiteral("en"));
            pack->titleDE = child.attribute(QStringLiteral("de"));
            pack->titleFR = child.attribute(QStringLiteral("fr"));
            pack->titleIT = child.attribute(QStringLiteral("it"));
        } else if (tag == QLatin1String("description")) {
            pack->description = child.text().trimmed();
        } else if (tag == QLatin1String("colors")) {
            // The attribute names are the roles themselves: paper="#ffffff" stores white under
            // "paper". New roles therefore need no change here.
            const QDomNamedNodeMap attributes = child.attributes();
            for (int i = 0; i < attributes.count(); ++i) {
                const QString role = attributes.item(i).nodeName();
                QColor color;
                if (!readColor(child, role, &color, error))
                    return false;
                pack->colors.insert(role, color);
            }
        } else if (tag == QLatin1String("sticker") || tag == QLatin1String("background")) {
            ThemePackDescription::Picture picture;
            if (!readPicture(child, &picture, error))
                return false;
            (tag == QLatin1String("sticker") ? pack->stickers : pack->backgrounds).append(picture);
        } else if (tag == QLatin1String("thumbnail")) {
            if (!readColor(child, QStringLiteral("color"), &pack->thumbnailColor, error)
                || !readColor(child, QStringLiteral("accent"), &pack->thumbnailAccent, error))
                return false;
        } else if (tag == QLatin1String("preset")) {
            ThemePackDescription::Preset preset;
            preset.identifier = child.attribute(QStringLiteral("identifier"));
            preset.descriptionEN = child.attribute(QStringLiteral("descriptionEN"));
            preset.descriptionDE = child.attribute(QStringLiteral("descriptionDE"));
            preset.descriptionFR = child.attribute(QStringLiteral("descriptionFR"));
            // A preset lists just the roles it changes; addPresets() leaves the colour of a role
            // that is absent here as the template has it.
            for (QDomElement color = child.firstChildElement(QStringLiteral("color")); !color.isNull();
                 color = color.nextSiblingElement(QStringLiteral("color"))) {
                QColor value;
                if (!readColor(color, QStringLiteral("value"), &value, error))
                    return false;
                preset.colors.insert(color.attribute(QStringLiteral("role")), value);
            }
            pack->presets.append(preset);
        } else {
            *error = located(child, QStringLiteral("unknown element <%1> in <pack>").arg(tag));
            return false;
        }
    }
    return true;
}

bool readLayout(const QDomElement& element, ThemePackDescription::Layout* layout, QString* error)
{
    // Name and line are filled before the first check because entryText() builds the messages
    // further down from them.
    layout->line = element.lineNumber();
    layout->name = element.attribute(QStringLiteral("name"));
    layout->kind = element.attribute(QStringLiteral("kind"));
    layout->style = element.attribute(QStringLiteral("style"));
    layout->colorRole = element.attribute(QStringLiteral("color"));
    layout->backgroundRole = element.attribute(QStringLiteral("background"));
    // Empty parts are dropped, so "a,,b" gives a and b, but spaces are kept, so "a, b" gives a key
    // that starts with a space. An empty list means that the layout serves every key whose
    // products need its kind.
    const QString keys = element.attribute(QStringLiteral("keys"));
    if (!keys.isEmpty())
        layout->keys = keys.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (layout->name.isEmpty() || !ThemePackDescription::kinds().contains(layout->kind)) {
        *error = located(element, QStringLiteral("<layout name=\"%1\"> needs a name and one of the kinds %2")
                                      .arg(layout->name, ThemePackDescription::kinds().join(QLatin1String(", "))));
        return false;
    }
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag != QLatin1String("image") && tag != QLatin1String("text") && tag != QLatin1String("sticker")) {
            *error = located(child, QStringLiteral("unknown element <%1> in %2").arg(tag, layout->entryText()));
            return false;
        }
        ThemePackDescription::Box box;
        if (!readBox(child, &box, error)) {
            *error += QStringLiteral(" in ") + layout->entryText();
            return false;
        }
        layout->boxes.append(box);
    }
    return true;
}

} // namespace

QString ThemePackDescription::Layout::entryText() const
{
    return QStringLiteral("<layout name=\"%1\"> (line %2)").arg(name).arg(line);
}

// A kind added here also needs its case in kindsOfDescription() and createLayoutSheet(). Both end
// in a branch for whatever they do not name, which treats it as a whole sheet.
const QStringList& ThemePackDescription::kinds()
{
    static const QStringList names{QStringLiteral("page"),          QStringLiteral("spread"),
                                   QStringLiteral("cover"),         QStringLiteral("coverhalf"),
                                   QStringLiteral("backcover"),     QStringLiteral("calendarcover"),
                                   QStringLiteral("calendarpage"),  QStringLiteral("full")};
    return names;
}

// Adds to packs and layouts without clearing them, and an entry that failed half way is appended
// too, so the lists are fit for use only after a single call that returned true.
bool ThemePackDescription::read(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    QDomDocument document;
    QString parseError;
    int line = 0;
    int column = 0;
    if (!document.setContent(&file, &parseError, &line, &column)) {
        *error = QStringLiteral("%1:%2:%3: %4").arg(path).arg(line).arg(column).arg(parseError);
        return false;
    }
    const QDomElement root = document.documentElement();
    QString problem;
    bool ok = root.tagName() == QLatin1String("themepacks");
    if (!ok)
        problem = QStringLiteral("the root element is not <themepacks>");
    // ok is part of both loop conditions, so the first failure ends the walk and its message is
    // not overwritten by a later one. Packs and layouts may come in any order, and several layouts
    // elements add up. Elements of other names are passed over at this level, unlike inside a
    // pack.
    for (QDomElement child = root.firstChildElement(); ok && !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("pack")) {
            Pack pack;
            ok = readPack(child, &pack, &problem);
            packs.append(pack);
        } else if (child.tagName() == QLatin1String("layouts")) {
            for (QDomElement entry = child.firstChildElement(QStringLiteral("layout")); ok && !entry.isNull();
                 entry = entry.nextSiblingElement(QStringLiteral("layout"))) {
                Layout layout;
                ok = readLayout(entry, &layout, &problem);
                layouts.append(layout);
            }
        }
    }
    // Tested only while ok still holds, so a wrong root element keeps its own message.
    if (ok && packs.isEmpty()) {
        ok = false;
        problem = QStringLiteral("no <pack>");
    }
    if (!ok)
        *error = path + QStringLiteral(": ") + problem;
    return ok;
}
