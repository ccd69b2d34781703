#pragma once

#include "model/ImageEffects/ImageEffectValueSpec.h"

#include <QList>
#include <QString>

// Description of one effect class; an empty class name stands for an unknown class.
struct ImageEffectSpec
{
    QString className;
    QString displayName;
    // In the order the editor shows them and every generic operation walks them.
    QList<ImageEffectValueSpec> values;
};
