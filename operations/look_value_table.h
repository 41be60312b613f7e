// The scene editor's table of value slots, one per fixture, fixture element and parameter of
// the project as the calling thread sees it. The static-scene operations pass a look through it
// to drop the values of slots that no longer exist. The scene editor implements it.
#pragma once

class Look;

class LookValueTable
{
public:
    virtual ~LookValueTable() = default;

    // Builds the slots from the project's fixtures.
    virtual void rebuild() = 0;
    // Enters the look's values into the slots.
    virtual void loadLook(const Look& look) = 0;
    // Clears the look and writes back every slot that holds a value.
    virtual void storeLook(Look& look) = 0;
    // Sets every slot back to unset.
    virtual void clearValues() = 0;
};
