#include "programming/presets/frame_array_build_access.h"

#include <mutex>

namespace {

std::mutex& buildAccessMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Never destroyed: the build pool's owner uninstalls it, possibly late in the process exit.
PresetTemplates::FrameArrayBuildAccess& installedBuildAccess()
{
    static PresetTemplates::FrameArrayBuildAccess* const access =
        new PresetTemplates::FrameArrayBuildAccess;
    return *access;
}

} // namespace

namespace PresetTemplates {

void FrameArrayBuildAccess::install(FrameArrayBuildAccess access)
{
    std::lock_guard<std::mutex> lock(buildAccessMutex());
    installedBuildAccess() = std::move(access);
}

FrameArrayBuildAccess FrameArrayBuildAccess::installed()
{
    std::lock_guard<std::mutex> lock(buildAccessMutex());
    return installedBuildAccess();
}

QString FrameArrayBuildAccess::frameArrayFolder()
{
    const FrameArrayBuildAccess access = installed();
    return access.folder ? access.folder() : QString();
}

std::unique_ptr<AbstractFrameArrayWriter> FrameArrayBuildAccess::newWriter()
{
    const FrameArrayBuildAccess access = installed();
    return access.createWriter ? access.createWriter() : nullptr;
}

} // namespace PresetTemplates
