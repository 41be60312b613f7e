#include "output/dali_output_event.h"

namespace OutputLive {

DaliOutputEvent::DaliOutputEvent() : QEvent(type()) {}

DaliOutputEvent::DaliOutputEvent(const DaliMacro& command) : QEvent(type()), m_command(command) {}

QEvent::Type DaliOutputEvent::type()
{
    static const QEvent::Type registered = QEvent::Type(QEvent::registerEventType());
    return registered;
}

std::uint8_t DaliOutputEvent::addressKind() const
{
    return std::uint8_t(m_command.address() >> 6);
}

std::uint8_t DaliOutputEvent::addressNumber() const
{
    return addressKind() == 3 ? 0 : std::uint8_t(m_command.address() & 0x3F);
}

} // namespace OutputLive
