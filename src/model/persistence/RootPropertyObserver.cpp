/*
 * Runs the undo stack of a model tree and folds an interactive edit into one undo step. While a
 * change is open the lock is up, so setters assign directly and report to trackPropertyChange,
 * which notes the first old value of each property. endChanges puts those values back and sets the
 * final ones again inside a macro. Lock, tracking and signal calls are counted, so they nest and
 * need to be balanced.
 */
#include "model/persistence/RootPropertyObserver.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>
#include <QUndoStack>

RootPropertyObserver::RootPropertyObserver()
    : PropertyObserver(nullptr)
{
    mIsRoot = true;
}

// QObject's destructor deletes the children only after this body; with the flag cleared, their
// walk up no longer reaches a half-destroyed root.
RootPropertyObserver::~RootPropertyObserver()
{
    // From here on the object is a root no more, as a cast would tell.
    mIsRoot = false;
}

void RootPropertyObserver::setupUndoStack()
{
    if (mUndoStack)
        return;
    mUndoStack = new QUndoStack();
    // The move comes first because Qt refuses to move an object that has a parent, and setParent
    // needs both in one thread, so this root must already live in the application's thread.
    if (QCoreApplication* application = QCoreApplication::instance())
        mUndoStack->moveToThread(application->thread());
    mUndoStack->setParent(this);
    connect(mUndoStack, &QUndoStack::indexChanged, this, &RootPropertyObserver::undoRedoChanged);
}

QUndoStack* RootPropertyObserver::undoStack() const
{
    return mUndoStack;
}

void RootPropertyObserver::pushUndoCommand(QUndoCommand* command)
{
    if (!mUndoStack) {
        delete command;
        return;
    }
    Q_EMIT willAddNewUndoCommand();
    mUndoStack->push(command);
}

void RootPropertyObserver::beginMacro(const QString& text)
{
    qInfo().noquote() << "beginning macro " + text;
    if (!mUndoStack)
        return;
    mMacroOpen = true;
    Q_EMIT willAddNewUndoCommand();
    mUndoStack->beginMacro(text);
}

void RootPropertyObserver::endMacro()
{
    qInfo().noquote() << "end macro ";
    if (!mUndoStack)
        return;
    mMacroOpen = false;
    mUndoStack->endMacro();
}

void RootPropertyObserver::beginChanges(const QString& text, PropertyObserver* flagObject,
                                        PropertyKeyType flagProperty)
{
    if (!mUndoStack)
        return;
    if (text.isEmpty()) {
        // A change is open exactly while its text is set: an empty text opens none, and must not
        // raise the lock, which no endChanges would ever lower again.
        if (isChanging())
            endChanges();
        return;
    }
    Q_EMIT willAddNewUndoCommand();
    if (isChanging())
        endChanges();
    ++mUndoLockCount;
    mChangeRecord.clear();
    mRecordedObjects.clear();
    mChangeText = text;
    mFlagObject = flagObject;
    mFlagProperty = flagProperty;
    setFlagProperty(true);
}

// A drag from 10 over 15 to 40 has 10 on record and 40 as current value: 10 is restored, then 40
// is set in the macro, so undo goes from 40 straight to 10. Properties that ended where they began
// are left out, and if none is left no undo step appears.
void RootPropertyObserver::endChanges()
{
    if (!mUndoStack || !isChanging())
        return;

    // Collected in a list of their own, since setters called during the replay may report back
    // into mChangeRecord.
    QList<QPair<QPointer<PropertyObserver>, QPair<PropertyKeyType, QVariant>>> finalValues;
    for (auto object = mChangeRecord.constBegin(); object != mChangeRecord.constEnd(); ++object) {
        if (!isRecordedObjectAlive(object.key()))
            continue;
        for (auto entry = object.value().constBegin(); entry != object.value().constEnd(); ++entry) {
            const QVariant current = object.key()->property(entry.key());
            if (current != entry.value())
                finalValues.append(qMakePair(object.key(), qMakePair(entry.key(), current)));
        }
    }

    // Must run before the lock is lowered, or the restoring setters would push undo commands of
    // their own.
    restoreChanges();
    --mUndoLockCount;
    setFlagProperty(false);

    if (!finalValues.isEmpty()) {
        const QString text = mChangeText;
        beginMacro(text);
        for (const auto& change : std::as_const(finalValues)) {
            if (change.first)
                change.first->setProperty(change.second.first, change.second.second);
        }
        endMacro();
    }

    mChangeRecord.clear();
    mRecordedObjects.clear();
    mFlagObject = nullptr;
    mFlagProperty = nullptr;
    // Closes the change; it comes last because restoreChanges does nothing once the text is empty.
    mChangeText.clear();
}

