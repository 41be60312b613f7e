// A recording output driver for the engine's output stage: it keeps one row of channel records
// per universe (keyed by the universe's address), binds a fixture patch entry's range to the
// play fixture element's parameter outputs in function order (16-bit ones coarse then fine),
// and records the frame of every universe at every output pass. `RecordingDriverFactory`
// installs it as the process-wide driver factory for its lifetime and keeps the shared log:
// the drivers made (type, controller, flag), how many were destroyed, how many universes they
// were asked to remove, the frames and the order of the passes; a pass answers the result set
// for its type (true by default). A driver also counts calls that overlapped another call on it,
// which the output set's lock must prevent.
#pragma once

#include "components/lx_engine/playback/controller_outputs.h"
#include "components/lx_engine/playback/output_driver.h"
#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/play_param_base.h"

#include "model/patch_record.h"
#include "model/universe.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace OutputTest {

using Frame = std::vector<std::uint8_t>;

struct RecordedFrame
{
    std::int32_t controllerId = -1;
    std::uint16_t type = 0;
    UniverseAddress address;
    // The driver's output pass that sent it, counted from 1.
    int pass = 0;
    Frame bytes;
};

struct MadeDriver
{
    std::uint16_t type = 0;
    std::int32_t controllerId = -1;
    bool flag = false;
};

struct RecordingLog
{
    std::vector<RecordedFrame> framesOf(const UniverseAddress& address) const
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<RecordedFrame> found;
        for (const RecordedFrame& frame : frames) {
            if (frame.address == address)
                found.push_back(frame);
        }
        return found;
    }
    std::size_t frameCount() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return frames.size();
    }

    mutable std::mutex mutex;
    std::vector<MadeDriver> made;
    int destroyed = 0;
    int removals = 0;
    std::map<std::uint16_t, bool> passResults;
    std::vector<RecordedFrame> frames;
    // Driver types in the order their passes ran.
    std::vector<std::uint16_t> passOrder;
    std::atomic<int> overlaps{0};
};

class RecordingOutputDriver : public OutputDriver
{
public:
    RecordingOutputDriver(std::shared_ptr<RecordingLog> log, std::uint16_t type,
                          std::int32_t controllerId)
        : OutputDriver(controllerId), m_log(std::move(log)), m_type(type)
    {
    }
    ~RecordingOutputDriver() override
    {
        std::lock_guard<std::mutex> lock(m_log->mutex);
        ++m_log->destroyed;
    }

