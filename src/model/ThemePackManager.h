#pragma once

#include "model/ThemePackCategory.h"

#include <QObject>
#include <QString>

class Project;

// The loaded theme packs and their template projects.
class ThemePackManager : public QObject
{
    Q_OBJECT

public:
    static ThemePackManager* instance();

    // The category new packs take: "holiday".
    static QString defaultCategory();
    // The category of the user's layout pack: "layout", "My Layouts".
    static ThemePackCategory layoutCategory();

    // The template project with this document id among the loaded packs, or null.
    Project* themePackProject(const QString& id) const;

private:
    ThemePackManager();
    ~ThemePackManager() override;
};
