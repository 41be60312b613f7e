// What the runtime manager keeps while a project is open: the instance and module runtimes by
// number, the instance status store, the cloud flag, the engine time of the last refresh, the
// certificate and key paths and the runtime state. The services of module scripts (timers,
// serial ports, HTTP, RDM) join it as they are built.
#pragma once

#include "io_modules/io_m_runtime_instance.h"
#include "io_modules/io_m_runtime_module.h"
#include "io_modules/io_m_status_publisher.h"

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
    // Instances first: they run in their modules' Lua states and report to the status store.
    ~IoMRuntimeContext()
    {
        instanceRuntimes.clear();
        moduleRuntimes.clear();
    }
    IoMRuntimeContext(const IoMRuntimeContext&) = delete;
    IoMRuntimeContext& operator=(const IoMRuntimeContext&) = delete;

    IoMStatusPublisher statusPublisher;
    std::map<std::uint32_t, std::unique_ptr<IoMRuntimeInstance>> instanceRuntimes;
    std::map<std::uint32_t, std::unique_ptr<IoMRuntimeModule>> moduleRuntimes;
    // Written by the application's thread, read by scripts on the runtime thread.
    std::atomic<std::uint8_t> cloudConnected{0};
    std::int64_t engineTime = 0;
    QString sslCertificatePath;
    QString sslKeyPath;
    // Read by IoM::isActive on other threads.
    std::atomic<std::uint32_t> state{New};
};
