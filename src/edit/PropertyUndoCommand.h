#pragma once

#include "model/persistence/PropertyObserver.h"

#include <QPointer>
#include <QUndoCommand>
#include <QVariant>

// One property of one model object: redo and undo set the value by property name with the undo
// stack locked, so the setter assigns and reports instead of pushing again. Never merged.
class PropertyUndoCommand : public QUndoCommand
{
public:
    PropertyUndoCommand(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                        const QVariant& newValue, const QString& text, QUndoCommand* parent = nullptr);
    ~PropertyUndoCommand() override;

    void undo() override;
    void redo() override;

    PropertyObserver* observer() const;
    PropertyKeyType key() const;
    QVariant oldValue() const;
    QVariant newValue() const;

private:
    void apply(const char* verb, const QVariant& from, const QVariant& to);

    QPointer<PropertyObserver> mObserver;
    PropertyKeyType mKey;
    QVariant mOldValue;
    QVariant mNewValue;
    // The declared property the key names, looked up once: a large step replays thousands.
    const QMetaObject* mMetaObject = nullptr;
    int mPropertyIndex = -1;
};
