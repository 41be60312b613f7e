// What the fixture context menu needs of the fixture panel's model (engine member 38): the list
// of the spaces that can hold the selected fixture instances, for its "Change space" entries.
// The fixture property model's service implements it beside EngineService.
#pragma once

class QAbstractItemModel;

class FixtureSpaceListAccess
{
public:
    virtual ~FixtureSpaceListAccess();

    // Null while the engine has no space list.
    virtual QAbstractItemModel* fixtureSpaceList() const = 0;
};
