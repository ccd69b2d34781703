#include "model/DefaultTextItemStyle.h"

#include "app/Utilities.h"

#include <QBrush>
#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace {

// The line height is kept as a proportional height in percent.
double lineHeightOf(const QTextBlockFormat& format)
{
    if (format.lineHeightType() == QTextBlockFormat::ProportionalHeight)
        return format.lineHeight() / 100.0;
    return 1.0;
}

void setLineHeightOn(QTextBlockFormat& format, double lineHeight)
{
    format.setLineHeight(lineHeight * 100.0, QTextBlockFormat::ProportionalHeight);
}

QString numberText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace

DefaultTextItemStyle::DefaultTextItemStyle(QObject* parent)
    : DefaultItemStyle(parent)
{
    setTextDefaults();
}

DefaultTextItemStyle::~DefaultTextItemStyle() = default;

void DefaultTextItemStyle::init()
{
    DefaultItemStyle::init();
    setTextDefaults();
}

void DefaultTextItemStyle::setTextDefaults()
{
    mAlignment = Qt::AlignLeft;
    mVAlignment = Qt::AlignTop;
    mFormat = QTextCharFormat();
    mFormat.setForeground(QBrush(Qt::black, Qt::SolidPattern));
    mFormat.setFontPointSize(12);
    mFormat.setFontFamilies(QStringList{QStringLiteral("Arial")});
    mFormat.setFontWeight(400);
    mFormat.setFontItalic(false);
    mFormat.setUnderlineStyle(QTextCharFormat::NoUnderline);
    mFormat.setFontStrikeOut(false);
    mBlockFormat = QTextBlockFormat();
    setLineHeightOn(mBlockFormat, 1.0);
    mHorizontalMargin = 0.0;
    mVerticalMargin = 0.0;
    mBackgroundImageId.clear();
    mOriginalTextColor = Qt::black;
}

void DefaultTextItemStyle::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    DefaultItemStyle::saveToNode(element, mode);
    element.setAttribute(QStringLiteral("alignment"), mAlignment.toInt());
    element.setAttribute(QStringLiteral("vAlignment"), mVAlignment.toInt());
    element.setAttribute(QStringLiteral("textColor"), mFormat.foreground().color().name(QColor::HexRgb));
    element.setAttribute(QStringLiteral("fontSize"), numberText(mFormat.fontPointSize()));
    element.setAttribute(QStringLiteral("fontFamily"), textFontFamily(mFormat.fontFamilies()));
    element.setAttribute(QStringLiteral("bold"), mFormat.fontWeight());
    element.setAttribute(QStringLiteral("italic"), mFormat.fontItalic() ? 1 : 0);
    element.setAttribute(QStringLiteral("underline"), mFormat.fontUnderline() ? 1 : 0);
    element.setAttribute(QStringLiteral("strikeout"), mFormat.fontStrikeOut() ? 1 : 0);
    element.setAttribute(QStringLiteral("lineHeight"), numberText(lineHeightOf(mBlockFormat)));
    element.setAttribute(QStringLiteral("horizontalMargin"), numberText(mHorizontalMargin));
    element.setAttribute(QStringLiteral("verticalMargin"), numberText(mVerticalMargin));
    element.setAttribute(QStringLiteral("backgroundImageId"), mBackgroundImageId);
    Storable::saveColorToElement(element, mOriginalTextColor, QStringLiteral("originalTextColor"));
}

void DefaultTextItemStyle::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    DefaultItemStyle::initFromNode(element, mode);
    const auto text = [&element](const char* name, const char* absent = "") {
        return element.attribute(QLatin1String(name), QLatin1String(absent));
    };

    mAlignment = Qt::Alignment::fromInt(text("alignment").toInt());
    mVAlignment = Qt::Alignment::fromInt(text("vAlignment").toInt());

    const QColor textColor = QColor::fromString(text("textColor"));
    mFormat.setForeground(QBrush(textColor, Qt::SolidPattern));
    mFormat.setFontPointSize(std::max(1.0, text("fontSize", "12").toDouble()));
    mFormat.setFontFamilies(QStringList{text("fontFamily", "Arial")});
    mFormat.setFontWeight(text("bold").toInt());
    mFormat.setFontItalic(text("italic").toInt() != 0);
    mFormat.setUnderlineStyle(text("underline").toInt() != 0 ? QTextCharFormat::SingleUnderline
                                                             : QTextCharFormat::NoUnderline);
    mFormat.setFontStrikeOut(text("strikeout").toInt() != 0);
    setLineHeightOn(mBlockFormat, text("lineHeight", "1.0").toDouble());
    mHorizontalMargin = text("horizontalMargin", "0").toDouble();
    mVerticalMargin = text("verticalMargin", "0").toDouble();
    mBackgroundImageId = text("backgroundImageId");
    mOriginalTextColor = Storable::loadColorFromElement(element, QStringLiteral("originalTextColor"), textColor);
}

bool DefaultTextItemStyle::operator==(const DefaultTextItemStyle& other) const
{
    return mAlignment == other.mAlignment && mVAlignment == other.mVAlignment
        && mFormat.foreground() == other.mFormat.foreground()
        && mFormat.fontPointSize() == other.mFormat.fontPointSize()
        && textFontFamily(mFormat.fontFamilies()) == textFontFamily(other.mFormat.fontFamilies())
        && mFormat.fontWeight() == other.mFormat.fontWeight()
        && mFormat.fontItalic() == other.mFormat.fontItalic()
        && mFormat.fontUnderline() == other.mFormat.fontUnderline()
        && mFormat.fontStrikeOut() == other.mFormat.fontStrikeOut()
        && lineHeightOf(mBlockFormat) == lineHeightOf(other.mBlockFormat)
        && mHorizontalMargin == other.mHorizontalMargin && mVerticalMargin == other.mVerticalMargin
        && mOriginalTextColor == other.mOriginalTextColor && mBackgroundImageId == other.mBackgroundImageId;
}
