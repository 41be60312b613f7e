#include "io_modules/io_m_gpio_manager.h"

#include <map>
#include <utility>

struct IoMGpioManager::Record
{
    std::map<AnalogInputResource, LevelCallable> levelHandlers;
    std::map<DigitalInputResource, StateCallable> stateHandlers;
    std::map<DigitalInputResource, StateCallable> heldHandlers;
    std::map<DigitalInputResource, StateCallable> repeatHandlers;
    std::map<AnalogInputResource, std::uint8_t> levels;
    std::map<DigitalInputResource, std::int32_t> inputCodes;
    std::map<DigitalOutputResource, std::uint8_t> outputStates;
};

IoMGpioManager::IoMGpioManager() : m_record(std::make_unique<Record>()) {}

IoMGpioManager::~IoMGpioManager() = default;

bool IoMGpioManager::bindAnalogInput(const AnalogInputResource& resource, LevelCallable onLevel)
{
    if (m_record->levels.count(resource))
        return false;
    m_record->levels.emplace(resource, 0);
    m_record->levelHandlers[resource] = std::move(onLevel);
    return true;
}

void IoMGpioManager::unbindAnalogInput(const AnalogInputResource& resource)
{
    m_record->levels.erase(resource);
    m_record->levelHandlers.erase(resource);
}

bool IoMGpioManager::analogInputLevel(const AnalogInputResource& resource,
                                      std::uint8_t& level) const
{
    const auto found = m_record->levels.find(resource);
    if (found == m_record->levels.end())
        return false;
    level = found->second;
    return true;
}

bool IoMGpioManager::bindDigitalInput(const DigitalInputResource& resource, StateCallable onState,
                                      StateCallable onHeld, StateCallable onRepeat)
{
    if (m_record->inputCodes.count(resource))
        return false;
    m_record->inputCodes.emplace(resource, 0);
    m_record->stateHandlers[resource] = std::move(onState);
    m_record->heldHandlers[resource] = std::move(onHeld);
    m_record->repeatHandlers[resource] = std::move(onRepeat);
    return true;
}

void IoMGpioManager::unbindDigitalInput(const DigitalInputResource& resource)
{
    m_record->inputCodes.erase(resource);
    m_record->stateHandlers.erase(resource);
    m_record->heldHandlers.erase(resource);
    m_record->repeatHandlers.erase(resource);
}

bool IoMGpioManager::digitalInputState(const DigitalInputResource& resource, bool& state,
                                       bool& held) const
{
    const auto found = m_record->inputCodes.find(resource);
    if (found == m_record->inputCodes.end())
        return false;
    // Code 1: pressed; 2 and 3: held; anything else: neither.
    state = found->second == 1;
    held = found->second == 2 || found->second == 3;
    return true;
}

bool IoMGpioManager::bindDigitalOutput(const DigitalOutputResource& resource)
{
    return m_record->outputStates.emplace(resource, 0).second;
}

void IoMGpioManager::unbindDigitalOutput(const DigitalOutputResource& resource)
{
    m_record->outputStates.erase(resource);
}

bool IoMGpioManager::digitalOutputState(const DigitalOutputResource& resource, bool& state) const
{
    const auto found = m_record->outputStates.find(resource);
    if (found == m_record->outputStates.end())
        return false;
    state = found->second != 0;
    return true;
}

void IoMGpioManager::setDigitalOutputState(const DigitalOutputResource& resource, bool state)
{
    const auto found = m_record->outputStates.find(resource);
    if (found != m_record->outputStates.end())
        found->second = state ? 1 : 0;
}

void IoMGpioManager::refresh() {}
