// UniverseBasedOutputDriver: the common body of the output drivers that hold one row of channel
// records per universe, keyed by a 32-bit universe key in ascending order. The engine's
// `ControllerOutputs` makes one per output kind and controller through the factory that
// `OutputDrivers::install` sets; once per tick its output pass builds one `LiveOutputFrame` per
// row and posts it to the live-output receiver. Drivers open no sockets.
#pragma once

#include "components/lx_engine/playback/output_driver.h"
#include "model/output_driver_type.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class LiveOutputFrame;
class UniverseAddress;

class UniverseBasedOutputDriver : public OutputDriver
{
public:
    struct Entry
    {
        std::uint32_t universeId = 0xFFFFFFFFu;
        std::vector<OutputChannel> channels;
    };
    using Entries = std::map<std::uint32_t, Entry>;

    explicit UniverseBasedOutputDriver(std::int32_t controllerId);

    void addUniverse(const Universe& universe, bool flag) override;
    void removeUniverse(const Universe& universe) override;
    bool output() override;
    void refreshChannelCounts() override;
    void bindChannels(const Universe& universe, const PatchRecord& record,
                      const FixtureElement& element, const FixtureModelElement* definition,
                      PlayFixElement& playElement) override;
    void unbindChannels(const Universe& universe, const PatchRecord& record) override;
    void bindElementChannels(const Universe& universe, std::uint32_t firstChannel,
                             std::uint32_t channelCount, std::uint32_t firstElement,
                             std::uint8_t components) override;
    void unbindElementChannels(const Universe& universe, std::uint32_t firstChannel,
                               std::uint32_t channelCount) override;
    bool channelRecords(const Universe& universe, OutputChannel*& first,
                        OutputChannel*& end) override;
    bool swapChannelRecords(const Universe& universe, std::vector<OutputChannel>& records) override;
    bool parkChannel(const Universe& universe, std::uint32_t index, std::uint8_t value) override;
    bool unparkChannel(const Universe& universe, std::uint32_t index) override;

    bool hasBoundChannels(const Universe& universe) const override;
    // The key of an address: its 16-bit universe number unless a driver keys otherwise.
    virtual std::uint32_t universeKey(const UniverseAddress& address) const;

    const Entries& entries() const { return m_entries; }

protected:
    // Whether the driver holds universes of this key.
    virtual bool acceptsKey(std::uint32_t key, const UniverseAddress& address) const;
    // Records per row.
    virtual std::size_t channelCount() const { return 512; }
    // Re-reads the channel count from the controller; the base count is fixed.
    virtual void readChannelCount() {}
    // Builds and posts the frames of one row; the base sends one frame.
    virtual void sendEntry(std::uint32_t key, const Entry& entry);

    // Fills a frame of the driver's kind for a row: the mask window, the address fields and the
    // chunk's 512 channel bytes (zeros past the row). False when the universe (or its power
    // supply) is gone, and nothing is to be sent.
    bool buildFrame(LiveOutputFrame& frame, const Entry& entry, std::uint8_t chunk) const;
    void postFrame(const Entry& entry, std::uint8_t chunk) const;

    // The controller's refresh rate, 255 when the controller is gone or has none.
    std::uint8_t controllerRefreshRate() const;
    static constexpr std::uint8_t fourthRefreshRate = 3;

    Entries& mutableEntries() { return m_entries; }

private:
    // A range that lies inside the row and holds no bound record.
    static bool isFreeRange(const std::vector<OutputChannel>& channels, std::size_t first,
                            std::size_t count);
    Entry* entryOf(const Universe& universe);
    const Entry* entryOf(const Universe& universe) const;

    Entries m_entries;
};
