#pragma once

#include "model/page/MagneticGridDefinition.h"

#include <QByteArray>
#include <QString>

// A magnetic-grid definition the user saved under a name: the name, the stored form of the
// definition (a streamed attribute map) and the definition itself. A default-made entry has an
// empty name and data and the empty definition.
struct SavedMagneticGridDefinition
{
    QString name;
    QByteArray data;
    MagneticGridDefinition definition;
};
