// What the array tool's undo commands need of the tool's property model (engine member 34):
// direct application of one value or a batch (no checks, no undo), the display name of a
// property for undo texts, and the switch between applying edits directly (while the tool sets
// itself up) and routing them through the tool's undo history. The commands read current values
// through the model's AbstractPropertyModel face. While the slot is empty of() answers null.
#pragma once

#include "commands/fixture_array.h"

class AbstractPropertyModel;
class TovikAppEngine;

class FixtureArrayPropertyTarget
{
public:
    static constexpr int member = 34;

    virtual ~FixtureArrayPropertyTarget();
    static FixtureArrayPropertyTarget* of(const TovikAppEngine& engine);

    virtual AbstractPropertyModel& propertyModel() = 0;
    // True when the value changed something.
    virtual bool applyValue(int propertyId, const QVariant& value) = 0;
    // Applies every entry with the model's signals blocked, then announces the entries that
    // changed in one multipleValuesChanged; true when any changed.
    virtual bool applyValues(const PropertyChangeMap& values) = 0;
    // The translated name of a property (context "ArrayCreationToolPropertyModel").
    virtual QString propertyName(int propertyId) const = 0;
    // While set, edits are applied directly instead of through the tool's undo framework.
    virtual void setInitialising(bool initialising) = 0;
};
