// "Create %1": adds one remote I/O device of a device type to the project controller, with what
// the type brings: a MUV G4 (114) four FQW DMX universes, ports 0 to 3; a MUV D4 (115) four DALI
// interfaces, each with its universe and its interaction endpoints. The device takes the lowest
// free address number of its type. Pushed with the type of the entry the user adds from a list
// of device types. Other types are refused silently; a full project, the limit of four devices
// of one type, and too few free universe or DALI interface ids are refused with a message. The
// new device becomes the selection; undo removes all it brought and redo brings it back under
// the same ids (record and swap).
#pragma once

#include "commands/tovik_undo_command.h"

#include <cstdint>

class CreateRemoteDeviceCommand : public TovikUndoCommand
{
public:
    CreateRemoteDeviceCommand(std::uint8_t type, TovikAppEngine& engine);
    ~CreateRemoteDeviceCommand() override;

    bool prepare() override;

    // -1 until the first execution created the device.
    std::int64_t deviceId() const { return m_deviceId; }

protected:
    void doRedo() override;
    void doUndo() override;
    void beforeExecute() override;
    void afterCommit() override;
    void onFailure() override;

private:
    void create();

    std::uint8_t m_type;
    // The universes (114) or DALI interfaces (115) the device needs; 0 for other types.
    std::uint16_t m_count;
    std::int64_t m_deviceId = -1;
};
