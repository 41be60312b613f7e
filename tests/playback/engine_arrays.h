// The typed arrays of the engine's programming, as the engine tests and benchmarks make their
// databases from them (ending with the entry of array id -1).
#pragma once

#include "archive/array_definition.h"

#include <QString>

inline const Archive::ArrayDefinition* engineArrayDefinitions()
{
    static const Archive::ArrayDefinition definitions[] = {
        {0, 0xBFFFFFFFu, QStringLiteral("misc"), 23},
        {1, 0xBFFFFFFFu, QStringLiteral("function"), 64},
        {2, 0xBFFFFFFFu, QStringLiteral("fixture"), 2000},
        {3, 0xBFFFFFFFu, QStringLiteral("fixture_element"), 20000},
        {4, 0xBFFFFFFFu, QStringLiteral("fixture_instance"), 4000},
        {5, 0xBFFFFFFFu, QStringLiteral("group"), 3000},
        {6, 0xBFFFFFFFu, QStringLiteral("static_scene"), 1000},
        {8, 0xBFFFFFFFu, QStringLiteral("pixel_matrix"), 100},
        {9, 0xBFFFFFFFu, QStringLiteral("frame_array"), 500},
        {14, 0xBFFFFFFFu, QStringLiteral("timeline"), 1000},
        {15, 0xBFFFFFFFu, QStringLiteral("cuelist"), 1000},
        {19, 0xBFFFFFFFu, QStringLiteral("controller"), 100},
        {20, 0xBFFFFFFFu, QStringLiteral("remote_device"), 100},
        {30, 0xBFFFFFFFu, QStringLiteral("universe"), 1000},
        {31, 0xBFFFFFFFu, QStringLiteral("dimmer_curve"), 100},
        {32, 0xBFFFFFFFu, QStringLiteral("crossfade_path"), 100},
        {33, 0xBFFFFFFFu, QStringLiteral("fx_table"), 100},
        {34, 0xBFFFFFFFu, QStringLiteral("fixture_model"), 1000},
        {36, 0xBFFFFFFFu, QStringLiteral("composition"), 100},
        {42, 0xBFFFFFFFu, QStringLiteral("replication"), 100},
        {43, 0xBFFFFFFFu, QStringLiteral("adjustment"), 100},
        {45, 0xBFFFFFFFu, QStringLiteral("space"), 100},
        {46, 0xBFFFFFFFu, QStringLiteral("tag_set"), 100},
        {47, 0xBFFFFFFFu, QStringLiteral("tag"), 1000},
        {48, 0xBFFFFFFFu, QStringLiteral("scene"), 1000},
        {52, 0xBFFFFFFFu, QStringLiteral("schedule"), 2000},
        {54, 0xBFFFFFFFu, QStringLiteral("playback_group"), 1000},
        {-1, 0, QString(), 0}};
    return definitions;
}
