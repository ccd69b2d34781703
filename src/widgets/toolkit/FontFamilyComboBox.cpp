#include "widgets/toolkit/FontFamilyComboBox.h"

#include "text/FontManager.h"
#include "widgets/toolkit/FontComboMenuDelegate.h"
#include "widgets/toolkit/GuiBase.h"

#include <QAbstractItemView>
#include <QStandardItemModel>

FontFamilyComboBox::FontFamilyComboBox(QWidget* parent)
    : ComboBox(parent)
{
    setItemDelegate(new FontComboMenuDelegate(this));

    // Reading the catalogue once fills the category lists when start-up has not yet.
    FontManager::fontFamilies();
    const QList<QPair<QString, QStringList>> groups = {
        {tr("Serif"), FontManager::_serifFontFamilies},
        {tr("Sans Serif"), FontManager::_sansSerifFontFamilies},
        {tr("Display"), FontManager::_displayFontFamilies},
        {tr("Handwriting"), FontManager::_handwritingFontFamilies},
        {tr("Monospace"), FontManager::_monospaceFontFamilies},
    };

    auto* model = new QStandardItemModel(0, 1, this);
    for (const auto& group : groups) {
        auto* header = new QStandardItem(group.first.toUpper());
        header->setFlags(header->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
        header->setData(QStringLiteral("parent"), Qt::AccessibleDescriptionRole);
        model->appendRow(header);
        for (const QString& family : group.second) {
            auto* row = new QStandardItem(family);
            row->setData(family, Qt::UserRole);
            row->setData(QStringLiteral("child"), Qt::AccessibleDescriptionRole);
            row->setData(QFont(family), Qt::FontRole);
            model->appendRow(row);
        }
    }
    setModel(model);

    connect(this, QOverload<int>::of(&QComboBox::activated), this, &FontFamilyComboBox::onUserActivated);
    view()->setAutoScroll(false);
    // The popup list was made, and styled, while this box was still a plain ComboBox: style it
    // again, so that the rules for this kind's list apply.
    GuiBase::repolish(view());
}

void FontFamilyComboBox::setFontFamily(const QString& family)
{
    const Qt::MatchFlags exact = Qt::MatchExactly | Qt::MatchCaseSensitive;
    int row = findData(family.trimmed(), Qt::UserRole, exact);
    // A family whose own name ends in a blank is only found as given.
    if (row < 0)
        row = findData(family, Qt::UserRole, exact);
    if (row >= 0)
        setCurrentIndex(row);
}

QString FontFamilyComboBox::fontFamily() const
{
    return currentData(Qt::UserRole).toString();
}

void FontFamilyComboBox::showPopup()
{
    ComboBox::showPopup();
    view()->scrollToTop();
}

void FontFamilyComboBox::onUserActivated()
{
    Q_EMIT fontFamilyChanged(fontFamily());
}
