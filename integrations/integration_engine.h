// Runs the project's interactions inside the playback engine. The engine parts report their
// spaces, tag sets and schedule through the hooks, and the interaction engine keeps their runtime
// endpoints; every binding without problems whose source and sink are registered is connected
// (through a runtime transform where it has a definition). Each tick hands every changed source
// value to its targets in binding order, one log line per delivery. Edge-triggered: a sink acts
// only when its source reports a new value. All of it runs on the playback thread, except
// rebuild and clear, which the application runs while that thread is stopped.
#pragma once

#include "integrations/transforms/integration_transform_factory.h"

#include "components/lx_engine/playback/abstract_integration_engine.h"

#include "model/integrations/integration_property_key.h"
#include "model/integrations/integration_value.h"

#include "archive/object_base.h"

#include <QStringList>

#include <map>
#include <memory>
#include <vector>

class ActiveTagSource;
class EmergencySource;
class IntegrationBinding;
class SpaceIntegrationEndpoints;
class SuppressScheduleSource;

class IntegrationEngine : public AbstractIntegrationEngine
{
public:
    struct Target
    {
        Archive::ObjectId bindingId = Archive::INVALID_OBJECT;
        // The project sink itself, or the runtime transform in front of it.
        std::shared_ptr<IntegrationSink> target;
    };
    struct Connection
    {
        std::shared_ptr<IntegrationSource> source;
        std::vector<Target> targets;
    };

    // The factory knows the fourteen transform classes.
    IntegrationEngine();
    ~IntegrationEngine() override;

    // A second endpoint with a registered key is ignored (the first stays).
    void addSource(const std::shared_ptr<IntegrationSource>& source) override;
    void removeSource(const std::shared_ptr<IntegrationSource>& source) override;
    void addSink(const std::shared_ptr<IntegrationSink>& sink) override;
    void removeSink(const std::shared_ptr<IntegrationSink>& sink) override;

    // Bindings with problems or without both endpoints registered stay unconnected, silently.
    void addBinding(const IntegrationBinding& binding, Archive::ObjectId bindingId);
    void removeBinding(Archive::ObjectId bindingId);
    // Every binding of the project, in ascending id order.
    void rebuild() override;
    // A stale engine rebuilds everything; otherwise each changed binding is removed and re-added.
    void applyBindingChanges(const Archive::ArrayObjectChanges& changes) override;
    void clear() override;
    void intensityMastersReset(bool setAgain) override;
    // An error raised by a source, a transform or a sink is logged and ends only that delivery.
    void tick() override;

    void tagSetLoaded(int tagSetId, bool emergency, AbstractTagEngine& tags) override;
    void tagSetUnloaded(int tagSetId) override;
    void activeTagChanged(int tagSetId, int tagId) override;
    void scheduleLoaded(ScheduleEngine& schedule) override;
    void scheduleUnloaded() override;
    void scheduleSuppressedChanged(bool suppressed) override;
    // Spaces 0 to 29, as the space engine plays them; other ids make no endpoints.
    void createSpaceEndpoints(std::uint32_t spaceId) override;
    void destroySpaceEndpoints(std::uint32_t spaceId) override;
    void setSpaceActiveScene(std::uint32_t spaceId, std::int32_t sceneId) override;
    void spaceIntensityMasterChanged(std::uint32_t spaceId) override;

    const std::vector<Connection>& connections() const { return m_connections; }
    bool isStale() const { return m_stale; }
    IntegrationTransformFactory& factory() { return m_factory; }

private:
    // What one tag set registered: its Active Tag or Emergency pair.
    struct TagSetEndpoints
    {
        std::shared_ptr<ActiveTagSource> activeTag;
        std::shared_ptr<EmergencySource> emergency;
        std::shared_ptr<IntegrationSink> sink;
    };
    struct ScheduleEndpoints
    {
        std::shared_ptr<SuppressScheduleSource> source;
        std::shared_ptr<IntegrationSink> sink;
    };

    void unregister(const TagSetEndpoints& endpoints);
    void deliver(Connection& connection);
    // Hands the source's held value again to the targets that set an intensity master from it
    // alone (directly or through a transform that does not decide by the master's level).
    void deliverAgainToMasters(Connection& connection);
    // One target's delivery, with its own copy of the source's sentences, as one log line.
    static void applyTo(const Target& target, const IntegrationValue& value,
                        const QStringList& sourceLog);

    std::map<IntegrationPropertyKey, std::shared_ptr<IntegrationSource>> m_sources;
    std::map<IntegrationPropertyKey, std::shared_ptr<IntegrationSink>> m_sinks;
    IntegrationTransformFactory m_factory;
    std::vector<Connection> m_connections;
    bool m_stale = false;
    bool m_mastersReset = false;

    std::map<std::uint32_t, std::unique_ptr<SpaceIntegrationEndpoints>> m_spaces;
    std::map<int, TagSetEndpoints> m_tagSets;
    ScheduleEndpoints m_schedule;
};
