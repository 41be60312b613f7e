// "Set Remote Device Number": gives a remote device a new address number, with the station
// number of a touch panel's station moving along. A device renumbered from above its type's
// number range (the numbers its hardware wheel reaches) into it is addressed by number from then
// on and loses its serial number; the step back gives it back. Refused without a change, when
// another device of the type has the number, or when a station already has it. Redo and undo
// are one exchange; the next command for the same device merges, keeping the number from before
// the first edit and taking over a serial number that the later edit put aside.
#pragma once

#include "commands/exchange_command.h"

#include <QString>

#include <cstdint>

class SetRemoteDeviceNumberCommand : public ExchangeCommand<std::pair<std::uint8_t, QString>>
{
public:
    SetRemoteDeviceNumberCommand(std::uint32_t deviceId, std::uint8_t number,
                                 QUndoCommand* parent = nullptr);
    ~SetRemoteDeviceNumberCommand() override;

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;
    bool prepare() override;

    std::uint32_t device() const { return m_device; }
    // The number the next step writes.
    std::uint8_t number() const { return stored().first; }
    // The serial number put aside by the last step down into the type's range.
    const QString& serialStash() const { return stored().second; }

protected:
    void exchange(std::pair<std::uint8_t, QString>& values,
                  TimelineBuilder::OperationsMap& rebuilds) override;

private:
    std::uint32_t m_device;
};
