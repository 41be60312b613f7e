// What the array creation tool's property model needs of the tool's own undo history while an
// array is laid out: whether the tool's stack is the active one, and the pushes that turn one
// value or a batch of values into an undoable edit. The tool's undo framework implements it and
// registers itself with the model once.
#pragma once

#include "commands/fixture_array.h"

class QVariant;

class ArrayCreationToolUndoAccess
{
public:
    virtual ~ArrayCreationToolUndoAccess();

    // Whether the tool's own undo stack is the undo group's active stack.
    virtual bool isActive() const = 0;
    // Push one edit of the model's property (or of several) onto the tool's stack; the push's
    // answer, false when the edit was refused or changes nothing.
    virtual bool pushProperty(int propertyId, const QVariant& value) = 0;
    virtual bool pushProperties(const PropertyChangeMap& values) = 0;
};