    std::uint16_t type() const override { return m_type; }
    void addUniverse(const Universe& universe, bool) override
    {
        Guard guard(*this);
        auto& row = m_rows[universe.address()];
        if (row.empty())
            row.resize(universe.address().channelCount());
    }
    void removeUniverse(const Universe& universe) override
    {
        Guard guard(*this);
        m_rows.erase(universe.address());
        std::lock_guard<std::mutex> lock(m_log->mutex);
        ++m_log->removals;
    }
    bool output() override
    {
        Guard guard(*this);
        ++m_passes;
        std::vector<RecordedFrame> sent;
        for (const auto& row : m_rows) {
            RecordedFrame frame{controllerId(), m_type, row.first, m_passes, {}};
            for (const OutputChannel& channel : row.second)
                frame.bytes.push_back(channel.outputValue());
            sent.push_back(std::move(frame));
        }
        std::lock_guard<std::mutex> lock(m_log->mutex);
        m_log->passOrder.push_back(m_type);
        m_log->frames.insert(m_log->frames.end(), sent.begin(), sent.end());
        const auto result = m_log->passResults.find(m_type);
        return result == m_log->passResults.end() || result->second;
    }
    void bindChannels(const Universe& universe, const PatchRecord& record, const FixtureElement&,
                      const FixtureModelElement*, PlayFixElement& playElement) override
    {
        Guard guard(*this);
        std::vector<OutputChannel>* row = rowOf(universe);
        if (row == nullptr || std::size_t(record.startChannel) + record.channelCount > row->size())
            return;
        std::size_t channel = record.startChannel;
        const std::size_t end = channel + record.channelCount;
        for (const auto& param : playElement.params) {
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(&param.second->output);
            if (param.second->is16Bit() && channel + 1 < end) {
                (*row)[channel++].bindAddress(bytes + 1);
                (*row)[channel++].bindAddress(bytes);
            } else if (channel < end) {
                (*row)[channel++].bindAddress(bytes);
            }
        }
    }
    void unbindChannels(const Universe& universe, const PatchRecord& record) override
    {
        Guard guard(*this);
        std::vector<OutputChannel>* row = rowOf(universe);
        if (row == nullptr)
            return;
        for (std::size_t i = record.startChannel;
             i < std::size_t(record.startChannel) + record.channelCount && i < row->size(); ++i)
            (*row)[i].unbind();
    }
    void bindElementChannels(const Universe&, std::uint32_t, std::uint32_t, std::uint32_t,
                             std::uint8_t) override
    {
    }
    void unbindElementChannels(const Universe&, std::uint32_t, std::uint32_t) override {}
    bool channelRecords(const Universe& universe, OutputChannel*& first,
                        OutputChannel*& end) override
    {
        Guard guard(*this);
        std::vector<OutputChannel>* row = rowOf(universe);
        if (row == nullptr)
            return false;
        first = row->data();
        end = row->data() + row->size();
        return true;
    }
    bool swapChannelRecords(const Universe& universe, std::vector<OutputChannel>& records) override
    {
        Guard guard(*this);
        std::vector<OutputChannel>* row = rowOf(universe);
        if (row == nullptr)
            return false;
        row->swap(records);
        return true;
    }
    bool parkChannel(const Universe& universe, std::uint32_t index, std::uint8_t value) override
    {
        Guard guard(*this);
        std::vector<OutputChannel>* row = rowOf(universe);
        if (row == nullptr)
            return false;
        if (index < row->size())
            (*row)[index].park(value);
        return true;
    }
    bool unparkChannel(const Universe& universe, std::uint32_t index) override
    {
        Guard guard(*this);
        std::vector<OutputChannel>* row = rowOf(universe);
        if (row == nullptr || index >= row->size())
            return false;
        (*row)[index].unpark();
        return true;
    }

private:
    // Counts a call that begins while another one runs.
    struct Guard
    {
        explicit Guard(RecordingOutputDriver& driver) : driver(driver)
        {
            if (driver.m_busy.fetch_add(1) != 0)
                ++driver.m_log->overlaps;
        }
        ~Guard() { driver.m_busy.fetch_sub(1); }
        RecordingOutputDriver& driver;
    };

    std::vector<OutputChannel>* rowOf(const Universe& universe)
    {
        const auto it = m_rows.find(universe.address());
        return it != m_rows.end() ? &it->second : nullptr;
    }

    std::shared_ptr<RecordingLog> m_log;
    std::uint16_t m_type;
    std::map<UniverseAddress, std::vector<OutputChannel>> m_rows;
    int m_passes = 0;
    std::atomic<int> m_busy{0};
};

// Installs the recording drivers as the driver factory; the previous factory comes back after.
class RecordingDriverFactory
{
public:
    RecordingDriverFactory() : log(std::make_shared<RecordingLog>())
    {
        std::shared_ptr<RecordingLog> shared = log;
        m_previous = ControllerOutputs::setDriverFactory(
            [shared](std::uint16_t type, std::int32_t controllerId, bool flag) {
                {
                    std::lock_guard<std::mutex> lock(shared->mutex);
                    shared->made.push_back({type, controllerId, flag});
                }
                return std::unique_ptr<OutputDriver>(
                    std::make_unique<RecordingOutputDriver>(shared, type, controllerId));
            });
    }
    ~RecordingDriverFactory() { ControllerOutputs::setDriverFactory(std::move(m_previous)); }
    RecordingDriverFactory(const RecordingDriverFactory&) = delete;
    RecordingDriverFactory& operator=(const RecordingDriverFactory&) = delete;

    std::shared_ptr<RecordingLog> log;

private:
    OutputDriverFactory m_previous;
};

} // namespace OutputTest
