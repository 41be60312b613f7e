// The typed parameter record that each preset element type carries in its
// `PresetParameterValue`, for the element types that preset templates fill. The scene type
// (100) has no record: its static-scene object id sits inline in the value.
#pragma once

#include "model/programming/burst_2d_params.h"
#include "model/programming/burst_params.h"
#include "model/programming/chase_2d_params.h"
#include "model/programming/chase_params.h"
#include "model/programming/colour_params.h"
#include "model/programming/fireflies_params.h"
#include "model/programming/flicker_params.h"
#include "model/programming/gradient_2d_params.h"
#include "model/programming/gradient_mesh_params.h"
#include "model/programming/media_params.h"
#include "model/programming/perlin_noise_params.h"
#include "model/programming/rainbow_2d_params.h"
#include "model/programming/rainbow_params.h"
#include "model/programming/random_params.h"
#include "model/programming/ripple_params.h"
#include "model/programming/sparkle_params.h"
#include "model/programming/starfield_params.h"
#include "model/programming/strobe_params.h"
#include "model/programming/tiles_params.h"
#include "model/programming/timeline_el_type.h"
#include "model/programming/wave_2d_params.h"
#include "model/programming/wave_params.h"

#include <cstdint>

namespace PresetTemplates {

template <std::int32_t T> struct PresetRecordType;

template <> struct PresetRecordType<RandomPresetType>
{
    using type = RandomParams;
};
template <> struct PresetRecordType<RainbowPresetType>
{
    using type = RainbowParams;
};
template <> struct PresetRecordType<StrobePresetType>
{
    using type = StrobeParams;
};
template <> struct PresetRecordType<SparklePresetType>
{
    using type = SparkleParams;
};
template <> struct PresetRecordType<ChasePresetType>
{
    using type = ChaseParams;
};
template <> struct PresetRecordType<WavePresetType>
{
    using type = WaveParams;
};
template <> struct PresetRecordType<WhitePresetType>
{
    using type = ColourParams;
};
template <> struct PresetRecordType<FlickerPresetType>
{
    using type = FlickerParams;
};
template <> struct PresetRecordType<ColourPresetType>
{
    using type = ColourParams;
};
template <> struct PresetRecordType<BurstPresetType>
{
    using type = BurstParams;
};
// The static-scene object id, kept inline.
template <> struct PresetRecordType<ScenePresetType>
{
    using type = std::uint32_t;
};
template <> struct PresetRecordType<MediaPresetType>
{
    using type = MediaParams;
};
template <> struct PresetRecordType<Rainbow2DPresetType>
{
    using type = Rainbow2DParams;
};
template <> struct PresetRecordType<Gradient2DPresetType>
{
    using type = Gradient2DParams;
};
template <> struct PresetRecordType<StarfieldPresetType>
{
    using type = StarfieldParams;
};
template <> struct PresetRecordType<Wave2DPresetType>
{
    using type = Wave2DParams;
};
template <> struct PresetRecordType<PerlinNoisePresetType>
{
    using type = PerlinNoiseParams;
};
template <> struct PresetRecordType<Chase2DPresetType>
{
    using type = Chase2DParams;
};
template <> struct PresetRecordType<FirefliesPresetType>
{
    using type = FirefliesParams;
};
template <> struct PresetRecordType<TilesPresetType>
{
    using type = TilesParams;
};
template <> struct PresetRecordType<RipplePresetType>
{
    using type = RippleParams;
};
template <> struct PresetRecordType<Burst2DPresetType>
{
    using type = Burst2DParams;
};
template <> struct PresetRecordType<GradientMeshPresetType>
{
    using type = GradientMeshParams;
};

} // namespace PresetTemplates
