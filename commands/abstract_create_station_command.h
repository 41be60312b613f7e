// The base of "Create Device" and "Copy Device": puts one new station of a catalogue model on the
// plan with, for a touch model (device type below 100), the remote device that stands for it on
// the controller side. The validity test looks the model up, checks the station capacity and,
// for a touch model, the touch-device limit and the remote-device capacity, each with its own
// message, then lets the subclass prepare the station record. The first redo numbers and
// creates; undo removes the station with its device and keeps what it removed; a later redo
// puts those back under the same ids and numbers. After the first execution only, the new
// station becomes the only selected one and the creation events reach the application.
#pragma once

#include "commands/tovik_undo_command.h"

#include "operations/removed_station.h"
#include "operations/station_creation_parameters.h"

#include <QUuid>

#include <cstdint>
#include <optional>

class AbstractCreateStationCommand : public TovikUndoCommand
{
public:
    AbstractCreateStationCommand(const QUuid& modelId, const SpaceLocation& location,
                                 TovikAppEngine& engine, const QString& text);
    ~AbstractCreateStationCommand() override;

    bool prepare() override;

    // INVALID_OBJECT until the first redo committed; the same on every later redo.
    std::uint32_t createdStation() const { return m_createdStation; }
    std::uint32_t createdRemoteDevice() const { return m_createdRemoteDevice; }
    std::uint32_t number() const { return m_station.number; }
    // Null when the catalogue does not know the model.
    const StationModel* stationModel() const { return m_model ? &*m_model : nullptr; }
    const StationCreationParameters& station() const { return m_station; }

protected:
    // Touch models (class below 100) get a remote device and count against the touch limit.
    bool isTouchModel() const;
    // From the validity test, after the limits: fills in what the station starts with.
    virtual bool prepareConfiguration(StationCreationParameters& station) = 0;
    // From the first redo: creates the station object; its id or INVALID_OBJECT.
    virtual std::uint32_t createStationObject(const StationCreationParameters& station) = 0;

    void doRedo() override;
    void doUndo() override;
    void beforeExecute() override;
    void afterCommit() override;
    void onFailure() override;

private:
    void createFirst();
    void announceCreation();

    std::optional<StationModel> m_model;
    StationCreationParameters m_station;
    std::uint32_t m_createdStation = Archive::INVALID_OBJECT;
    std::uint32_t m_createdRemoteDevice = Archive::INVALID_OBJECT;
    RemovedStation m_removedObjects;
    // Whether a creation has committed; until then every redo is a first one.
    bool m_created = false;
    bool m_announce = false;
};
