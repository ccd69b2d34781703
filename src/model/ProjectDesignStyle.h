#pragma once

#include "model/DefaultItemStyle.h"

// The design style of a whole project.
class ProjectDesignStyle : public DefaultItemStyle
{
    Q_OBJECT

public:
    explicit ProjectDesignStyle(QObject* parent = nullptr);
    ~ProjectDesignStyle() override;

    // The design style's values are always its own.
    bool getUseOwn(UseOwnPropertyEnum flags) const override { return true; }
};
