/*
 * Links an object of a model tree to the tree's root: calls for undo, macros, interactive changes
 * and locks walk up the parent chain and are handed to the root found there. An object outside
 * such a tree can still be changed, since its stack then reads as locked and its setters assign
 * directly. The code also decides when two values count as equal and connects an observer to the
 * announcements of its root.
 */
#include "model/persistence/PropertyObserver.h"

#include "edit/PropertyUndoCommand.h"
#include "model/catalogue/AttributeValue.h"
#include "model/page/Item.h"
#include "model/styles/ItemStyle.h"
#include "model/page/Layer.h"
#include "model/project/ProjectIssues.h"
#include "model/persistence/RootPropertyObserver.h"
#include "model/page/Sheet.h"
#include "model/themepacks/ThemePackChangeElement.h"
#include "model/styles/UseOwnPropertyEnum.h"
#include "view/scene/DisplayMode.h"

#include <QDebug>
#include <QMetaType>
#include <QThread>
#include <QUndoCommand>

#include <cmath>

PropertyObserver::PropertyObserver(QObject* parent)
    : QObject(parent)
{
}

PropertyObserver::~PropertyObserver() = default;

void PropertyObserver::registerMetaTypes()
{
    qRegisterMetaType<PropertyKeyType>("PropertyKeyType");
    qRegisterMetaType<DisplayMode>("DisplayMode");
    qRegisterMetaType<AttributeValue>("AttributeValue");
    qRegisterMetaType<Item*>("Item*");
    qRegisterMetaType<ItemStyle*>("ItemStyle*");
    qRegisterMetaType<Layer::LayerType>("Layer::LayerType");
    qRegisterMetaType<UseOwnPropertyEnum>("UseOwnPropertyEnum");
    qRegisterMetaType<Sheet::Type>("Sheet::Type");
    qRegisterMetaType<Sheet::BackgroundMode>("Sheet::BackgroundMode");
    qRegisterMetaType<BackgroundColorMap>("BackgroundColorMap");
    qRegisterMetaType<ProjectIssues::IssueInfo::IssueListItem>("IssueItem");
    qRegisterMetaType<ThemePackChangeElement::ThemePackChangeElementType>(
        "ThemePackChangeElement::ThemePackChangeElementType");
}

// The names must be known before any queued or text-signature connection uses them, so they are
// registered as the program loads.
static void registerPropertyMetaTypesAtStart()
{
    PropertyObserver::registerMetaTypes();
}
Q_CONSTRUCTOR_FUNCTION(registerPropertyMetaTypesAtStart)

void PropertyObserver::customTrackPropertyChange(PropertyObserver* observer, PropertyKeyType key,
                                                 const QVariant& oldValue, const QVariant& newValue)
{
}

void PropertyObserver::setupCustomObservations()
{
}

// The walk begins with the object itself, so a root finds itself, and it ends with null at the
// first parent that is no observer. The return type matters: the root's methods hide the ones here
// and are not virtual, so forwarding through a plain PropertyObserver pointer would call the same
// method again without end.
RootPropertyObserver* PropertyObserver::rootPropertyObserver() const
{
    // Called at least twice for every change: a failing cast at each level walked the class
    // chain up to QObject. A parent and its children live in one thread, so one check of the
    // thread serves the whole walk.
    const bool ownThread = QThread::currentThread() == thread();
    for (const PropertyObserver* observer = this; observer; observer = observer->parentObserver(ownThread)) {
        // The flag stands in for a type check: setting it in a class not derived from
        // RootPropertyObserver would make this cast undefined.
        if (observer->mIsRoot)
            return static_cast<RootPropertyObserver*>(const_cast<PropertyObserver*>(observer));
    }
    return nullptr;
}

PropertyObserver* PropertyObserver::parentObserver() const
{
    return parentObserver(QThread::currentThread() == thread());
}

PropertyObserver* PropertyObserver::parentObserver(bool ownThread) const
{
    QObject* parent = this->parent();
    if (!parent)
        return nullptr;
    // Only the tree's own thread keeps the answer; others ask the parent's class.
    if (!ownThread)
        return qobject_cast<PropertyObserver*>(parent);
    // Both answers are kept, also a null for a parent that is no observer. A new parent has
    // another address and is cast afresh, so reparenting needs no reset of the cache.
    if (mKnownParent.data() != parent) {
        mKnownParent = parent;
        mKnownParentObserver = qobject_cast<PropertyObserver*>(parent);
    }
    return mKnownParentObserver;
}

void PropertyObserver::setParentObserver(PropertyObserver* parent)
{
    setParent(parent);
}

PropertyObserver* PropertyObserver::topmostObserver() const
{
    const PropertyObserver* observer = this;
    while (PropertyObserver* parent = observer->parentObserver())
        observer = parent;
    return const_cast<PropertyObserver*>(observer);
}

// The observer passed on is the object that changed, which need not be this one. Without a root
// the topmost object gets the change through its virtual hook instead.
void PropertyObserver::trackPropertyChange(PropertyObserver* observer, PropertyKeyType key,
                                           const QVariant& oldValue, const QVariant& newValue)
{
    if (RootPropertyObserver* root = rootPropertyObserver())
        root->trackPropertyChange(observer, key, oldValue, newValue);
    else
        topmostObserver()->customTrackPropertyChange(observer, key, oldValue, newValue);
}

