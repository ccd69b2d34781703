#pragma once

#include "app/DataTypes.h"
#include "widgets/toolkit/StyleAbleWidget.h"

class SideBarToolBarDelegate;
class TabButton;

// The bar of three tabs below a side-bar host: My Photos, Details and, when the host has a
// design page, Design. Exactly one tab is checked.
class SideBarToolBar : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit SideBarToolBar(bool hasDesign, QWidget* parent = nullptr);

    DataTypes::ActivatedTab activeButton() const { return mActiveButton; }
    void setActiveButton(DataTypes::ActivatedTab tab);
    void setHasDesign(bool hasDesign);
    void setImageToolTip(const QString& text);
    void setDetailToolTip(const QString& text);
    void setDesignToolTip(const QString& text);
    void setButtonText(const QString& image, const QString& detail, const QString& design);
    // Not owned; null lets every click through.
    void setDelegate(SideBarToolBarDelegate* delegate) { mDelegate = delegate; }

    TabButton* imageButton() const { return mImageButton; }
    TabButton* detailButton() const { return mDetailButton; }
    TabButton* designButton() const { return mDesignButton; }
    TabButton* button(DataTypes::ActivatedTab tab) const;

Q_SIGNALS:
    void activeButtonChanged(DataTypes::ActivatedTab tab);

public Q_SLOTS:
    void onCheckedButtonChanged();
    void onChangeRequested(DataTypes::ActivatedTab tab);

private:
    void checkActiveButton();

    TabButton* mImageButton = nullptr;
    TabButton* mDetailButton = nullptr;
    TabButton* mDesignButton = nullptr;
    DataTypes::ActivatedTab mActiveButton = DataTypes::TabImages;
    SideBarToolBarDelegate* mDelegate = nullptr;
};
