// "Delete Devices": removes a set of remote devices with what they brought: their universes,
// their DALI interfaces (each with its universe and its interaction endpoints; interactions
// that used them lose those endpoints) and, for a touch panel, its touch station, whose removal
// takes the device along. The remote-device library and the device properties push it with the
// selected devices. Everything it removes is worked out from the committed project when it is
// made; ids of devices that no longer exist are dropped then. Nothing left to remove refuses it
// silently. Undoes by record and swap.
#pragma once

#include "commands/tovik_undo_command.h"

#include "zelkor_core/containers/bitvector.h"

class DeleteRemoteDevicesCommand : public TovikUndoCommand
{
public:
    DeleteRemoteDevicesCommand(const bitvector& deviceIds, TovikAppEngine& engine);
    ~DeleteRemoteDevicesCommand() override;

    bool prepare() override;

    // What the command removes: the devices other than touch panels, and the rest.
    const bitvector& deviceIds() const { return m_deviceIds; }
    const bitvector& daliInterfaceIds() const { return m_daliInterfaceIds; }
    const bitvector& stationIds() const { return m_stationIds; }
    const bitvector& universeIds() const { return m_universeIds; }

protected:
    void doRedo() override;
    void doUndo() override;
    void beforeExecute() override;
    void afterCommit() override;

private:
    void collect();
    void removeDaliInterfaces();

    bitvector m_deviceIds;
    bitvector m_daliInterfaceIds;
    bitvector m_stationIds;
    bitvector m_universeIds;
};
