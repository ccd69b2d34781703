#include "widgets/workspace/SideBarToolBar.h"

#include "controller/DocumentManager.h"
#include "widgets/workspace/SideBarToolBarDelegate.h"
#include "widgets/workspace/TabButton.h"

#include <QHBoxLayout>

SideBarToolBar::SideBarToolBar(bool hasDesign, QWidget* parent)
    : StyleAbleWidget(parent)
    , mImageButton(new TabButton(this))
    , mDetailButton(new TabButton(this))
    , mDesignButton(new TabButton(this))
{
    setFixedHeight(62);

    const struct {
        TabButton* button;
        const char* caption;
        const char* name;
    } tabs[] = {
        {mImageButton, QT_TR_NOOP("My Photos"), "imageButton"},
        {mDetailButton, QT_TR_NOOP("Details"), "detailButton"},
        {mDesignButton, QT_TR_NOOP("Design"), "designButton"},
    };
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (const auto& tab : tabs) {
        tab.button->setToolBarButtonText(tr(tab.caption));
        tab.button->setObjectName(QString::fromLatin1(tab.name));
        tab.button->setCheckable(true);
        tab.button->setFocusPolicy(Qt::NoFocus);
        row->addWidget(tab.button);
        connect(tab.button, &QAbstractButton::clicked, this, &SideBarToolBar::onCheckedButtonChanged);
    }
    mImageButton->setChecked(true);
    mDesignButton->setVisible(hasDesign);

    if (DocumentManager::isInitialized())
        connect(DocumentManager::instance(), &DocumentManager::onSideBarTabChangeRequested, this,
                &SideBarToolBar::onChangeRequested);
}

TabButton* SideBarToolBar::button(DataTypes::ActivatedTab tab) const
{
    switch (tab) {
    case DataTypes::TabDetails:
        return mDetailButton;
    case DataTypes::TabImages:
        return mImageButton;
    case DataTypes::TabDesign:
        return mDesignButton;
    }
    return nullptr;
}

void SideBarToolBar::setActiveButton(DataTypes::ActivatedTab tab)
{
    onChangeRequested(tab);
}

void SideBarToolBar::onChangeRequested(DataTypes::ActivatedTab tab)
{
    if (tab == mActiveButton || !button(tab))
        return;
    mActiveButton = tab;
    checkActiveButton();
    Q_EMIT activeButtonChanged(tab);
}

void SideBarToolBar::onCheckedButtonChanged()
{
    DataTypes::ActivatedTab tab;
    if (sender() == mDesignButton)
        tab = DataTypes::TabDesign;
    else if (sender() == mImageButton)
        tab = DataTypes::TabImages;
    else if (sender() == mDetailButton)
        tab = DataTypes::TabDetails;
    else
        return;
    if (mDelegate && !mDelegate->toolbarSwitchAllowed(tab)) {
        checkActiveButton();
        return;
    }
    if (tab == mActiveButton) {
        checkActiveButton();
        return;
    }
    mActiveButton = tab;
    checkActiveButton();
    Q_EMIT activeButtonChanged(tab);
}

void SideBarToolBar::checkActiveButton()
{
    for (DataTypes::ActivatedTab tab : {DataTypes::TabDetails, DataTypes::TabImages, DataTypes::TabDesign})
        button(tab)->setChecked(tab == mActiveButton);
}

void SideBarToolBar::setHasDesign(bool hasDesign)
{
    mDesignButton->setVisible(hasDesign);
}

void SideBarToolBar::setImageToolTip(const QString& text)
{
    mImageButton->setToolTip(text);
}

void SideBarToolBar::setDetailToolTip(const QString& text)
{
    mDetailButton->setToolTip(text);
}

void SideBarToolBar::setDesignToolTip(const QString& text)
{
    mDesignButton->setToolTip(text);
}

void SideBarToolBar::setButtonText(const QString& image, const QString& detail, const QString& design)
{
    mImageButton->setToolBarButtonText(image);
    mDetailButton->setToolBarButtonText(detail);
    mDesignButton->setToolBarButtonText(design);
}
