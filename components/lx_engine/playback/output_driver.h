// OutputDriver: turns the engine's channel values into the frames of one output kind for one
// controller. The engine keeps the drivers of a controller in its `ControllerOutputs`; the
// drivers themselves (DMX, Art-Net, KiNET, sACN, MUV DMX, FQW) live with the output subsystem,
// which installs the factory that makes them (`ControllerOutputs::setDriverFactory`).
//
// Every operation runs on the engine thread or while the engine is stopped, except the channel
// access (channelRecords, parkChannel, unparkChannel), which `ControllerOutputs` serialises with
// the output pass.
#pragma once

#include "components/lx_engine/playback/output_channel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class FixtureElement;
class FixtureModelElement;
class PlayFixElement;
class Universe;
struct PatchRecord;

class OutputDriver
{
public:
    explicit OutputDriver(std::int32_t controllerId) : m_controllerId(controllerId) {}
    virtual ~OutputDriver() = default;
    OutputDriver(const OutputDriver&) = delete;
    OutputDriver& operator=(const OutputDriver&) = delete;

    // The `OutputDriverType` code the driver outputs.
    virtual std::uint16_t type() const = 0;
    // Creates the universe's row of channel records (a universe already held keeps its row).
    virtual void addUniverse(const Universe& universe, bool flag) = 0;
    // Erases the universe's row.
    virtual void removeUniverse(const Universe& universe) = 0;
    // The output pass: one frame per universe from the records' current bytes.
    virtual bool output() = 0;
    // Re-reads the controller's refresh rate and resizes every row.
    virtual void refreshChannelCounts() {}
    // Binds the records of the record's range to the play fixture element's channel values.
    // `definition` is the element's definition in the fixture's mode (the engine passes the one
    // of its loaded programming): its patch parts say which of its channels the record's patch
    // group covers, its parameters where each channel sits, its constants the fixed-value
    // channels and its duplicates the mirrored ones. Without a definition nothing is bound.
    virtual void bindChannels(const Universe& universe, const PatchRecord& record,
                              const FixtureElement& element, const FixtureModelElement* definition,
                              PlayFixElement& playElement) = 0;
    // Clears the sources of the record's range; parks and overrides stay.
    virtual void unbindChannels(const Universe& universe, const PatchRecord& record) = 0;
    // Element form: the records of the range from `firstChannel` hold, per element of
    // `components` (3 or 2) records, the code of element index (from `firstElement`) and
    // component instead of a source. Nothing outputs these records' codes.
    virtual void bindElementChannels(const Universe& universe, std::uint32_t firstChannel,
                                     std::uint32_t channelCount, std::uint32_t firstElement,
                                     std::uint8_t components) = 0;
    // Clears the element-form records of the range.
    virtual void unbindElementChannels(const Universe& universe, std::uint32_t firstChannel,
                                       std::uint32_t channelCount) = 0;
    // True when any record of the universe's row is bound.
    virtual bool hasBoundChannels(const Universe& /*universe*/) const { return false; }
    // Gives the first and past-the-end record of the universe's row; false when not held.
    virtual bool channelRecords(const Universe& /*universe*/, OutputChannel*& /*first*/,
                                OutputChannel*& /*end*/)
    {
        return false;
    }
    // Exchanges the universe's row with the records; false when not held.
    virtual bool swapChannelRecords(const Universe& /*universe*/,
                                    std::vector<OutputChannel>& /*records*/)
    {
        return false;
    }
    // Parks channel index (0-based) at value; true when the universe is held.
    virtual bool parkChannel(const Universe& /*universe*/, std::uint32_t /*index*/,
                             std::uint8_t /*value*/)
    {
        return false;
    }
    virtual bool unparkChannel(const Universe& /*universe*/, std::uint32_t /*index*/)
    {
        return false;
    }

    std::int32_t controllerId() const { return m_controllerId; }

private:
    std::int32_t m_controllerId;
};

// Makes the driver of an output type for a controller; the flag selects the FQW form (set: DMX,
// clear: SDI). Null when the type has no driver.
using OutputDriverFactory = std::function<std::unique_ptr<OutputDriver>(
    std::uint16_t type, std::int32_t controllerId, bool flag)>;
