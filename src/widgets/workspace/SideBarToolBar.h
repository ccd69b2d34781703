#pragma once

#include "app/DataTypes.h"
#include "widgets/toolkit/StyleAbleWidget.h"

#include <optional>

class QHBoxLayout;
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
    // Made when first asked for, or as the bar is polished while it has a design page.
    TabButton* designButton() const;
    TabButton* button(DataTypes::ActivatedTab tab) const;

Q_SIGNALS:
    void activeButtonChanged(DataTypes::ActivatedTab tab);

public Q_SLOTS:
    void onCheckedButtonChanged();
    void onChangeRequested(DataTypes::ActivatedTab tab);

protected:
    bool event(QEvent* event) override;

private:
    void checkActiveButton();
    void setUpTab(TabButton* tab, const QString& caption, const char* name);
    void makeDesignButton();

    QHBoxLayout* mRow = nullptr;
    TabButton* mImageButton = nullptr;
    TabButton* mDetailButton = nullptr;
    TabButton* mDesignButton = nullptr;
    bool mHasDesign = true;
    // Given before the design tab is made.
    std::optional<QString> mDesignCaption;
    std::optional<QString> mDesignToolTip;
    DataTypes::ActivatedTab mActiveButton = DataTypes::TabImages;
    SideBarToolBarDelegate* mDelegate = nullptr;
};
