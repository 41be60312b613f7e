#include "output/dmx_output_event.h"

namespace OutputLive {

DmxOutputEvent::DmxOutputEvent(std::uint32_t controllerId, std::unique_ptr<LiveOutputFrame> frame)
    : QEvent(type()), m_controllerId(controllerId), m_frame(std::move(frame))
{
}

QEvent::Type DmxOutputEvent::type()
{
    static const QEvent::Type registered = QEvent::Type(QEvent::registerEventType());
    return registered;
}

} // namespace OutputLive
