// What the space commands need of the space editor (engine member 78): before spaces are
// removed the editor is told, so that a drag of one of them is abandoned. The space editor
// implements it beside EngineService; an empty member tells no one.
#pragma once

#include "zelkor_core/containers/bitvector.h"

class TovikAppEngine;

class SpaceEditorAccess
{
public:
    // The engine member that provides it.
    static constexpr int member = 78;

    virtual ~SpaceEditorAccess();

    virtual void onSpacesRemoved(const bitvector& spaceIds) = 0;

    // The engine's space editor is told of the removal, when there is one.
    static void notifySpacesRemoved(const TovikAppEngine& engine, const bitvector& spaceIds);
};
