// ControllerOutputs: the output drivers of one controller, one per output type, each with the
// number of the controller's universes of that type. The first universe of a type creates its
// driver through the installed driver factory, the last one to leave destroys it; the count
// belongs to the driver, so a universe added twice leaves after two removals. DALI universes
// (type 512) never reach a driver; the engine binds them to its DALI play fixture elements.
//
// The engine keeps one per controller in its 40-slot output-set table. Structure changes and
// binding run on the engine thread (or while it is stopped); the channel access runs on other
// threads too. One mutex per set serialises all of them with the output pass, so a channel read
// or park never meets a pass over the same records.
#pragma once

#include "components/lx_engine/playback/output_channel.h"
#include "components/lx_engine/playback/output_driver.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class FixtureElement;
class FixtureModelElement;
class PlayFixElement;
class Universe;
struct PatchRecord;

class ControllerOutputs
{
public:
    struct DriverEntry
    {
        std::unique_ptr<OutputDriver> driver;
        std::int32_t universeCount = 0;
    };
    using Drivers = std::map<std::uint16_t, DriverEntry>;

    explicit ControllerOutputs(std::int32_t controllerId);
    ~ControllerOutputs();
    ControllerOutputs(const ControllerOutputs&) = delete;
    ControllerOutputs& operator=(const ControllerOutputs&) = delete;

    std::int32_t controllerId() const { return m_controllerId; }

    // Whether a type makes a driver (1, 4, 8, 16, 64, 128, 256), and the factory flag it makes
    // it with (set for 128, clear for 256 and the others).
    static bool hasDriverType(std::uint16_t type);
    static bool driverFlag(std::uint16_t type);

    // Installs the process-wide driver factory (an empty function removes it) and answers the
    // previous one. Without a factory no driver is made and universes are not output.
    static OutputDriverFactory setDriverFactory(OutputDriverFactory factory);

    // Counts the universe at its type's driver (made on the first universe) and lets the driver
    // add it. A type without a driver is accepted and outputs nothing.
    void addUniverse(const Universe& universe, bool flag);
    // Uncounts the universe: the last one of its type destroys the driver, else the driver
    // removes it.
    void removeUniverse(const Universe& universe);
    // A channel patch entry: the driver clears the entry's range for the fixture binding.
    void bindChannels(const Universe& universe, const PatchRecord& entry);
    // A fixture patch entry: the driver binds the range to the play fixture element's values.
    // False, with nothing bound, when a channel of the range is bound already (the entry
    // overlaps another one).
    bool bindFixture(const Universe& universe, const FixtureElement& element,
                     const FixtureModelElement* description, const PatchRecord& entry,
                     PlayFixElement& playElement);
    // Exchanges the universe's channel records with records (detaching the old ones into it);
    // false when no driver holds the universe.
    bool unbindChannels(const Universe& universe, std::vector<OutputChannel>& records);
    // Every driver's output pass, ascending type order, each whatever the others reported; true
    // when any pass sent (false without drivers).
    bool sendOutput();
    // Every driver re-reads its channel counts, ascending type order.
    void resetDrivers();

    // Channel access, any thread. A copy of the universe's records (false and nothing written
    // when no driver holds it); park and unpark of a 0-based channel.
    bool channelRecords(const Universe& universe, std::vector<OutputChannel>& records) const;
    bool parkChannel(const Universe& universe, std::uint32_t index, std::uint8_t value);
    bool unparkChannel(const Universe& universe, std::uint32_t index);

    // The driver of a type, or null; the universes counted at it (0 without a driver).
    OutputDriver* driver(std::uint16_t type) const;
    std::int32_t universeCount(std::uint16_t type) const;
    // The types that have a driver, ascending.
    std::vector<std::uint16_t> driverTypes() const;

private:
    OutputDriver* driverOf(const Universe& universe) const;

    std::int32_t m_controllerId;
    mutable std::mutex m_mutex;
    Drivers m_drivers;
};
