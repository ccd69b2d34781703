/*
 * Maps item class names and chooser entry names to new style objects. A new item gets its style
 * straight from createDefaultStyle(). The chooser instead lists name pairs through
 * availableStylesForItem() and hands the picked name to createItemStyleForName(), so the names
 * built in one must be understood by the other. The caller gets a fresh style that has been
 * through init() and has no parent yet.
 */
#include "model/styles/ItemStyleFactory.h"

#include "model/styles/BackgroundColorItemStyle.h"
#include "model/styles/BorderImageItemStyle.h"
#include "model/styles/DefaultImageItemStyle.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "model/page/Item.h"
#include "model/styles/SpineBackgroundColorStyle.h"
#include "model/styles/SpineTextItemStyle.h"
#include "text/ResourceFactory.h"

#include <QCoreApplication>

namespace {

// A border entry is this prefix plus a group id: group "classic" is offered as "Border@@@classic".
// createItemStyleForName() cuts the id off again at the separator.
const QString kBorderPrefix = QStringLiteral("Border@@@");
const QString kBorderSeparator = QStringLiteral("@@@");

QString chooserName(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

} // namespace

ItemStyle* ItemStyleFactory::createDefaultStyle(Item* item)
{
    if (!item)
        return nullptr;
    // Exact class names: a kind does not inherit the style of its base class.
    const QString name = item->className();
    ItemStyle* style = nullptr;
    if (name == QLatin1String("SpineTextItem"))
        style = new SpineTextItemStyle();
    else if (name == QLatin1String("TextItem") || name == QLatin1String("EmbossingTextItem"))
        style = new DefaultTextItemStyle();
    else if (name == QLatin1String("SpineBackgroundImageItem"))
        style = new SpineBackgroundColorStyle();
    else if (name == QLatin1String("BackgroundImageItem"))
        style = new BackgroundColorItemStyle();
    else if (name == QLatin1String("ImageItem"))
        style = new DefaultImageItemStyle();
    else if (name == QLatin1String("CalendarItem"))
        return nullptr;
    else
        style = new BackgroundColorItemStyle();
    // Runs after the class has been chosen, so the init() of the derived class sets the values.
    style->init();
    return style;
}

QList<ItemStyleFactory::StyleEntry> ItemStyleFactory::availableStylesForItem(const QString& itemClassName)
{
    if (itemClassName == QLatin1String("BackgroundImageItem"))
        return {{QStringLiteral("BackgroundColorItemStyle"),
                 chooserName(QT_TRANSLATE_NOOP("QObject", "Background Style"))}};
    if (itemClassName == QLatin1String("SpineTextItem"))
        return {{QStringLiteral("SpineTextItemStyle"), chooserName(QT_TRANSLATE_NOOP("QObject", "Spine Style"))}};
    if (itemClassName == QLatin1String("ImageItem")) {
        // An image box gets its plain style first, then one entry for each border group.
        QList<StyleEntry> entries{
            {QStringLiteral("DefaultImageItemStyle"), chooserName(QT_TRANSLATE_NOOP("QObject", "Default Style"))}};
        return entries + borderImageStyles();
    }
    if (itemClassName == QLatin1String("TextItem"))
        return {{QStringLiteral("DefaultTextItemStyle"), chooserName(QT_TRANSLATE_NOOP("QObject", "Default Style"))}};
    return {};
}

QList<ItemStyleFactory::StyleEntry> ItemStyleFactory::borderImageStyles()
{
    // Kept between calls. An empty result is not final: the next call asks the resource factory
    // again, so groups that turn up later are still found.
    static QList<StyleEntry> sBorderImageStyles;
    if (sBorderImageStyles.isEmpty()) {
        // Photo-strip frames belong to their own product and are not offered for image boxes.
        for (const ResourceFactory::Group& group : ResourceFactory::instance()->groups(ResourceFactory::TypeBorder)) {
            if (group.id != QLatin1String("photostrip"))
                sBorderImageStyles.append({kBorderPrefix + group.id, group.name});
        }
    }
    return sBorderImageStyles;
}

ItemStyle* ItemStyleFactory::createItemStyleForName(const QString& name)
{
    if (name.startsWith(kBorderPrefix)) {
        // KeepEmptyParts makes the bare prefix "Border@@@" give an empty last part, so constLast()
        // yields an empty group id instead of the word "Border".
        const QString groupId = name.split(kBorderSeparator, Qt::KeepEmptyParts).constLast();
        const ResourceFactory::Group group = ResourceFactory::instance()->group(ResourceFactory::TypeBorder, groupId);
        // The first frame of the group stands for the whole group. A group without definitions, or
        // with a null first one, leaves the id empty.
        const QString borderId = group.definitions.isEmpty() || !group.definitions.constFirst()
                                     ? QString()
                                     : group.definitions.constFirst()->id;
        auto* style = new BorderImageItemStyle();
        style->init(borderId);
        return style;
    }
    if (name.isEmpty())
        return nullptr;
    Storable* made = Storable::construct(name);
    // The name may construct a storable that is no style. The cast then gives null and the object
    // is deleted here, as nobody else holds it.
    auto* style = dynamic_cast<ItemStyle*>(made);
    if (!style) {
        delete made;
        return nullptr;
    }
    // Its init moves it to the main thread.
    style->init();
    return style;
}
