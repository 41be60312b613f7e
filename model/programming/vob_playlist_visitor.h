// Receives the actions of a playlist of the second project model one at a time, each by its kind,
// with the id of the action being handed over. Operations it does not override do nothing.
#pragma once

#include <cstdint>

namespace Vob {

class JumpPlayAction;
class MediaPlayAction;
class DelayPlayAction;
class TriggerPlayAction;
class TimelinePlayAction;
class IntensityPlayAction;

class PlaylistVisitor
{
public:
    virtual ~PlaylistVisitor() = 0;

    virtual void visit(const JumpPlayAction&) {}
    virtual void visit(const MediaPlayAction&) {}
    virtual void visit(const DelayPlayAction&) {}
    virtual void visit(const TriggerPlayAction&) {}
    virtual void visit(const TimelinePlayAction&) {}
    virtual void visit(const IntensityPlayAction&) {}

    // Set by the playlist before each action is handed over; 0xFFFFFFFF before the first.
    std::uint32_t currentActionId() const { return m_currentActionId; }
    void setCurrentActionId(std::uint32_t id) { m_currentActionId = id; }

private:
    std::uint32_t m_currentActionId = 0xFFFFFFFFu;
};

} // namespace Vob
