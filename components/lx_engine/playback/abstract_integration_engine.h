// The engine's view of the integration engine: the sources and sinks that bind inputs and
// states to actions. The playback engine owns the one it is given and ticks it on its thread;
// the integrations subsystem implements it.
#pragma once

#include "archive/array_object_change.h"

#include <cstdint>
#include <memory>

class AbstractTagEngine;
class IntegrationSource;
class IntegrationSink;
class ScheduleEngine;

class AbstractIntegrationEngine
{
public:
    virtual ~AbstractIntegrationEngine() = default;

    // Builds the runtime bindings from every integration binding object of the project.
    virtual void rebuild() = 0;
    // Polls the sources of the active bindings and applies changed values to their sinks.
    virtual void tick() = 0;
    // Applies one batch of committed changes of the integration bindings' array.
    virtual void applyBindingChanges(const Archive::ArrayObjectChanges& changes) = 0;
    // Empties the sources, sinks and bindings.
    virtual void clear() = 0;
    // The engine returned every space's intensity master to full while no source changed. With
    // setAgain (the simulation restarts) the interactions that set a master from a source's
    // value set it again at the next tick; without (the simulation ends) they do not, also where
    // a restart before asked for it.
    virtual void intensityMastersReset(bool /*setAgain*/) {}
    // Registration of sources and sinks; a null pointer is ignored.
    virtual void addSource(const std::shared_ptr<IntegrationSource>& source) = 0;
    virtual void removeSource(const std::shared_ptr<IntegrationSource>& source) = 0;
    virtual void addSink(const std::shared_ptr<IntegrationSink>& sink) = 0;
    virtual void removeSink(const std::shared_ptr<IntegrationSink>& sink) = 0;

    // Tag engine: an enabled tag set was loaded (emergency: of the Emergency kind), whose sink
    // activates through tags; the loaded set is dropped again; the active tag that a loaded
    // set's source reports changed.
    virtual void tagSetLoaded(int /*tagSetId*/, bool /*emergency*/, AbstractTagEngine& /*tags*/) {}
    virtual void tagSetUnloaded(int /*tagSetId*/) {}
    virtual void activeTagChanged(int /*tagSetId*/, int /*tagId*/) {}

    // Schedule engine: its project was loaded (the suppression source and sink bind to it) or
    // unloaded; its suppressed flag changed (the suppression source reports the new value).
    virtual void scheduleLoaded(ScheduleEngine& /*schedule*/) {}
    virtual void scheduleUnloaded() {}
    virtual void scheduleSuppressedChanged(bool /*suppressed*/) {}

    // Space engine: a space's endpoints (its active-scene and intensity-master sources and sinks) are made
    // when the space is loaded and dropped when it is deleted or cleared; its active scene and
    // the changes of its master level are reported to them. Engine thread.
    virtual void createSpaceEndpoints(std::uint32_t /*spaceId*/) {}
    virtual void destroySpaceEndpoints(std::uint32_t /*spaceId*/) {}
    // sceneId -1: the space plays no scene.
    virtual void setSpaceActiveScene(std::uint32_t /*spaceId*/, std::int32_t /*sceneId*/) {}
    virtual void spaceIntensityMasterChanged(std::uint32_t /*spaceId*/) {}
};
