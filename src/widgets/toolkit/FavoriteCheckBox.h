#pragma once

#include <QCheckBox>

// The favourites toggle, styled by type.
class FavoriteCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    using QCheckBox::QCheckBox;
};
