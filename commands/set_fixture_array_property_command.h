// One edit of the array creation tool's property model on the tool's own undo stack: a value
// or a batch of values, applied directly to the model on redo and undo (each swaps the stored
// values with the model's). Consecutive edits of the same keys in the same order merge, so one
// undo returns to the values from before the first of them. Touches no project object; a
// model that has gone makes every step do nothing.
#pragma once

#include "commands/fixture_array.h"
#include "commands/generic_command.h"

#include <QPointer>

class FixtureArrayPropertyTarget;

class SetFixtureArrayPropertyCommand : public GenericCommand
{
public:
    SetFixtureArrayPropertyCommand(int key, const QVariant& value,
                                   FixtureArrayPropertyTarget& model);
    SetFixtureArrayPropertyCommand(const PropertyChangeMap& values,
                                   FixtureArrayPropertyTarget& model);

    // True when some value differs from the model's and passes the array's value rule.
    bool prepare() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

    const PropertyChangeMap& values() const { return m_values; }

private:
    void swap();

    PropertyChangeMap m_values;
    QPointer<QObject> m_guard;
    FixtureArrayPropertyTarget* m_model;
};
