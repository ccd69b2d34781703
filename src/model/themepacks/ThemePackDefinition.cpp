#include "model/themepacks/ThemePackDefinition.h"

#include "model/themepacks/ThemePack.h"

ThemePackDefinition::ThemePackDefinition(ThemePack* pack)
    : QObject(nullptr)
{
    update(pack);
}

ThemePackDefinition::~ThemePackDefinition() = default;

void ThemePackDefinition::update(ThemePack* pack)
{
    mThemePack = pack;
    mIsMaster = pack && pack->isMasterThemePack();
}

QString ThemePackDefinition::id() const
{
    return mThemePack ? mThemePack->documentId() : QString();
}

bool _themePackDefinitionSorter(const ThemePackDefinition* a, const ThemePackDefinition* b)
{
    if (!a)
        return false;
    if (!b)
        return true;
    return a->isMaster() && !b->isMaster();
}
