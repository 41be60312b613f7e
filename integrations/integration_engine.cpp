#include "integrations/integration_engine.h"

#include "integrations/active_tag_sink.h"
#include "integrations/active_tag_source.h"
#include "integrations/emergency_sink.h"
#include "integrations/emergency_source.h"
#include "integrations/integration_log.h"
#include "integrations/space_integration_endpoints.h"
#include "integrations/suppress_schedule_sink.h"
#include "integrations/suppress_schedule_source.h"
#include "integrations/transforms/flip_bool_transform.h"
#include "integrations/transforms/fraction_pair_transform.h"
#include "integrations/transforms/fraction_raise_lower_transform.h"
#include "integrations/transforms/fraction_threshold_transform.h"
#include "integrations/transforms/integration_transform.h"
#include "integrations/transforms/scene_advance_transform.h"
#include "integrations/transforms/scene_equality_transform.h"
#include "integrations/transforms/scene_lookup_transform.h"
#include "integrations/transforms/scene_number_transform.h"
#include "integrations/transforms/scene_pair_transform.h"
#include "integrations/transforms/tag_advance_transform.h"
#include "integrations/transforms/tag_equality_transform.h"
#include "integrations/transforms/tag_fraction_transform.h"
#include "integrations/transforms/tag_lookup_transform.h"
#include "integrations/transforms/tag_pair_transform.h"

#include "components/lx_engine/playback/abstract_space_engine.h"
#include "components/lx_engine/playback/schedule_engine.h"

#include "model/integrations/integration_binding.h"
#include "model/integrations/tessaro_integration.h"

#include "archive/object_iterator.h"

#include <QString>

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

namespace {

// Registers the endpoint unless one with its key is registered already.
template <class Map, class Pointer> void registerEndpoint(Map& endpoints, const Pointer& endpoint)
{
    if (endpoint)
        endpoints.emplace(endpoint->key(), endpoint);
}

// Unregisters the endpoint when it is the one registered under its key.
template <class Map, class Pointer> bool unregisterEndpoint(Map& endpoints, const Pointer& endpoint)
{
    if (!endpoint)
        return false;
    const auto found = endpoints.find(endpoint->key());
    if (found == endpoints.end() || found->second != endpoint)
        return false;
    endpoints.erase(found);
    return true;
}

bool targetReaches(const IntegrationEngine::Target& target,
                   const std::shared_ptr<IntegrationSink>& sink)
{
    if (target.target == sink)
        return true;
    const auto* transform = dynamic_cast<const IntegrationTransform*>(target.target.get());
    return transform != nullptr && transform->next() == sink;
}

void logIntegrationFailure(QStringList& log, const char* what)
{
    appendIntegrationLogLine(log, QStringLiteral("Interaction failed: ") + QString::fromUtf8(what));
    flushIntegrationLog(log);
}

} // namespace

IntegrationEngine::IntegrationEngine()
{
    m_factory.addTransform<FlipBoolTransform>();
    m_factory.addTransform<FractionPairTransform>();
    m_factory.addTransform<FractionRaiseLowerTransform>();
    m_factory.addTransform<FractionThresholdTransform>();
    m_factory.addTransform<SceneAdvanceTransform>();
    m_factory.addTransform<SceneEqualityTransform>();
    m_factory.addTransform<SceneLookupTransform>();
    m_factory.addTransform<SceneNumberTransform>();
    m_factory.addTransform<ScenePairTransform>();
    m_factory.addTransform<TagAdvanceTransform>();
    m_factory.addTransform<TagEqualityTransform>();
    m_factory.addTransform<TagFractionTransform>();
    m_factory.addTransform<TagLookupTransform>();
    m_factory.addTransform<TagPairTransform>();
}

IntegrationEngine::~IntegrationEngine()
{
    clear();
}

void IntegrationEngine::addSource(const std::shared_ptr<IntegrationSource>& source)
{
    registerEndpoint(m_sources, source);
}

void IntegrationEngine::removeSource(const std::shared_ptr<IntegrationSource>& source)
{
    if (!unregisterEndpoint(m_sources, source))
        return;
    const auto found = std::find_if(
        m_connections.begin(), m_connections.end(),
        [&source](const Connection& connection) { return connection.source == source; });
    if (found == m_connections.end())
        return;
    m_connections.erase(found);
    m_stale = true;
}

void IntegrationEngine::addSink(const std::shared_ptr<IntegrationSink>& sink)
{
    registerEndpoint(m_sinks, sink);
}

