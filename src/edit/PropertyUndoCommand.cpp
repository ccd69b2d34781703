#include "edit/PropertyUndoCommand.h"

#include "model/persistence/RootPropertyObserver.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QMetaProperty>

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
    // The root is found once: each lookup walks the whole parent chain.
    RootPropertyObserver* root = mObserver->rootPropertyObserver();
    if (root)
        root->lockUndoStack();
    // Formatting the values costs more than the change itself when a large step replays.
    if (QLoggingCategory::defaultCategory()->isInfoEnabled())
        qInfo().nospace() << verb << mKey << " from " << from << " to " << to;
    const QMetaObject* meta = mObserver->metaObject();
    if (meta != mMetaObject) {
        mMetaObject = meta;
        mPropertyIndex = meta->indexOfProperty(mKey);
    }
    if (mPropertyIndex >= 0)
        meta->property(mPropertyIndex).write(mObserver, to);
    else
        mObserver->setProperty(mKey, to);
    if (root)
        root->unlockUndoStack();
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
