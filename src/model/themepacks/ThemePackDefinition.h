#pragma once

#include <QObject>
#include <QString>

class ThemePack;

// The manager's catalogue entry for one of its theme packs.
class ThemePackDefinition : public QObject
{
    Q_OBJECT

public:
    explicit ThemePackDefinition(ThemePack* pack);
    ~ThemePackDefinition() override;

    void update(ThemePack* pack);

    ThemePack* themePack() const { return mThemePack; }
    bool isMaster() const { return mIsMaster; }
    // The pack's document id; empty without a pack.
    QString id() const;

Q_SIGNALS:
    void definitionChanged();

private:
    ThemePack* mThemePack = nullptr;
    bool mIsMaster = false;
};

// Master pack first; a null entry last.
bool _themePackDefinitionSorter(const ThemePackDefinition* a, const ThemePackDefinition* b);
