// The event that carries one universe frame of live output from the engine thread to the
// receiver on the main thread: the id of the controller whose universe it is and the frame,
// owned by the event and freed with it.
#pragma once

#include "output/live_output_frame.h"

#include <QEvent>

#include <cstdint>
#include <memory>

namespace OutputLive {

class DmxOutputEvent : public QEvent
{
public:
    DmxOutputEvent(std::uint32_t controllerId, std::unique_ptr<LiveOutputFrame> frame);

    // Registered with Qt on first use; the same number afterwards.
    static QEvent::Type type();

    std::uint32_t controllerId() const { return m_controllerId; }
    const LiveOutputFrame& frame() const { return *m_frame; }

private:
    std::uint32_t m_controllerId;
    std::unique_ptr<LiveOutputFrame> m_frame;
};

} // namespace OutputLive