// Takes ownership of the command; it must not be used after the call, as a missing root or undo
// stack deletes it and a stack may merge it away.
void PropertyObserver::pushUndoCommand(QUndoCommand* command)
{
    if (RootPropertyObserver* root = rootPropertyObserver()) {
        root->pushUndoCommand(command);
        return;
    }
    qDebug() << "COMMAND DELETED";
    delete command;
}

void PropertyObserver::pushPropertyUndoCommand(PropertyKeyType key, const QVariant& oldValue,
                                               const QVariant& newValue, const QString& undoText)
{
    // Pushing runs redo at once, and that is what assigns the new value; changeProperty leaves the
    // member alone until then.
    pushUndoCommand(new PropertyUndoCommand(this, key, oldValue, newValue, undoText));
}

// Begin and end each look up the root afresh, so an object must stay in the same tree between
// them, or the macro stays open in the first one.
void PropertyObserver::beginMacro(const QString& text)
{
    if (RootPropertyObserver* root = rootPropertyObserver())
        root->beginMacro(text);
}

void PropertyObserver::endMacro()
{
    if (RootPropertyObserver* root = rootPropertyObserver())
        root->endMacro();
}

void PropertyObserver::beginChanges(const QString& text, PropertyObserver* flagObject, PropertyKeyType flagProperty)
{
    if (RootPropertyObserver* root = rootPropertyObserver())
        root->beginChanges(text, flagObject, flagProperty);
}

void PropertyObserver::endChanges()
{
    if (RootPropertyObserver* root = rootPropertyObserver())
        root->endChanges();
}

void PropertyObserver::restoreChanges()
{
    if (RootPropertyObserver* root = rootPropertyObserver())
        root->restoreChanges();
}

bool PropertyObserver::isChanging() const
{
    const RootPropertyObserver* root = rootPropertyObserver();
    return root && root->isChanging();
}

void PropertyObserver::lockUndoStack()
{
    if (RootPropertyObserver* root = rootPropertyObserver())
        root->lockUndoStack();
}

void PropertyObserver::unlockUndoStack()
{
    if (RootPropertyObserver* root = rootPropertyObserver())
        root->unlockUndoStack();
}

// True without a root: changeProperty then assigns the value itself, where a pushed command would
// be deleted and the value lost.
bool PropertyObserver::undoStackIsLocked() const
{
    const RootPropertyObserver* root = rootPropertyObserver();
    return !root || root->undoStackIsLocked();
}

void PropertyObserver::disableChangeTracking()
{
    if (RootPropertyObserver* root = rootPropertyObserver())
        root->disableChangeTracking();
}

void PropertyObserver::enableChangeTracking()
{
    if (RootPropertyObserver* root = rootPropertyObserver())
        root->enableChangeTracking();
}

void PropertyObserver::emitFakePropertyChange(PropertyObserver* observer, PropertyKeyType key,
                                              const QVariant& oldValue, const QVariant& newValue)
{
    if (RootPropertyObserver* root = rootPropertyObserver())
        root->emitFakePropertyChange(observer, key, oldValue, newValue);
}

// The argument is only tested for null; it is this object that gets connected to its own root. The
// slot is found by name at run time, so a class calling this must declare onPropertyDidChange with
// exactly that signature. The stored connection turns false when its root dies, so a new root at
// the same address is connected again.
void PropertyObserver::connectPropertyObserver(PropertyObserver* observer)
{
    if (!observer)
        return;
    RootPropertyObserver* root = rootPropertyObserver();
    if (!root)
        return;
    // Once per root: a repeated set-up of observations must not run a reaction twice. An
    // observer moved to another tree reacts to its new root only.
    if (mConnectedRoot == root && mRootConnection)
        return;
    if (mRootConnection)
        disconnect(mRootConnection);
    // Written in normalised form: connect then looks the methods up at once instead of
    // normalising both signatures for each of the many observers of a project.
    mRootConnection = connect(root, SIGNAL(propertyDidChange(PropertyObserver*,PropertyKeyType,QVariant,QVariant)),
                              this, SLOT(onPropertyDidChange(PropertyObserver*,PropertyKeyType,QVariant,QVariant)));
    // Compared only, never dereferenced, so it may outlive the root.
    mConnectedRoot = root;
}

void PropertyObserver::adoptToThreadOf(QObject* object, const QObject* tree)
{
    if (!object || !tree || object->parent() || object->thread() == tree->thread())
        return;
    if (object->thread() == QThread::currentThread())
        object->moveToThread(tree->thread());
}

// The tolerance is relative, except next to an exact zero, where it would shrink to nothing: 1000
// and 1000.0000000001 are the same (difference 1e-10, limit 1e-9), while 0 and 1e-10 differ (limit
// 1e-12).
bool PropertyObserver::isSameComponent(double a, double b)
{
    if (a == 0.0 || b == 0.0)
        return std::abs(a - b) <= 1e-12;
    return std::abs(a - b) <= 1e-12 * std::min(std::abs(a), std::abs(b));
}

bool PropertyObserver::isSameValue(const QPointF& a, const QPointF& b)
{
    return isSameComponent(a.x(), b.x()) && isSameComponent(a.y(), b.y());
}

bool PropertyObserver::isSameValue(const QSizeF& a, const QSizeF& b)
{
    return isSameComponent(a.width(), b.width()) && isSameComponent(a.height(), b.height());
}

bool PropertyObserver::isSameValue(const QRectF& a, const QRectF& b)
{
    return isSameComponent(a.x(), b.x()) && isSameComponent(a.y(), b.y()) && isSameComponent(a.width(), b.width())
        && isSameComponent(a.height(), b.height());
}
