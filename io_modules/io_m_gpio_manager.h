// The digital and analog inputs and digital outputs that the module scripts of one runtime
// have bound, by hardware resource: a resource is bound to one object at a time. Input changes
// would reach the stored callables; nothing in this system delivers them, so bound inputs keep
// their first reading and outputs only store their state.
#pragma once

#include "model/programming/analog_input_resource.h"
#include "model/programming/digital_input_resource.h"
#include "model/programming/digital_output_resource.h"

#include <cstdint>
#include <functional>
#include <memory>

class IoMGpioManager
{
public:
    using LevelCallable = std::function<void(std::uint8_t)>;
    using StateCallable = std::function<void(bool)>;

    IoMGpioManager();
    ~IoMGpioManager();
    IoMGpioManager(const IoMGpioManager&) = delete;
    IoMGpioManager& operator=(const IoMGpioManager&) = delete;

    // False when the resource is bound already.
    bool bindAnalogInput(const AnalogInputResource& resource, LevelCallable onLevel);
    void unbindAnalogInput(const AnalogInputResource& resource);
    bool analogInputLevel(const AnalogInputResource& resource, std::uint8_t& level) const;

    bool bindDigitalInput(const DigitalInputResource& resource, StateCallable onState,
                          StateCallable onHeld, StateCallable onRepeat);
    void unbindDigitalInput(const DigitalInputResource& resource);
    bool digitalInputState(const DigitalInputResource& resource, bool& state, bool& held) const;

    bool bindDigitalOutput(const DigitalOutputResource& resource);
    void unbindDigitalOutput(const DigitalOutputResource& resource);
    bool digitalOutputState(const DigitalOutputResource& resource, bool& state) const;
    void setDigitalOutputState(const DigitalOutputResource& resource, bool state);

    // Called by every refresh of the runtime; no source of changes exists to poll.
    void refresh();

private:
    struct Record;
    std::unique_ptr<Record> m_record;
};
