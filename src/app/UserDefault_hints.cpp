/*
 * Stores one on/off setting per pair of methods, under a key that the getter and setter must spell
 * alike. Every getter here passes true as the default, so a hint or the news screen appears until
 * false has been written.
 */
#include "app/UserDefault.h"

// ---------------------------------------------------------------------------------------------
// Hints and start

bool UserDefault::showManualModeHint()
{
    return value(QStringLiteral("showManualHint"), true).toBool();
}

void UserDefault::setShowManualModeHint(bool show)
{
    write(QStringLiteral("showManualHint"), show);
}

bool UserDefault::showAddToFavoritesHint()
{
    // The irregular capitals in this key are part of it. Spelling it differently would orphan the
    // stored answer and bring the hint back.
    return value(QStringLiteral("addToFavoriteshint"), true).toBool();
}

void UserDefault::setShowAddToFavoritesHint(bool show)
{
    write(QStringLiteral("addToFavoriteshint"), show);
}

bool UserDefault::showNoLayoutFoundHint()
{
    return value(QStringLiteral("noLayoutFoundhint"), true).toBool();
}

void UserDefault::setNoLayoutFoundHint(bool show)
{
    write(QStringLiteral("noLayoutFoundhint"), show);
}

bool UserDefault::showAutoLayoutHint()
{
    return value(QStringLiteral("autoLayouthint"), true).toBool();
}

void UserDefault::setShowAutoLayoutHint(bool show)
{
    write(QStringLiteral("autoLayouthint"), show);
}

bool UserDefault::showNewsScreenAfterStart()
{
    return value(QStringLiteral("showNewsscreenAfterStart"), true).toBool();
}

void UserDefault::setShowNewsScreenAfterStart(bool show)
{
    write(QStringLiteral("showNewsscreenAfterStart"), show);
}
