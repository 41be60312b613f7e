// What the scene and media-clip commands need of the timeline element painter (engine member
// 86): before scenes or clips go, the painter is told, so that it stops offering one of them as
// its current preset. The painter implements it beside EngineService; an empty member tells no
// one.
#pragma once

#include "zelkor_core/containers/bitvector.h"

class TovikAppEngine;

class TimelineElementPainterAccess
{
public:
    // The engine member that provides it.
    static constexpr int member = 86;

    virtual ~TimelineElementPainterAccess();

    virtual void forgetScenes(const bitvector& sceneIds) = 0;
    virtual void forgetMediaClips(const bitvector& clipIds) = 0;

    // The engine's painter, or null.
    static TimelineElementPainterAccess* of(const TovikAppEngine& engine);
    // Tell the engine's painter, when there is one.
    static void notifyScenesForgotten(const TovikAppEngine& engine, const bitvector& sceneIds);
    static void notifyMediaClipsForgotten(const TovikAppEngine& engine, const bitvector& clipIds);
};
