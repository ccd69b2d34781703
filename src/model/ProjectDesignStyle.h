#pragma once

#include "model/DefaultItemStyle.h"

// The design style of a whole project.
class ProjectDesignStyle : public DefaultItemStyle
{
    Q_OBJECT

public:
    explicit ProjectDesignStyle(QObject* parent = nullptr);
    ~ProjectDesignStyle() override;
};
