// Stands in for the build of timelines and records which timelines the build queue was asked to
// build: the tests of edits and services that queue timeline rebuilds install it and take what
// arrived. The workers call it from their threads.
#pragma once

#include "build/build_task.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <set>

class TimelineBuildRecorder
{
public:
    void install()
    {
        BuildTask::setRequestHandler(
            BuildTask::TimelineKey,
            [this](std::uint32_t id, const BuildRequest&,
                   const std::atomic<bool>&) -> std::optional<BuildRequest> {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_built.insert(id);
                return std::nullopt;
            });
    }
    // The timelines built so far, without waiting; the record is kept.
    std::set<std::uint32_t> built()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_built;
    }
    // Waits for the queue to drain, then takes the record.
    std::set<std::uint32_t> take()
    {
        BuildTask::waitForBuilds();
        std::lock_guard<std::mutex> lock(m_mutex);
        std::set<std::uint32_t> taken;
        taken.swap(m_built);
        return taken;
    }

private:
    std::mutex m_mutex;
    std::set<std::uint32_t> m_built;
};
