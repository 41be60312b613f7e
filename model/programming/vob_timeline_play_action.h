// A playlist action that starts, stops or toggles a timeline; instant. Stored as a text, the
// timeline id (u32) and the mode (i32).
#pragma once

#include "model/programming/vob_play_action.h"

#include <QString>

#include <cstdint>

namespace Vob {

class TimelinePlayAction
    : public PlayActionKind<TimelinePlayAction, 361, PlayAction::Timeline, true>
{
public:
    enum Mode { Start = 0, Stop = 1, Toggle = 2 };

    const QString& text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    std::uint32_t timelineId() const { return m_id; }
    void setTimelineId(std::uint32_t id) { m_id = id; }
    std::int32_t mode() const { return m_mode; }
    void setMode(std::int32_t mode) { m_mode = mode; }
    // The translated "Start", "Stop" or "Toggle"; empty for any other mode.
    QString modeText() const;

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;

private:
    QString m_text;
    std::uint32_t m_id = 0xFFFFFFFFu;
    std::int32_t m_mode = Start;
};

} // namespace Vob