void IntegrationEngine::removeSink(const std::shared_ptr<IntegrationSink>& sink)
{
    if (!unregisterEndpoint(m_sinks, sink))
        return;
    bool removed = false;
    for (Connection& connection : m_connections) {
        auto& targets = connection.targets;
        const auto kept =
            std::remove_if(targets.begin(), targets.end(),
                           [&sink](const Target& target) { return targetReaches(target, sink); });
        removed = removed || kept != targets.end();
        targets.erase(kept, targets.end());
    }
    const auto emptied =
        std::remove_if(m_connections.begin(), m_connections.end(),
                       [](const Connection& connection) { return connection.targets.empty(); });
    removed = removed || emptied != m_connections.end();
    m_connections.erase(emptied, m_connections.end());
    if (removed)
        m_stale = true;
}

void IntegrationEngine::addBinding(const IntegrationBinding& binding, Archive::ObjectId bindingId)
{
    if (binding.problems() != 0)
        return;
    const auto source = m_sources.find(binding.source());
    const auto sink = m_sinks.find(binding.sink());
    if (source == m_sources.end() || sink == m_sinks.end())
        return;
    auto connection =
        std::find_if(m_connections.begin(), m_connections.end(),
                     [&source](const Connection& c) { return c.source == source->second; });
    if (connection == m_connections.end())
        connection = m_connections.insert(m_connections.end(), Connection{source->second, {}});
    if (!binding.transform()) {
        connection->targets.push_back({bindingId, sink->second});
        return;
    }
    if (std::shared_ptr<IntegrationTransform> transform =
            m_factory.create(*binding.transform(), sink->second))
        connection->targets.push_back({bindingId, std::move(transform)});
}

void IntegrationEngine::removeBinding(Archive::ObjectId bindingId)
{
    for (auto connection = m_connections.begin(); connection != m_connections.end(); ++connection) {
        auto& targets = connection->targets;
        const auto found =
            std::find_if(targets.begin(), targets.end(),
                         [bindingId](const Target& t) { return t.bindingId == bindingId; });
        if (found == targets.end())
            continue;
        targets.erase(found);
        if (targets.empty())
            m_connections.erase(connection);
        return;
    }
}

void IntegrationEngine::rebuild()
{
    for (Archive::ObjectIterator<IntegrationBinding> it; it.next();)
        addBinding(*it.get(), it.id());
}

void IntegrationEngine::applyBindingChanges(const Archive::ArrayObjectChanges& changes)
{
    if (m_stale) {
        m_stale = false;
        m_connections.clear();
        rebuild();
        return;
    }
    for (const Archive::ArrayObjectChange& change : changes) {
        if (dynamic_cast<const IntegrationBinding*>(change.oldVersion.object.get()) != nullptr)
            removeBinding(change.objectId);
        if (const auto* binding =
                dynamic_cast<const IntegrationBinding*>(change.newVersion.object.get()))
            addBinding(*binding, change.objectId);
    }
}

void IntegrationEngine::clear()
{
    m_connections.clear();
    m_mastersReset = false;
    m_spaces.clear();
    for (const auto& entry : m_tagSets)
        unregister(entry.second);
    m_tagSets.clear();
    scheduleUnloaded();
    m_sources.clear();
    m_sinks.clear();
}

void IntegrationEngine::intensityMastersReset(bool setAgain)
{
    m_mastersReset = setAgain;
}

void IntegrationEngine::tick()
{
    const bool mastersReset = std::exchange(m_mastersReset, false);
    // A delivery may act on the engine; the connections are only read here.
    for (Connection& connection : m_connections) {
        if (connection.source->hasChanged())
            deliver(connection);
        else if (mastersReset)
            deliverAgainToMasters(connection);
    }
}

void IntegrationEngine::deliver(Connection& connection)
{
    QStringList log;
    IntegrationValue value;
    try {
        value = connection.source->takeValue(log);
    } catch (const std::exception& error) {
        logIntegrationFailure(log, error.what());
        return;
    }
    for (const Target& target : connection.targets)
        applyTo(target, value, log);
}

void IntegrationEngine::deliverAgainToMasters(Connection& connection)
{
    const auto setsMasterFromValue = [](const Target& target) {
        const IntegrationSink* sink = target.target.get();
        if (const auto* transform = dynamic_cast<const IntegrationTransform*>(sink)) {
            if (transform->decidesByNext())
                return false;
            sink = transform->next().get();
        }
        return sink != nullptr && sink->key().propertyId == TessaroIntegration::IntensityMaster;
    };
    if (std::none_of(connection.targets.begin(), connection.targets.end(), setsMasterFromValue))
        return;
    QStringList log;
    std::optional<IntegrationValue> value;
    try {
        value = connection.source->heldValue(log);
    } catch (const std::exception& error) {
        logIntegrationFailure(log, error.what());
        return;
    }
    if (!value)
        return;
    for (const Target& target : connection.targets) {
        if (setsMasterFromValue(target))
            applyTo(target, *value, log);
    }
}

