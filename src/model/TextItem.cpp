/*
 * Sends edits of the text and type number through changeProperty() with a translated description.
 */
#include "model/TextItem.h"

#include "model/PropertyKeys.h"

TextItem::TextItem(QObject* parent)
    : Item(parent)
{
}

TextItem::~TextItem() = default;

void TextItem::setHtmlString(const QString& html)
{
    changeProperty(mHtmlString, html, PropertyKeys::htmlString, tr("Text edited"));
}

void TextItem::setTypeNumber(int number)
{
    changeProperty(mTypeNumber, number, PropertyKeys::typeNumber, tr("type number changed"));
}

// Markup alone counts as content, even when it shows no text.
bool TextItem::hasContent() const
{
    return !mHtmlString.isEmpty();
}
