#pragma once

#include <QObject>
#include <QString>

class Project;

// The loaded theme packs and their template projects.
class ThemePackManager : public QObject
{
    Q_OBJECT

public:
    static ThemePackManager* instance();

    // The template project with this document id among the loaded packs, or null.
    Project* themePackProject(const QString& id) const;

private:
    ThemePackManager();
    ~ThemePackManager() override;
};
