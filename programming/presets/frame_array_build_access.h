// How the renderers of pre-rendered pixel effects reach the frame-array build above them: the
// folder of the frame files and a fresh writer for one render. The build installs both when its
// worker pool starts and removes them when it stops; without them a render writes nothing and
// fails (-1). Read from the build workers, so the functions are copied out under a lock.
#pragma once

#include "programming/presets/abstract_frame_array_writer.h"

#include <QString>

#include <functional>
#include <memory>

namespace PresetTemplates {

struct FrameArrayBuildAccess
{
    std::function<QString()> folder;
    std::function<std::unique_ptr<AbstractFrameArrayWriter>()> createWriter;

    // Replaces the installed functions; an empty access removes them.
    static void install(FrameArrayBuildAccess access);
    static FrameArrayBuildAccess installed();

    // The build's frame-array folder; empty without an installed build.
    static QString frameArrayFolder();
    // A new writer; null without an installed build.
    static std::unique_ptr<AbstractFrameArrayWriter> newWriter();
};

} // namespace PresetTemplates
