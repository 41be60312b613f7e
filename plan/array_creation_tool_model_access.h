// What the array creation tool, its layouts, painter and panels need of the tool's property
// model (engine member 34) beyond its AbstractPropertyModel face: the array record, the fixture
// placements derived from it, the capacity and containment status, the spaces offered for the
// array, batched edits and the registration of the tool's undo framework. The model's Qt object
// announces multipleValuesChanged(PropertyChangeMap) after a batch changed several values;
// connect to it by its signature. While the member's slot is empty of() answers null.
#pragma once

#include "commands/fixture_array.h"

#include <vector>

class AbstractPropertyModel;
class ArrayCreationToolUndoAccess;
class QAbstractItemModel;
class TovikAppEngine;
class TovikStateText;

class ArrayCreationToolModelAccess
{
public:
    static constexpr int member = 34;

    virtual ~ArrayCreationToolModelAccess();
    static ArrayCreationToolModelAccess* of(const TovikAppEngine& engine);

    // The model itself, for values, flags, single edits and its signals.
    virtual AbstractPropertyModel& propertyModel() = 0;
    virtual const FixtureArray& fixtureArray() const = 0;
    // In numbering order; offsets from the array's centre in the parent space's axes.
    virtual const std::vector<FixtureArrayPosition>& placements() const = 0;
    virtual FixtureArray::ErrorStatus& errorStatus() const = 0;
    // The title and tip of the array painter state.
    virtual TovikStateText& stateText() const = 0;
    // The spaces offered for the array; null while no filtered space list exists.
    virtual QAbstractItemModel* spaceModel() const = 0;
    // Several edits as one: through the undo framework while its stack is active, else applied
    // when every value is valid. True when something changed (or the push was accepted).
    virtual bool setValues(const PropertyChangeMap& values) = 0;
    virtual void setUndoFramework(ArrayCreationToolUndoAccess* framework) = 0;
};
