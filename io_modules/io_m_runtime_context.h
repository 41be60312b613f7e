// What the runtime manager keeps while a project is open: the module runtimes by module number,
// the cloud flag, the engine time of the last refresh, the certificate and key paths and the
// runtime state. The services of module scripts (status store, timers, serial ports, HTTP, RDM)
// and the instance runtimes join it as they are built.
#pragma once

#include "io_modules/io_m_http_context.h"
#include "io_modules/io_m_network_policy.h"
#include "io_modules/io_m_runtime_module.h"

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
    IoMRuntimeContext(const IoMRuntimeContext&) = delete;
    IoMRuntimeContext& operator=(const IoMRuntimeContext&) = delete;

    std::map<std::uint32_t, std::unique_ptr<IoMRuntimeModule>> moduleRuntimes;
    // Written by the application's thread, read by scripts on the runtime thread.
    std::atomic<std::uint8_t> cloudConnected{0};
    std::int64_t engineTime = 0;
    QString sslCertificatePath;
    QString sslKeyPath;
    // The hosts each module may reach; forgotten at every apply of project changes.
    IoMNetworkPolicy networkPolicy;
    // Module requests and their pending Responses; goes before the module runtimes, whose Lua
    // states the Responses refer to.
    std::unique_ptr<IoMHttpContext> http;
    // Read by IoM::isActive on other threads.
    std::atomic<std::uint32_t> state{New};
};
