#include "components/lx_engine/playback/controller_outputs.h"

#include "model/universe.h"

#include <algorithm>
#include <utility>

namespace {

std::mutex& outputDriverFactoryMutex()
{
    static std::mutex mutex;
    return mutex;
}

OutputDriverFactory& installedOutputDriverFactory()
{
    static OutputDriverFactory factory;
    return factory;
}

std::unique_ptr<OutputDriver> makeOutputDriver(std::uint16_t type, std::int32_t controllerId)
{
    OutputDriverFactory factory;
    {
        std::lock_guard<std::mutex> lock(outputDriverFactoryMutex());
        factory = installedOutputDriverFactory();
    }
    if (!factory)
        return nullptr;
    return factory(type, controllerId, ControllerOutputs::driverFlag(type));
}

std::uint16_t universeOutputType(const Universe& universe)
{
    return static_cast<std::uint16_t>(universe.address().type());
}

} // namespace

ControllerOutputs::ControllerOutputs(std::int32_t controllerId) : m_controllerId(controllerId) {}

ControllerOutputs::~ControllerOutputs() = default;

bool ControllerOutputs::hasDriverType(std::uint16_t type)
{
    switch (type) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 64:
    case 128:
    case 256:
        return true;
    default:
        return false;
    }
}

bool ControllerOutputs::driverFlag(std::uint16_t type)
{
    return type == 128;
}

OutputDriverFactory ControllerOutputs::setDriverFactory(OutputDriverFactory factory)
{
    std::lock_guard<std::mutex> lock(outputDriverFactoryMutex());
    std::swap(installedOutputDriverFactory(), factory);
    return factory;
}

void ControllerOutputs::addUniverse(const Universe& universe, bool flag)
{
    const std::uint16_t type = universeOutputType(universe);
    if (!hasDriverType(type))
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_drivers.find(type);
    if (it == m_drivers.end()) {
        std::unique_ptr<OutputDriver> driver = makeOutputDriver(type, m_controllerId);
        if (!driver)
            return;
        it = m_drivers.emplace(type, DriverEntry{std::move(driver), 0}).first;
    }
    ++it->second.universeCount;
    it->second.driver->addUniverse(universe, flag);
}

void ControllerOutputs::removeUniverse(const Universe& universe)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_drivers.find(universeOutputType(universe));
    if (it == m_drivers.end())
        return;
    if (it->second.universeCount-- <= 1)
        m_drivers.erase(it);
    else
        it->second.driver->removeUniverse(universe);
}

void ControllerOutputs::bindChannels(const Universe& universe, const PatchRecord& entry)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (OutputDriver* driver = driverOf(universe))
        driver->unbindChannels(universe, entry);
}

bool ControllerOutputs::bindFixture(const Universe& universe, const FixtureElement& element,
                                    const FixtureModelElement* description,
                                    const PatchRecord& entry, PlayFixElement& playElement)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    OutputDriver* driver = driverOf(universe);
    if (driver == nullptr)
        return true;
    OutputChannel* first = nullptr;
    OutputChannel* end = nullptr;
    if (driver->channelRecords(universe, first, end)) {
        const std::ptrdiff_t held = end - first;
        const std::ptrdiff_t from = std::min<std::ptrdiff_t>(entry.startChannel, held);
        const std::ptrdiff_t to =
            std::min<std::ptrdiff_t>(std::ptrdiff_t(entry.startChannel) + entry.channelCount, held);
        if (std::any_of(first + from, first + to,
                        [](const OutputChannel& channel) { return channel.isBound(); }))
            return false;
    }
    driver->bindChannels(universe, entry, element, description, playElement);
    return true;
}

bool ControllerOutputs::unbindChannels(const Universe& universe,
                                       std::vector<OutputChannel>& records)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    OutputDriver* driver = driverOf(universe);
    return driver != nullptr && driver->swapChannelRecords(universe, records);
}

bool ControllerOutputs::sendOutput()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    bool sent = false;
    for (auto& entry : m_drivers)
        sent = entry.second.driver->output() || sent;
    return sent;
}

void ControllerOutputs::resetDrivers()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& entry : m_drivers)
        entry.second.driver->refreshChannelCounts();
}

bool ControllerOutputs::channelRecords(const Universe& universe,
                                       std::vector<OutputChannel>& records) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    OutputDriver* driver = driverOf(universe);
    OutputChannel* first = nullptr;
    OutputChannel* end = nullptr;
    if (driver == nullptr || !driver->channelRecords(universe, first, end))
        return false;
    records.assign(first, end);
    return true;
}

bool ControllerOutputs::parkChannel(const Universe& universe, std::uint32_t index,
                                    std::uint8_t value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    OutputDriver* driver = driverOf(universe);
    return driver != nullptr && driver->parkChannel(universe, index, value);
}

bool ControllerOutputs::unparkChannel(const Universe& universe, std::uint32_t index)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    OutputDriver* driver = driverOf(universe);
    return driver != nullptr && driver->unparkChannel(universe, index);
}

OutputDriver* ControllerOutputs::driver(std::uint16_t type) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_drivers.find(type);
    return it != m_drivers.end() ? it->second.driver.get() : nullptr;
}

std::int32_t ControllerOutputs::universeCount(std::uint16_t type) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_drivers.find(type);
    return it != m_drivers.end() ? it->second.universeCount : 0;
}

std::vector<std::uint16_t> ControllerOutputs::driverTypes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::uint16_t> types;
    for (const auto& entry : m_drivers)
        types.push_back(entry.first);
    return types;
}

OutputDriver* ControllerOutputs::driverOf(const Universe& universe) const
{
    const auto it = m_drivers.find(universeOutputType(universe));
    return it != m_drivers.end() ? it->second.driver.get() : nullptr;
}
