// The RDM universe of a project universe's address: a controller DMX output, an Art-Net universe
// or an output of an FQW Ethernet-DMX node (read from the open project); the default, invalid
// key for every other protocol and for a node no longer in the project.
#pragma once

#include "protocols/rdm_keys.h"

class UniverseAddress;

namespace Rdm {

UniverseKey universeKeyFromAddress(const UniverseAddress& address);

} // namespace Rdm
