#pragma once

#include "model/persistence/PropertyObserver.h"
#include "widgets/toolkit/StyleAbleWidget.h"

#include <QList>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <initializer_list>

class DrawingProjectWidget;
class Project;
class QAbstractButton;
class QButtonGroup;
class SideBarContainerWidget;
struct DrawingProjectWidgetInfo;

// Base of the side-bar panels. While a panel refreshes its controls or writes to the model it
// sets the updating guard, so that refreshes do not write back and writes do not refresh.
class PropertyWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit PropertyWidget(QWidget* parent = nullptr);
    ~PropertyWidget() override;

    // Keeps the info's workspace and makes the panel's connections.
    virtual void init(const DrawingProjectWidgetInfo& info);
    // Takes the objects the panel edits from the info's selection and fills the controls.
    virtual void rowToMask(const DrawingProjectWidgetInfo& info) = 0;

    // Both reach the section after the current event, when the panel's new height is known.
    void triggerAnimation();
    void collapse(bool collapse);
    void setSideBarContainer(SideBarContainerWidget* container);
    SideBarContainerWidget* sideBarContainer() const;
    void setParentPropertyWidget(PropertyWidget* parent) { mParentPropertyWidget = parent; }
    PropertyWidget* parentPropertyWidget() const { return mParentPropertyWidget; }

    bool isUpdating() const { return mUpdating; }
    DrawingProjectWidget* drawingProjectWidget() const;

Q_SIGNALS:
    void styleChanged(QString newName);
    void animationTriggered();
    // The side bar around the panel should repaint.
    void updateSideBar();

protected Q_SLOTS:
    virtual void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                                     const QVariant& newValue);

protected:
    // Connects the project's root observer to onPropertyDidChange.
    virtual void setupConnections();

    // The project of the workspace; null once either is gone.
    Project* project() const;

    // The refresh: runs `fill` under the guard; does nothing (false) while a refresh or write runs.
    bool refreshGuarded(const std::function<void()>& fill);
    // The write: runs `write` under the guard, as one undo step named `undoText` unless that is
    // empty; does nothing (false) while a refresh or write runs, so the controls' change signals
    // of a refresh write nothing.
    bool writeGuarded(const QString& undoText, const std::function<void()>& write);

    // Runs `body` as one undo step named `text`. The step opens with the first change, so a body
    // that changes nothing (a value equal to the model's) leaves no step.
    void asOneUndoStep(const QString& text, const std::function<void()>& body);

    // Whether a heard change concerns what the panel shows: not its own refresh or write, the key
    // one of `keys` (by address), the observer one of `objects`.
    template <typename T>
    bool isShownChange(PropertyObserver* observer, PropertyKeyType key, std::initializer_list<PropertyKeyType> keys,
                       const QList<QPointer<T>>& objects) const
    {
        if (!isShownKey(key, keys) || !observer)
            return false;
        for (const QPointer<T>& object : objects) {
            if (object && static_cast<const PropertyObserver*>(object.data()) == observer)
                return true;
        }
        return false;
    }
    bool isShownKey(PropertyKeyType key, std::initializer_list<PropertyKeyType> keys) const;

    // The objects of the list still alive: one deleted since rowToMask is skipped.
    template <typename T>
    static QList<T*> liveObjects(const QList<QPointer<T>>& objects)
    {
        QList<T*> alive;
        for (const QPointer<T>& object : objects) {
            if (object)
                alive.append(object.data());
        }
        return alive;
    }
    template <typename T>
    static QList<QPointer<T>> guarded(const QList<T*>& objects)
    {
        QList<QPointer<T>> kept;
        for (T* object : objects)
            kept.append(QPointer<T>(object));
        return kept;
    }

    // The clicked button of the group shown pressed, the others released; the look lasts until
    // the next refresh.
    static void showOnlyPressed(QButtonGroup* group, QAbstractButton* pressed);

    bool mUpdating = false;

private:
    QPointer<DrawingProjectWidget> mDrawingProjectWidget;
    QPointer<SideBarContainerWidget> mSideBarContainer;
    QPointer<PropertyWidget> mParentPropertyWidget;
};
