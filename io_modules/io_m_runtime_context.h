// What the runtime manager keeps while a project is open: the instance status store, the
// services of module scripts (alarms, GPIO, serial ports, stopwatches, timers, RDM), the instance
// and module runtimes by number, the cloud flag, the engine time of the last refresh, the
// certificate and key paths and the runtime state. The services are declared before the runtimes so
// that they outlive them: the runtimes' Lua states hold the objects registered with them. HTTP goes
// the other way: its pending Responses hold references into the modules' Lua states, so it goes
// first.
#pragma once

#include "io_modules/io_m_alarm_registry.h"
#include "io_modules/io_m_gpio_manager.h"
#include "io_modules/io_m_http_context.h"
#include "io_modules/io_m_network_policy.h"
#include "io_modules/io_m_rdm.h"
#include "io_modules/io_m_runtime_instance.h"
#include "io_modules/io_m_runtime_module.h"
#include "io_modules/io_m_serial_manager.h"
#include "io_modules/io_m_status_publisher.h"
#include "io_modules/io_m_stopwatch_registry.h"
#include "io_modules/io_m_timer_registry.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>

class IoMRuntimeContext
{
public:
    enum State : std::uint32_t {
        New = 0,
        Loaded = 1,
        Starting = 2,
        Running = 3,
        Stopped = 4,
    };

    IoMRuntimeContext() = default;
    // The pending Responses first, then instances: they run in their modules' Lua states and
    // report to the status store.
    ~IoMRuntimeContext()
    {
        http.reset();
        instanceRuntimes.clear();
        moduleRuntimes.clear();
    }
    IoMRuntimeContext(const IoMRuntimeContext&) = delete;
    IoMRuntimeContext& operator=(const IoMRuntimeContext&) = delete;

    IoMStatusPublisher statusPublisher;
    std::unique_ptr<IoMAlarmRegistry> alarms = std::make_unique<IoMAlarmRegistry>();
    std::unique_ptr<IoMGpioManager> gpioManager = std::make_unique<IoMGpioManager>();
    std::unique_ptr<IoMSerialManager> serialManager = std::make_unique<IoMSerialManager>();
    std::unique_ptr<IoMStopwatchRegistry> stopwatches = std::make_unique<IoMStopwatchRegistry>();
    std::unique_ptr<IoMTimerRegistry> timers = std::make_unique<IoMTimerRegistry>();
    std::unique_ptr<IoMRdm> rdm = std::make_unique<IoMRdm>();
    std::map<std::uint32_t, std::unique_ptr<IoMRuntimeInstance>> instanceRuntimes;
    std::map<std::uint32_t, std::unique_ptr<IoMRuntimeModule>> moduleRuntimes;
    // Written by the application's thread, read by scripts on the runtime thread.
    std::atomic<std::uint8_t> cloudConnected{0};
    std::int64_t engineTime = 0;
    QString sslCertificatePath;
    QString sslKeyPath;
    // The hosts each module may reach; forgotten at every apply of project changes.
    IoMNetworkPolicy networkPolicy;
    // Module requests and their pending Responses; made on the runtime thread with the context.
    std::unique_ptr<IoMHttpContext> http;
    // Read by IoM::isActive on other threads.
    std::atomic<std::uint32_t> state{New};
};
