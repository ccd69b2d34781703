#pragma once

#include <QString>
#include <QUrl>

// A theme-pack category: the name stored in packs, its display title and its image.
struct ThemePackCategory
{
    ThemePackCategory() = default;
    ThemePackCategory(const QString& categoryName, const QString& categoryTitle)
        : name(categoryName)
        , title(categoryTitle)
        , imageUrl(QUrl::fromLocalFile(QStringLiteral(":/themepack_category_images/%1.png").arg(categoryName)))
    {
    }

    QString name;
    QString title;
    QUrl imageUrl;
};