void RootPropertyObserver::restoreChanges()
{
    if (!mUndoStack || !isChanging())
        return;
    // Keeps trackPropertyChange from writing into the record while this loop walks it. The record
    // stays, so the change can go on afterwards.
    mRestoring = true;
    for (auto object = mChangeRecord.constBegin(); object != mChangeRecord.constEnd(); ++object) {
        if (!isRecordedObjectAlive(object.key()))
            continue;
        for (auto entry = object.value().constBegin(); entry != object.value().constEnd(); ++entry) {
            if (object.key()->property(entry.key()) != entry.value())
                object.key()->setProperty(entry.key(), entry.value());
        }
    }
    mRestoring = false;
}

bool RootPropertyObserver::isChanging() const
{
    return mUndoStack && !mChangeText.isEmpty();
}

// Calls made before setupUndoStack are not counted, so a lock and its unlock must both come before
// it or both after.
void RootPropertyObserver::lockUndoStack()
{
    if (mUndoStack)
        ++mUndoLockCount;
}

void RootPropertyObserver::unlockUndoStack()
{
    if (mUndoStack)
        --mUndoLockCount;
}

bool RootPropertyObserver::undoStackIsLocked() const
{
    return !mUndoStack || mUndoLockCount > 0;
}

void RootPropertyObserver::disableChangeTracking()
{
    if (mUndoStack)
        ++mTrackingDisabledCount;
}

void RootPropertyObserver::enableChangeTracking()
{
    if (mUndoStack)
        --mTrackingDisabledCount;
}

void RootPropertyObserver::disableSignals()
{
    if (mUndoStack)
        ++mSignalsDisabledCount;
}

void RootPropertyObserver::enableSignals()
{
    if (mUndoStack)
        --mSignalsDisabledCount;
}

void RootPropertyObserver::trackPropertyChange(PropertyObserver* observer, PropertyKeyType key,
                                               const QVariant& oldValue, const QVariant& newValue)
{
    if (!mUndoStack)
        return;
    if (mUndoLockCount <= 0 || mMacroOpen)
        qInfo().nospace() << "property did change " << key << " from " << oldValue << " to " << newValue;
    if (isChanging() && !mRestoring && mTrackingDisabledCount == 0 && observer) {
        if (!isRecordedObjectAlive(observer)) {
            mChangeRecord.remove(observer);
            mRecordedObjects.insert(observer, observer);
        }
        QHash<PropertyKeyType, QVariant>& record = mChangeRecord[observer];
        if (!record.contains(key))
            record.insert(key, oldValue);
    }
    if (mSignalsDisabledCount <= 0)
        Q_EMIT propertyDidChange(observer, key, oldValue, newValue);
}

// Works without an undo stack too, unlike trackPropertyChange.
void RootPropertyObserver::emitFakePropertyChange(PropertyObserver* observer, PropertyKeyType key,
                                                  const QVariant& oldValue, const QVariant& newValue)
{
    if (mSignalsDisabledCount <= 0)
        Q_EMIT propertyDidChange(observer, key, oldValue, newValue);
}

bool RootPropertyObserver::isRecordedObjectAlive(PropertyObserver* observer) const
{
    // The raw pointer serves only as a key; an object never recorded reads as dead, just like a
    // deleted one.
    return !mRecordedObjects.value(observer).isNull();
}

void RootPropertyObserver::setFlagProperty(bool value)
{
    if (mFlagObject && mFlagProperty)
        mFlagObject->setProperty(mFlagProperty, value);
}
