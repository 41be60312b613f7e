#include "components/lx_engine/playback/add_look_data.h"
#include "components/lx_engine/playback/playback_base.h"

#include "model/programming/look.h"

void PlaybackBase::addLook(const Look&, std::int32_t, std::int32_t, std::int32_t, bool, bool)
{
    ++lookCounter;
}

void PlaybackBase::startOverrideLook(const Look& look, std::int32_t fade)
{
    addLook(look, position, -1, fade, false, false);
}

void PlaybackBase::addLkel(const Lkel&, AddLookData&) {}

bool PlaybackBase::beginFixtureElement(std::int32_t, AddLookData&)
{
    return false;
}

void PlaybackBase::endFixtureElement(AddLookData&) {}
