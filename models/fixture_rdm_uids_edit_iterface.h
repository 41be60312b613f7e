// What the RDM UID list needs of the page that edits a fixture's UIDs: adding and removing one
// UID, as undoable edits of the project.
#pragma once

#include "protocols/rdm_uid.h"

#include <cstdint>

class FixtureRdmUidsEditIterface
{
public:
    virtual ~FixtureRdmUidsEditIterface() = default;
    virtual void addUid(std::uint32_t fixtureId, const Rdm::DeviceId& uid) = 0;
    virtual void removeUid(std::uint32_t fixtureId, const Rdm::DeviceId& uid) = 0;
};
