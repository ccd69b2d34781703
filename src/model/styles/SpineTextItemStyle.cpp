/*
 * Sets up a spine text by letting the default text style initialise itself and then overriding its
 * vertical alignment and font size, so the order in init() matters.
 */
#include "model/styles/SpineTextItemStyle.h"

namespace {

constexpr double kSpineFontPointSize = 9.0;

} // namespace

SpineTextItemStyle::SpineTextItemStyle(QObject* parent)
    : DefaultTextItemStyle(parent)
{
}

SpineTextItemStyle::~SpineTextItemStyle() = default;

void SpineTextItemStyle::init()
{
    DefaultTextItemStyle::init();
    setVAlignment(Qt::AlignVCenter);
    QTextCharFormat spineFormat = format();
    spineFormat.setFontPointSize(kSpineFontPointSize);
    setFormat(spineFormat);
}
