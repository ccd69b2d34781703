/*
 * Keeps one active tab in mActiveButton and makes the check marks of the buttons follow it. Clicks
 * come in through onCheckedButtonChanged, where the delegate may refuse them; requests from code
 * or from DocumentManager come in through onChangeRequested, which does not ask the delegate. Both
 * set mActiveButton first, then the check marks, and emit activeButtonChanged last, so listeners
 * find the bar already consistent. The design tab is made late, and texts set before then are
 * stored for it.
 */
#include "widgets/workspace/SideBarToolBar.h"

#include "controller/DocumentManager.h"
#include "widgets/workspace/SideBarToolBarDelegate.h"
#include "widgets/workspace/TabButton.h"

#include <QHBoxLayout>

namespace {

// Only marked for translation here; makeDesignButton passes it to tr when the tab is made.
const char* const kDesignCaption = QT_TRANSLATE_NOOP("SideBarToolBar", "Design");

} // namespace

SideBarToolBar::SideBarToolBar(bool hasDesign, QWidget* parent)
    : StyleAbleWidget(parent)
    , mImageButton(new TabButton(this))
    , mDetailButton(new TabButton(this))
    , mHasDesign(hasDesign)
{
    setFixedHeight(62);

    // setUpTab adds each tab to mRow, so the layout has to exist before the first call.
    mRow = new QHBoxLayout(this);
    mRow->setContentsMargins(0, 0, 0, 0);
    mRow->setSpacing(0);
    setUpTab(mImageButton, tr("My Photos"), "imageButton");
    setUpTab(mDetailButton, tr("Details"), "detailButton");
    // Matches the initial mActiveButton; setChecked does not emit clicked, so nothing is
    // announced.
    mImageButton->setChecked(true);

    if (DocumentManager::isInitialized())
        connect(DocumentManager::instance(), &DocumentManager::onSideBarTabChangeRequested, this,
                &SideBarToolBar::onChangeRequested);
}

void SideBarToolBar::setUpTab(TabButton* tab, const QString& caption, const char* name)
{
    tab->setToolBarButtonText(caption);
    tab->setObjectName(QString::fromLatin1(name));
    tab->setCheckable(true);
    tab->setFocusPolicy(Qt::NoFocus);
    mRow->addWidget(tab);
    // Connected to clicked rather than toggled, so the setChecked calls in checkActiveButton do
    // not lead back into the slot.
    connect(tab, &QAbstractButton::clicked, this, &SideBarToolBar::onCheckedButtonChanged);
}

TabButton* SideBarToolBar::designButton() const
{
    // Even a bar without a design page gets a tab when asked, but makeDesignButton leaves it
    // hidden.
    if (!mDesignButton)
        const_cast<SideBarToolBar*>(this)->makeDesignButton();
    return mDesignButton;
}

void SideBarToolBar::makeDesignButton()
{
    mDesignButton = new TabButton(this);
    setUpTab(mDesignButton, mDesignCaption ? *mDesignCaption : tr(kDesignCaption), "designButton");
    if (mDesignToolTip)
        mDesignButton->setToolTip(*mDesignToolTip);
    mDesignCaption.reset();
    mDesignToolTip.reset();
    mDesignButton->setChecked(mActiveButton == DataTypes::TabDesign);
    // An explicit hide keeps the tab hidden when the bar itself is shown later. A bar not yet
    // visible needs no show call, as it brings its children up with it.
    if (!mHasDesign)
        mDesignButton->hide();
    else if (isVisible())
        mDesignButton->show();
}

bool SideBarToolBar::event(QEvent* event)
{
    // Most hosts say before they are first polished that they have no design page: the design
    // tab is made only for a bar that shows it by then, or when it is asked for.
    if (event->type() == QEvent::Polish && mHasDesign && !mDesignButton)
        makeDesignButton();
    return StyleAbleWidget::event(event);
}

TabButton* SideBarToolBar::button(DataTypes::ActivatedTab tab) const
{
    switch (tab) {
    case DataTypes::TabDetails:
        return mDetailButton;
    case DataTypes::TabImages:
        return mImageButton;
    case DataTypes::TabDesign:
        return designButton();
    }
    return nullptr;
}

void SideBarToolBar::setActiveButton(DataTypes::ActivatedTab tab)
{
    onChangeRequested(tab);
}

void SideBarToolBar::onChangeRequested(DataTypes::ActivatedTab tab)
{
    // Repeating the active tab emits nothing. For TabDesign the call to button also makes the tab
    // if it does not exist yet.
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
    // Qt has already toggled the clicked button by now, so a refusal must put the marks back: with
    // images active, a refused click on details would otherwise leave both checked.
    if (mDelegate && !mDelegate->toolbarSwitchAllowed(tab)) {
        checkActiveButton();
        return;
    }
    // A click on the active tab has just unchecked it; this checks it again without a signal.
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
    mDetailButton->setChecked(mActiveButton == DataTypes::TabDetails);
    mImageButton->setChecked(mActiveButton == DataTypes::TabImages);
    // A design tab not made yet is made unchecked unless it is the active one.
    if (mDesignButton || mActiveButton == DataTypes::TabDesign)
        designButton()->setChecked(mActiveButton == DataTypes::TabDesign);
}

void SideBarToolBar::setHasDesign(bool hasDesign)
{
    mHasDesign = hasDesign;
    // Before polishing, storing the flag is enough, because the Polish event makes the tab. That
    // event has passed for a polished bar, so the tab is made here.
    if (mDesignButton)
        mDesignButton->setVisible(hasDesign);
    else if (hasDesign && testAttribute(Qt::WA_WState_Polished))
        makeDesignButton();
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
    if (mDesignButton)
        mDesignButton->setToolTip(text);
    else
        mDesignToolTip = text;
}

void SideBarToolBar::setButtonText(const QString& image, const QString& detail, const QString& design)
{
    mImageButton->setToolBarButtonText(image);
    mDetailButton->setToolBarButtonText(detail);
    // makeDesignButton uses the stored caption in place of the default one, even if it is empty.
    if (mDesignButton)
        mDesignButton->setToolBarButtonText(design);
    else
        mDesignCaption = design;
}
