// What the RDM discovery helper needs of the project's patch: the records already on its universe.
#pragma once

#include "model/patch_record_container.h"

class AbstractRdmDiscoveryPatchInterface
{
public:
    virtual bool hasExistingPatch() const = 0;
    // The universe's records in the patch cache; empty without a universe.
    virtual PatchRecordContainer existingPatch() const = 0;

protected:
    // Held by value by its owner, never deleted through this class.
    ~AbstractRdmDiscoveryPatchInterface() = default;
};
