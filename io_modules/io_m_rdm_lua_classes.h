// The RDM value classes of module scripts, rdm.DeviceId, rdm.DeviceInfo and rdm.UniverseKey,
// and the 62 rdm constants. Each registers into the "rdm" namespace of one API version
// namespace; members that come with a later version join only from that version on.
#pragma once

#include "zelkor_core/software_version.h"

namespace LuaBind {
class Namespace;
}

namespace IoMRdmLuaClasses {

void registerDeviceId(const LuaBind::Namespace& rdm);
void registerDeviceInfo(const LuaBind::Namespace& rdm);
// `universe` from 2.7.0.
void registerUniverseKey(const LuaBind::Namespace& rdm, const SoftwareVersion& version);
void registerConstants(const LuaBind::Namespace& rdm);

} // namespace IoMRdmLuaClasses
