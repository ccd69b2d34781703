#pragma once

#include <QObject>
#include <QPointer>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>

class QUndoCommand;
class RootPropertyObserver;

// A property key points at the one shared constant of a property name; keys are compared by
// address, never by text (see model/PropertyKeys.h).
typedef const char* PropertyKeyType;

// Base of every object of a model tree. Changes travel up the chain of parent observers to the
// tree's root, which records them for undo and announces them through propertyDidChange.
class PropertyObserver : public QObject
{
    Q_OBJECT

public:
    explicit PropertyObserver(QObject* parent = nullptr);
    ~PropertyObserver() override;

    // Registers the model's value types by name with the meta-type system; called once at start.
    static void registerMetaTypes();

    virtual void customTrackPropertyChange(PropertyObserver* observer, PropertyKeyType key,
                                           const QVariant& oldValue, const QVariant& newValue);
    virtual void setupCustomObservations();

    RootPropertyObserver* rootPropertyObserver() const;
    PropertyObserver* parentObserver() const;
    void setParentObserver(PropertyObserver* parent);

    void trackPropertyChange(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                             const QVariant& newValue);
    void pushUndoCommand(QUndoCommand* command);
    void beginMacro(const QString& text);
    void endMacro();
    void beginChanges(const QString& text, PropertyObserver* flagObject = nullptr,
                      PropertyKeyType flagProperty = nullptr);
    void endChanges();
    void restoreChanges();
    bool isChanging() const;
    void lockUndoStack();
    void unlockUndoStack();
    bool undoStackIsLocked() const;
    void disableChangeTracking();
    void enableChangeTracking();
    void emitFakePropertyChange(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                                const QVariant& newValue);
    void connectPropertyObserver(PropertyObserver* observer);

    // Value equality of the setter protocol: exact for numbers, strings, colours and the like
    // (a NaN always differs), fuzzy per component for points, sizes and rectangles.
    template <typename T>
    static bool isSameValue(const T& a, const T& b) { return a == b; }
    static bool isSameValue(double a, double b) { return !(a != b); }
    static bool isSameValue(float a, float b) { return !(a != b); }
    static bool isSameValue(const QPointF& a, const QPointF& b);
    static bool isSameValue(const QSizeF& a, const QSizeF& b);
    static bool isSameValue(const QRectF& a, const QRectF& b);
    static bool isSameComponent(double a, double b);

Q_SIGNALS:
    void propertyDidChange(PropertyObserver* property, PropertyKeyType propertyKey, QVariant oldValue,
                           QVariant newValue);
    void willAddNewUndoCommand();

protected:
    // The setter protocol: an equal value changes nothing; on a locked stack the value is assigned
    // and reported; otherwise one undo command is pushed, whose redo sets the property by name.
    // Returns whether the value differed.
    template <typename T>
    bool changeProperty(T& member, const T& value, PropertyKeyType key, const QString& undoText)
    {
        if (isSameValue(member, value))
            return false;
        if (undoStackIsLocked()) {
            const QVariant oldValue = QVariant::fromValue(member);
            member = value;
            trackPropertyChange(this, key, oldValue, QVariant::fromValue(member));
            return true;
        }
        pushPropertyUndoCommand(key, QVariant::fromValue(member), QVariant::fromValue(value), undoText);
        return true;
    }

    // Moves an object that has no parent yet to the thread of the tree it is about to join, so
    // that it can be parented there. Only the object's own thread can move it.
    static void adoptToThreadOf(QObject* object, const QObject* tree);

    void pushPropertyUndoCommand(PropertyKeyType key, const QVariant& oldValue, const QVariant& newValue,
                                 const QString& undoText);

    // Set by the root of a tree alone: the walk up to it then needs no cast at each level.
    bool mIsRoot = false;

private:
    PropertyObserver* topmostObserver() const;
    // ownThread: the caller runs in the tree's thread.
    PropertyObserver* parentObserver(bool ownThread) const;

    // The one connection to the root's propertyDidChange, kept so that a repeated set-up finds
    // it at once (a unique connect scans every earlier connection of the root).
    QMetaObject::Connection mRootConnection;
    const QObject* mConnectedRoot = nullptr;
    // The parent last looked at and whether it is an observer: the walk to the root runs at
    // every change and a cast at each level was most of its cost. Kept on the object's own
    // thread only; the guard forgets a parent that is being destroyed.
    mutable QPointer<QObject> mKnownParent;
    mutable PropertyObserver* mKnownParentObserver = nullptr;
};

Q_DECLARE_METATYPE(PropertyKeyType)
