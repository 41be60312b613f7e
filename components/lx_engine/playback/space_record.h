// SpaceRecord: the space engine's working data of one space: its place in the space tree, the
// fixture element sets its scenes, off scene and overrides act on, the two playback slots and
// the intensity masters acting on it. Created when the space or one of its child spaces is
// loaded; owned by the space engine and used on the engine thread only.
#pragma once

#include "components/lx_engine/playback/engine_capacities.h"
#include "components/lx_engine/playback/group_fader.h"
#include "components/lx_engine/playback/playback_base.h"

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>
#include <memory>
#include <set>

struct SpaceRecord
{
    static constexpr std::size_t spaceBits = 30;
    static constexpr std::size_t elementBits = Pendax::MAX_FIXTUREELEMENT_OBJECTS;

    // The parent space when the space is Dependent, else -1.
    std::int32_t dependencyParent = -1;
    // Space sets: every direct child, the direct Dependent children, the ancestors that hold
    // the space now, and the children the off scene switches off.
    bitvector childSpaces = bitvector(spaceBits);
    bitvector dependants = bitvector(spaceBits);
    bitvector holders = bitvector(spaceBits);
    bitvector offDependants = bitvector(spaceBits);
    // The non-DALI elements of the space and its dependent subtree. One object for the record's
    // life: every playback started in the space holds it as its mask, so rebuilds reach them.
    std::shared_ptr<bitvector> mask = std::make_shared<bitvector>(elementBits);
    // The DALI elements and the intensity, colour and colour-temperature elements, likewise.
    bitvector daliElements = bitvector(elementBits);
    bitvector intensityElements = bitvector(elementBits);
    bitvector colourElements = bitvector(elementBits);
    bitvector temperatureElements = bitvector(elementBits);
    // What the off scene switches off: the space's own elements and those reached through
    // Dependent and Independent Except Off spaces.
    bitvector offMask = bitvector(elementBits);
    bitvector offDaliElements = bitvector(elementBits);
    // The playback now playing, and the one current before the latest start (kept until the
    // first start of a later tick).
    std::unique_ptr<PlaybackBase> currentPlayback;
    std::unique_ptr<PlaybackBase> previousPlayback;
    // The masters acting on the space (its own and those of ancestors reaching it through
    // Dependent links), in the order they were made, and the product of their levels (16.16).
    std::set<const GroupFader*, GroupFaderOrder> groupFaders;
    std::int32_t level = 0x10000;
    // Set by every tick, cleared by the first start after it.
    bool tickedSinceStart = true;
};
