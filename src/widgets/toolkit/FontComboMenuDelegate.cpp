/*
 * Draws a list whose rows carry a "parent" or "child" marker in their accessible description role.
 * initStyleOption turns the marker into font, background and state, and paint then draws the panel
 * and the text itself from that option. Rows without a marker keep the base class's look.
 */
#include "widgets/toolkit/FontComboMenuDelegate.h"

#include "text/FontManager.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QStyle>

namespace {

QString marker(const QModelIndex& index)
{
    return index.data(Qt::AccessibleDescriptionRole).toString();
}

} // namespace

void FontComboMenuDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QWidget* widget = combo();
    const QStyle* style = widget ? widget->style() : QApplication::style();
    // This primitive draws the row's background and selection but no text, which follows below.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, painter, widget);
    if (item.text.isEmpty())
        return;

    QPalette::ColorGroup group = QPalette::Disabled;
    if (item.state & QStyle::State_Enabled)
        group = (item.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
    QPalette::ColorRole role = (item.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    // Placed after the selection test, so a header keeps this colour even when selected.
    if (marker(index) == QLatin1String("parent"))
        role = QPalette::Light;

    painter->save();
    painter->setPen(item.palette.color(group, role));
    painter->setFont(item.font);
    painter->drawText(item.rect.translated(10, 0), Qt::AlignLeft | Qt::AlignVCenter, item.text);
    painter->restore();
}

QSize FontComboMenuDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = ComboMenuDelegate::sizeHint(option, index);
    // The width does not depend on the family names; the height still comes from the base class,
    // which measures with the box's font and not the row's.
    size.setWidth(350);
    return size;
}

void FontComboMenuDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    ComboMenuDelegate::initStyleOption(option, index);
    const QString kind = marker(index);
    if (kind == QLatin1String("parent")) {
        option->backgroundBrush = option->palette.color(QPalette::Current, QPalette::Dark);
        // The state affects drawing only: a header disabled in the model still cannot be chosen,
        // but paint takes its colours from the active or inactive group and not from the disabled
        // one.
        option->state |= QStyle::State_Enabled;
        QFont font(QStringLiteral("Courier New"));
        font.setPixelSize(15);
        option->font = font;
    } else if (kind == QLatin1String("child")) {
        const QFont boxFont = combo() ? combo()->font() : option->font;
        QFont font = boxFont;
        const QString family = index.data(Qt::UserRole).toString();
        // A child row without a family name stays in the box's font.
        if (!family.isEmpty()) {
            font = QFont(family, boxFont.pointSize());
            // The pixel size replaces the point size given to the constructor just above.
            font.setPixelSize(FontManager::pixelSizeForCombobox(family));
        }
        option->font = font;
    }
    // Taken last, so that the metrics match whichever font was chosen above.
    option->fontMetrics = QFontMetrics(option->font);
}
