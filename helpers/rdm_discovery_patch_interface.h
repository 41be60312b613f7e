// The patch on the RDM discovery helper's universe, read from the patch cache; the universe is the
// project controller's universe at the helper's address (-1 when the project has none there).
#pragma once

#include "helpers/abstract_rdm_discovery_patch_interface.h"

#include <cstdint>

class PatchCache;
class TovikAppEngine;
class UniverseAddress;

class RdmDiscoveryPatchInterface final : public AbstractRdmDiscoveryPatchInterface
{
public:
    RdmDiscoveryPatchInterface(TovikAppEngine& engine, const UniverseAddress& address);

    bool hasExistingPatch() const override;
    PatchRecordContainer existingPatch() const override;
    std::uint32_t universeId() const { return m_universeId; }

private:
    PatchCache* m_cache;
    std::uint32_t m_universeId;
};
