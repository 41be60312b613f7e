// A playlist action that fires a trigger; instant. Stored as a text and the trigger id (u32).
#pragma once

#include "model/programming/vob_play_action.h"

#include <QString>

#include <cstdint>

namespace Vob {

class TriggerPlayAction : public PlayActionKind<TriggerPlayAction, 360, PlayAction::Trigger, true>
{
public:
    const QString& text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    std::uint32_t triggerId() const { return m_id; }
    void setTriggerId(std::uint32_t id) { m_id = id; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;

private:
    QString m_text;
    std::uint32_t m_id = 0xFFFFFFFFu;
};

} // namespace Vob
