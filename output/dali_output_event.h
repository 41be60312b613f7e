// The event that carries one DALI command of live output to the receiver on the main thread: a
// copy of the stored command, whose byte 0 names the DALI interface and byte 1 holds the DALI
// address byte (top bits 01 short address, 10 group, 11 broadcast, low six bits the number).
#pragma once

#include "protocols/dali_macro.h"

#include <QEvent>

#include <cstdint>

namespace OutputLive {

class DaliOutputEvent : public QEvent
{
public:
    // Holds a cleared command until one is set.
    DaliOutputEvent();
    explicit DaliOutputEvent(const DaliMacro& command);

    // Registered with Qt on first use; the same number afterwards.
    static QEvent::Type type();

    const DaliMacro& command() const { return m_command; }
    void setCommand(const DaliMacro& command) { m_command = command; }

    std::uint8_t interfaceId() const { return m_command.interface(); }
    // How the receiver addresses the command: 1 short address, 2 group, 3 broadcast; 0 for an
    // address byte below 0x40, which is not sent.
    std::uint8_t addressKind() const;
    // The short address or group (the low six bits); 0 for a broadcast.
    std::uint8_t addressNumber() const;

private:
    DaliMacro m_command;
};

} // namespace OutputLive
