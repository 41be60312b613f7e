// The edits of one gesture or one panel edit of the array creation tool, collected and handed to
// the tool's property model as one step when the batch ends (goes out of scope or commit()).
// A value equal to the one already collected for its key, or to the model's current value when
// none is, is not collected; a later different value replaces an earlier one.
#pragma once

#include "commands/fixture_array.h"

class ArrayCreationToolModelAccess;

class PropertyChangeBatch
{
public:
    explicit PropertyChangeBatch(ArrayCreationToolModelAccess& model);
    ~PropertyChangeBatch();
    PropertyChangeBatch(const PropertyChangeBatch&) = delete;
    PropertyChangeBatch& operator=(const PropertyChangeBatch&) = delete;

    void set(int propertyId, const QVariant& value);
    // The values collected so far, by key.
    const PropertyChangeMap& pending() const { return m_values; }
    // Hands what is collected to the model now and starts empty; the model's answer, false when
    // nothing was collected.
    bool commit();

private:
    ArrayCreationToolModelAccess& m_model;
    PropertyChangeMap m_values;
};
