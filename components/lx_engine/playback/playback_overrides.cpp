#include "components/lx_engine/playback/override_data.h"
#include "components/lx_engine/playback/playback_base.h"

#include "model/dali_el.h"

void PlaybackBase::setOverride(std::int32_t, std::int32_t, std::int32_t,
                               const UserApi::OverrideData&, UserApi::OverrideData*)
{
}

void PlaybackBase::setOverrides(const std::vector<std::int32_t>&, UserApi::OverrideData) {}

void PlaybackBase::setOverridesInSet(const bitvector&, const UserApi::OverrideData&) {}

void PlaybackBase::setOverridesInList(const std::vector<std::int32_t>&, const bitvector&,
                                      const UserApi::OverrideData&)
{
}

void PlaybackBase::addLevelElement(std::uint16_t, std::int32_t, std::int32_t, IntensityChange,
                                   PlayFixElement&, PlayParamBase&)
{
}

void PlaybackBase::addDaliLook(const std::map<std::uint32_t, DaliEl>&, std::int32_t) {}

void PlaybackBase::addDaliTargets(std::int32_t, const DaliEl&, std::optional<std::uint8_t>) {}
