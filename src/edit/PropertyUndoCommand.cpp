#include "edit/PropertyUndoCommand.h"

#include <QDebug>

PropertyUndoCommand::PropertyUndoCommand(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                                         const QVariant& newValue, const QString& text, QUndoCommand* parent)
    : QUndoCommand(text, parent)
    , mObserver(observer)
    , mKey(key)
    , mOldValue(oldValue)
    , mNewValue(newValue)
{
}

PropertyUndoCommand::~PropertyUndoCommand() = default;

void PropertyUndoCommand::redo()
{
    apply("redoing ", mOldValue, mNewValue);
}

void PropertyUndoCommand::undo()
{
    apply("undoing ", mNewValue, mOldValue);
}

void PropertyUndoCommand::apply(const char* verb, const QVariant& from, const QVariant& to)
{
    // The object may be gone when its tree was deleted while the stack still holds the command.
    if (!mObserver)
        return;
    mObserver->lockUndoStack();
    qInfo().nospace() << verb << mKey << " from " << from << " to " << to;
    mObserver->setProperty(mKey, to);
    mObserver->unlockUndoStack();
}

PropertyObserver* PropertyUndoCommand::observer() const
{
    return mObserver;
}

PropertyKeyType PropertyUndoCommand::key() const
{
    return mKey;
}

QVariant PropertyUndoCommand::oldValue() const
{
    return mOldValue;
}

QVariant PropertyUndoCommand::newValue() const
{
    return mNewValue;
}
