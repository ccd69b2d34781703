/*
 * Links a side-bar panel to its workspace, to the project's change notifications and to the
 * section around it, and guards its refreshes and writes against each other. init() stores the
 * workspace before calling setupConnections(), because the project is reached through it.
 * refreshGuarded(), writeGuarded() and isShownKey() test the same flag, so a guarded call started
 * inside another is refused and a change heard meanwhile does not count as shown. Workspace and
 * section are held in QPointers, which turn null when the object is deleted.
 */
#include "widgets/panels/PropertyWidget.h"

#include "edit/DrawingProjectWidgetInfo.h"
#include "model/project/Project.h"
#include "widgets/panels/SideBarContainerWidget.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QScopedValueRollback>

#include <memory>

PropertyWidget::PropertyWidget(QWidget* parent)
    : StyleAbleWidget(parent)
{
}

PropertyWidget::~PropertyWidget() = default;

void PropertyWidget::init(const DrawingProjectWidgetInfo& info)
{
    mDrawingProjectWidget = info.widget;
    setupConnections();
}

DrawingProjectWidget* PropertyWidget::drawingProjectWidget() const
{
    return mDrawingProjectWidget.data();
}

Project* PropertyWidget::project() const
{
    return mDrawingProjectWidget ? mDrawingProjectWidget->project() : nullptr;
}

void PropertyWidget::setupConnections()
{
    // The root hears every change of the project: undo, redo, other panels and the scene.
    if (Project* owner = project())
        connect(owner, &PropertyObserver::propertyDidChange, this, &PropertyWidget::onPropertyDidChange,
                Qt::UniqueConnection);
}

// Does nothing by default; the connection calls the virtual slot, so a panel that reacts to
// changes only has to override it.
void PropertyWidget::onPropertyDidChange(PropertyObserver*, PropertyKeyType, const QVariant&, const QVariant&)
{
}

bool PropertyWidget::isShownKey(PropertyKeyType key, std::initializer_list<PropertyKeyType> keys) const
{
    if (mUpdating || !key)
        return false;
    for (PropertyKeyType shown : keys) {
        if (shown == key)
            return true;
    }
    return false;
}

bool PropertyWidget::refreshGuarded(const std::function<void()>& fill)
{
    if (mUpdating)
        return false;
    QScopedValueRollback<bool> guard(mUpdating, true);
    fill();
    return true;
}

bool PropertyWidget::writeGuarded(const QString& undoText, const std::function<void()>& write)
{
    if (mUpdating)
        return false;
    // Stays set until the undo step is closed, so notifications sent while the macro ends are
    // covered too.
    QScopedValueRollback<bool> guard(mUpdating, true);
    asOneUndoStep(undoText, write);
    return true;
}

void PropertyWidget::asOneUndoStep(const QString& text, const std::function<void()>& body)
{
    QPointer<Project> owner = project();
    // Without a project or a step name the body still runs, but its changes are not grouped.
    if (!owner || text.isEmpty()) {
        body();
        return;
    }
    bool opened = false;
    // The lambda must disconnect itself, yet its handle exists only once connect() has returned;
    // the shared pointer lets it be filled in afterwards. Capturing opened by reference is valid
    // because the connection is removed before this method returns.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(owner, &PropertyObserver::willAddNewUndoCommand, this, [&opened, owner, text, connection] {
        // Opening the macro announces itself again: the listener goes first.
        disconnect(*connection);
        opened = true;
        owner->beginMacro(text);
    });
    body();
    // Needed when the body changed nothing and the listener is still waiting; otherwise a later,
    // unrelated command would open a macro. After a change it is already disconnected, and a
    // repeat does no harm.
    disconnect(*connection);
    // endMacro() must match a beginMacro(), and the body may have deleted the project. Three
    // changes in one body give one begin before the first and one end after the third.
    if (opened && owner)
        owner->endMacro();
}

// setDown() changes only the look: it emits no clicked() and leaves the checked state alone.
void PropertyWidget::showOnlyPressed(QButtonGroup* group, QAbstractButton* pressed)
{
    for (QAbstractButton* button : group->buttons())
        button->setDown(false);
    pressed->setDown(true);
}

void PropertyWidget::triggerAnimation()
{
    if (!mSideBarContainer) {
        QMetaObject::invokeMethod(this, &PropertyWidget::animationTriggered, Qt::QueuedConnection);
        return;
    }
    // The collapsed state is tested now, not when the queued call runs.
    if (!mSideBarContainer->isCollapsed())
        QMetaObject::invokeMethod(mSideBarContainer.data(), &SideBarContainerWidget::triggerAnimation,
                                  Qt::QueuedConnection);
}

void PropertyWidget::collapse(bool collapse)
{
    // The lambda holds its own QPointer, so it does not depend on this panel still existing when
    // it runs.
    if (mSideBarContainer)
        QMetaObject::invokeMethod(
            mSideBarContainer.data(), [container = mSideBarContainer, collapse] {
                if (container)
                    container->collapse(collapse);
            },
            Qt::QueuedConnection);
}

SideBarContainerWidget* PropertyWidget::sideBarContainer() const
{
    return mSideBarContainer.data();
}

void PropertyWidget::setSideBarContainer(SideBarContainerWidget* container)
{
    // Detaching first means that setting the same section twice leaves one connection, and passing
    // null just lets go of the old one.
    if (mSideBarContainer)
        disconnect(mSideBarContainer.data(), &SideBarContainerWidget::updateSideBar, this,
                   &PropertyWidget::updateSideBar);
    mSideBarContainer = container;
    if (container)
        connect(container, &SideBarContainerWidget::updateSideBar, this, &PropertyWidget::updateSideBar);
}
