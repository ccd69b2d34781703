#pragma once

#include "model/persistence/PropertyObserver.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariant>

class QUndoStack;

// The root of a model tree (the project): owns the undo stack, gathers interactive changes into
// one macro and announces every change of its tree. Inert until setupUndoStack has run.
class RootPropertyObserver : public PropertyObserver
{
    Q_OBJECT

public:
    RootPropertyObserver();
    ~RootPropertyObserver() override;

    void setupUndoStack();
    QUndoStack* undoStack() const;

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
    void disableSignals();
    void enableSignals();
    void trackPropertyChange(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                             const QVariant& newValue);
    void emitFakePropertyChange(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                                const QVariant& newValue);

Q_SIGNALS:
    void undoRedoChanged();

private:
    void setFlagProperty(bool value);
    bool isRecordedObjectAlive(PropertyObserver* observer) const;

    QUndoStack* mUndoStack = nullptr;
    qint32 mUndoLockCount = 0;
    QString mChangeText;
    QHash<PropertyObserver*, QHash<PropertyKeyType, QVariant>> mChangeRecord;
    bool mRestoring = false;
    bool mMacroOpen = false;
    QPointer<PropertyObserver> mFlagObject;
    PropertyKeyType mFlagProperty = nullptr;
    qint32 mTrackingDisabledCount = 0;
    qint32 mSignalsDisabledCount = 0;
    // An object may be deleted while a change is open (an item removed during a key-repeat move):
    // its entries are then skipped, and a new object at the same address starts a fresh record.
    QHash<PropertyObserver*, QPointer<PropertyObserver>> mRecordedObjects;
};