void IntegrationEngine::applyTo(const Target& target, const IntegrationValue& value,
                                const QStringList& sourceLog)
{
    QStringList log = sourceLog;
    try {
        target.target->apply(value, log);
    } catch (const std::exception& error) {
        logIntegrationFailure(log, error.what());
    }
    flushIntegrationLog(log);
}

void IntegrationEngine::tagSetLoaded(int tagSetId, bool emergency, AbstractTagEngine& tags)
{
    tagSetUnloaded(tagSetId);
    TagSetEndpoints endpoints;
    const auto id = std::uint32_t(tagSetId);
    if (emergency) {
        endpoints.emergency = std::make_shared<EmergencySource>(id);
        endpoints.sink = std::make_shared<EmergencySink>(id, tags);
        addSource(endpoints.emergency);
    } else {
        endpoints.activeTag = std::make_shared<ActiveTagSource>(id);
        endpoints.sink = std::make_shared<ActiveTagSink>(id, tags);
        addSource(endpoints.activeTag);
    }
    // A set loaded again while one of its tags is active (the tags rebuilt after an edit): the
    // new source holds that tag, which the sinks already had, so that a restart of the
    // simulation delivers it to the masters again.
    const int active = tags.getActiveTag(id);
    if (active >= 0) {
        if (endpoints.activeTag)
            endpoints.activeTag->holdValue(std::uint32_t(active));
        if (endpoints.emergency)
            endpoints.emergency->holdValue(std::uint32_t(active));
    }
    addSink(endpoints.sink);
    m_tagSets[tagSetId] = std::move(endpoints);
}

void IntegrationEngine::tagSetUnloaded(int tagSetId)
{
    const auto found = m_tagSets.find(tagSetId);
    if (found == m_tagSets.end())
        return;
    unregister(found->second);
    m_tagSets.erase(found);
}

void IntegrationEngine::unregister(const TagSetEndpoints& endpoints)
{
    if (endpoints.activeTag)
        removeSource(endpoints.activeTag);
    if (endpoints.emergency)
        removeSource(endpoints.emergency);
    removeSink(endpoints.sink);
}

void IntegrationEngine::activeTagChanged(int tagSetId, int tagId)
{
    const auto found = m_tagSets.find(tagSetId);
    if (found == m_tagSets.end())
        return;
    if (found->second.activeTag)
        found->second.activeTag->setValue(std::uint32_t(tagId));
    if (found->second.emergency)
        found->second.emergency->setValue(std::uint32_t(tagId));
}

void IntegrationEngine::scheduleLoaded(ScheduleEngine& schedule)
{
    scheduleUnloaded();
    m_schedule.source = std::make_shared<SuppressScheduleSource>();
    m_schedule.sink = std::make_shared<SuppressScheduleSink>(schedule);
    addSource(m_schedule.source);
    addSink(m_schedule.sink);
}

void IntegrationEngine::scheduleUnloaded()
{
    if (!m_schedule.source)
        return;
    removeSource(m_schedule.source);
    removeSink(m_schedule.sink);
    m_schedule = ScheduleEndpoints();
}

void IntegrationEngine::scheduleSuppressedChanged(bool suppressed)
{
    if (m_schedule.source)
        m_schedule.source->setValue(suppressed);
}

void IntegrationEngine::createSpaceEndpoints(std::uint32_t spaceId)
{
    if (spaceId >= std::uint32_t(AbstractSpaceEngine::spaceCount))
        return;
    m_spaces.erase(spaceId);
    m_spaces.emplace(spaceId, std::make_unique<SpaceIntegrationEndpoints>(*this, spaceId));
}

void IntegrationEngine::destroySpaceEndpoints(std::uint32_t spaceId)
{
    m_spaces.erase(spaceId);
}

void IntegrationEngine::setSpaceActiveScene(std::uint32_t spaceId, std::int32_t sceneId)
{
    const auto found = m_spaces.find(spaceId);
    if (found != m_spaces.end())
        found->second->setActiveScene(sceneId);
}

void IntegrationEngine::spaceIntensityMasterChanged(std::uint32_t spaceId)
{
    const auto found = m_spaces.find(spaceId);
    if (found != m_spaces.end())
        found->second->intensityMasterChanged();
}
