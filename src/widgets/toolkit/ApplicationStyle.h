#pragma once

#include <QHash>
#include <QString>

// One application style of the style list; the empty record stands for an unknown id.
struct ApplicationStyle {
    QString name;
    QString title;
    int id = 0;
    bool isDefault = false;
    QString styleSheet;
    QHash<QString, QString> variables;
};
