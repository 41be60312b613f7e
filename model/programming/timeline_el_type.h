// The preset type codes of preset instances, with their display names and categories. A value of
// another code (including -1, no preset) has no name, category 6 and no payload. Code 0 occurs
// only in old projects and is read as "Colour".
#pragma once

#include <QString>

#include <cstdint>

enum TimelineElType : std::int32_t {
    NoPresetType = -1,
    LegacyColourPresetType = 0,
    GradientPresetType = 1,
    RandomPresetType = 2,
    RainbowPresetType = 3,
    StrobePresetType = 4,
    SparklePresetType = 5,
    ChasePresetType = 6,
    WavePresetType = 7,
    WhitePresetType = 8,
    FlickerPresetType = 9,
    HueFadePresetType = 10,
    ColourPresetType = 11,
    BurstPresetType = 12,
    CrossfadePresetType = 13,
    DirectColourPresetType = 14,
    RecordingPresetType = 15,
    ScenePresetType = 100,
    MediaPresetType = 200,
    Rainbow2DPresetType = 201,
    Gradient2DPresetType = 202,
    StarfieldPresetType = 203,
    Wave2DPresetType = 204,
    LiveVideoPresetType = 205,
    CustomPresetType = 206,
    PerlinNoisePresetType = 207,
    TextPresetType = 208,
    Chase2DPresetType = 209,
    ParticlePresetType = 210,
    FirefliesPresetType = 211,
    NebulaPresetType = 212,
    BubblesPresetType = 213,
    TilesPresetType = 214,
    CellsPresetType = 215,
    BokehPresetType = 216,
    RipplePresetType = 217,
    Burst2DPresetType = 218,
    GradientMeshPresetType = 219,
    DaliSetLevelPresetType = 300,
    DaliRecallScenePresetType = 301,
    DaliSetRgbColourPresetType = 302,
    DaliSetColourTemperaturePresetType = 303
};

// What a preset type plays on: 0 static effects on fixtures, 1 2D effects on a pixel matrix,
// 2 a scene, 3 media on a pixel matrix, 4 DALI, 5 custom, 6 anything else. The type is compared
// unsigned, so -1 is 6.
int presetParameterCategory(std::uint32_t type);
// 200 to 219.
bool is2DPresetType(std::uint32_t type);
// The translated display name; empty for a code outside the table.
QString presetTypeName(std::uint32_t type);
// The untranslated name and its translation disambiguation (null when none); both null for a
// code outside the table.
const char* presetTypeSourceName(std::uint32_t type);
const char* presetTypeNameGroup(std::uint32_t type);
