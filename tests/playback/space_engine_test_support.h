// The space engine's tests: an engine with a real SpaceEngine over a project in a real object
// database, helpers that add spaces, scenes, fixtures placed in spaces, space groups, tags and
// tag sets, doubles that record the integration endpoints and the DALI targets, and a catcher of
// the states and override events posted to the application object.
#pragma once

#include "components/lx_engine/playback/abstract_play_element_factory.h"
#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/play_param_base.h"
#include "components/lx_engine/playback/playback_engine.h"
#include "components/lx_engine/playback/space_engine.h"
#include "components/lx_engine/playback/space_override_change_event.h"
#include "components/lx_engine/playback/space_states_change_event.h"

#include "engine_doubles.h"
#include "engine_test_project.h"

#include "model/custom_tag_set.h"
#include "model/dali_el.h"
#include "model/fixture_instance.h"
#include "model/programming/scene.h"
#include "model/space.h"
#include "model/tag.h"

#include "zelkor_core/logging.h"

#include "archive/array_transponder.h"
#include "archive/object_iterator.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace SpaceTest {

using EngineDoubles::CallLog;

constexpr std::uint32_t noSpace = Archive::INVALID_OBJECT;

// How many of the texts contain the part.
inline std::size_t countTextsWith(const std::vector<std::string>& texts, const std::string& part)
{
    return std::size_t(std::count_if(texts.begin(), texts.end(), [&](const std::string& text) {
        return text.find(part) != std::string::npos;
    }));
}

// The integration engine's space hooks as texts: "create 3", "destroy 3", "scene 3 7",
// "master 3".
class SpaceEndpointLog : public EngineDoubles::RecordingIntegrationEngine
{
public:
    explicit SpaceEndpointLog(CallLog& log) : RecordingIntegrationEngine(log) {}
    void createSpaceEndpoints(std::uint32_t spaceId) override
    {
        log.push_back("create " + std::to_string(spaceId));
    }
    void destroySpaceEndpoints(std::uint32_t spaceId) override
    {
        log.push_back("destroy " + std::to_string(spaceId));
    }
    void setSpaceActiveScene(std::uint32_t spaceId, std::int32_t sceneId) override
    {
        log.push_back("scene " + std::to_string(spaceId) + " " + std::to_string(sceneId));
    }
    void spaceIntensityMasterChanged(std::uint32_t spaceId) override
    {
        log.push_back("master " + std::to_string(spaceId));
    }
};

// Makes no play elements and records each DALI target handed to a fixture element.
class DaliTargetLog : public AbstractPlayElementFactory
{
public:
    struct Target
    {
        std::int32_t elementId;
        DaliEl::Components components;
        std::uint8_t fadeCode;
    };

    std::unique_ptr<PlayEl> createVideoElement(PlaybackBase&, std::uint32_t, bool, VideoTimer&,
                                               FrameArrayReader::Handle, std::int32_t, const Lkel&,
                                               const PlayParam&, const AddLookData&) override
    {
        return nullptr;
    }
    std::unique_ptr<PlayEl> createSequenceElement(PlaybackBase&, std::uint32_t, VideoTimer&,
                                                  const LookSequence&, const Lkel&,
                                                  const PlayParam&, const AddLookData&) override
    {
        return nullptr;
    }
    std::unique_ptr<PlayEl> createFlickerColourElement(PlaybackBase&, std::uint32_t,
                                                       FlickerResultHolder&, const LookSequence&,
                                                       const Lkel&, const PlayParam&,
                                                       const AddLookData&) override
    {
        return nullptr;
    }
    std::unique_ptr<PlayEl> createDmxRecordElement(PlaybackBase&, std::uint32_t, bool, VideoTimer&,
                                                   FrameArrayReader::Handle, std::int32_t,
                                                   const Lkel&, const PlayParam&,
                                                   const AddLookData&) override
    {
        return nullptr;
    }
    std::unique_ptr<PlayEl> createDaliElement(PlaybackBase&, std::uint8_t, const PlayParam&,
                                              std::uint8_t, std::uint8_t, std::int32_t) override
    {
        return nullptr;
    }
    void applyDaliTargets(PlayFixElement& fixture, const DaliEl& targets,
                          std::optional<std::uint8_t> fadeCode) override
    {
        targetsSeen.push_back({fixture.objectId(), targets.components(),
                               fadeCode ? *fadeCode : targets.fadeTimeCode()});
        if (onTarget)
            onTarget();
    }

    std::vector<Target> targetsSeen;
    // Run after each target is recorded (null: nothing).
    std::function<void()> onTarget;
};

// Asks a reader of the space engine, from another thread, whether it answers while the caller
// sits in a hook of the engine thread. Each probe waits at most five seconds, so a reader kept
// waiting by the space mutex counts as blocked instead of hanging the test; the readers are
// joined when the probe goes, after the hook has returned.
class SpaceMutexProbe
{
public:
    explicit SpaceMutexProbe(const SpaceEngine& spaces) : spaces(spaces) {}

    void probe()
    {
        readers.push_back(
            std::async(std::launch::async, [this] { return spaces.getSpaceState(0); }));
        if (readers.back().wait_for(std::chrono::seconds(5)) != std::future_status::ready)
            ++blocked;
        ++probes;
    }

    int probes = 0;
    int blocked = 0;

private:
    const SpaceEngine& spaces;
    std::vector<std::future<SpaceState>> readers;
};

// Collects the space states and override events posted to the application object.
class SpaceEventCatcher : public QObject
{
public:
    SpaceEventCatcher() { QCoreApplication::instance()->installEventFilter(this); }
    ~SpaceEventCatcher() override { QCoreApplication::instance()->removeEventFilter(this); }

    struct States
    {
        std::set<std::uint32_t> spaces;
        std::vector<SceneStateChange> scenes;
    };
    struct Seen
    {
        std::vector<States> states;
        std::vector<PlaybackAPI::SpaceOverrideChangeEvent::Overrides> overrides;
    };

    Seen take()
    {
        QCoreApplication::sendPostedEvents(QCoreApplication::instance());
        Seen taken;
        std::swap(taken, seen);
        return taken;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != QCoreApplication::instance())
            return false;
        if (event->type() == PlaybackAPI::SpaceStatesChangeEvent::eventType()) {
            const auto* change = static_cast<const PlaybackAPI::SpaceStatesChangeEvent*>(event);
            seen.states.push_back({change->changedSpaces, change->sceneChanges});
            return true;
        }
        if (event->type() == PlaybackAPI::SpaceOverrideChangeEvent::eventType()) {
            seen.overrides.push_back(
                static_cast<const PlaybackAPI::SpaceOverrideChangeEvent*>(event)->overrides);
            return true;
        }
        return false;
    }

private:
    Seen seen;
};

// The lines of the categorised log at category 5 ("Trigger"), level 2 ("Normal").
class TriggerLogCapture
{
public:
    TriggerLogCapture() { addLogSink(&TriggerLogCapture::sink, this); }
    ~TriggerLogCapture() { removeLogSink(&TriggerLogCapture::sink, this); }
    std::vector<std::string> lines;

private:
    static void sink(unsigned int category, long, const char* text, void* context)
    {
        if (category == 130 + 8 * 5 + 2)
            static_cast<TriggerLogCapture*>(context)->lines.emplace_back(text);
    }
};

using State = PlaybackAPI::SceneState;

class SpaceEngineTest : public EngineProjectTest
{
protected:
    void SetUp() override
    {
        EngineProjectTest::SetUp();
        intensityModel = addModel({{0, 0}}, 0);
        colourModel = addModel({{1, 0}, {2, 0}, {3, 0}});
        auto owned = std::make_unique<SpaceEngine>(engine, integrations);
        spaces = owned.get();
        engine.setSpaceEngine(std::move(owned));
        engine.setPlayElementFactory(&dali);
    }

    void load()
    {
        engine.loadProgramming(QStringLiteral("/p"), false);
        if (!watchers.empty())
            return;
        for (Archive::ArrayId arrayId : {4u, 6u, 14u, 15u, 45u, 46u, 47u, 48u}) {
            auto watcher = std::make_unique<Archive::ArrayTransponder>(arrayId, dbId);
            watcher->callback = [this](const Archive::ArrayChangeSignal& change) {
                engine.onArrayChanged(change.arrayId, *change.changes);
            };
            watchers.push_back(std::move(watcher));
        }
    }
    // Ends the edit as the application engine does after a commit and lets the engine apply it.
    void applyEdits()
    {
        engine.onEditEnded();
        engine.applyPendingChanges();
    }

    Archive::ObjectId addSpace(Archive::ObjectId id, std::uint32_t parent,
                               SpaceType type = SpaceType::Dependent, std::uint32_t number = 0)
    {
        auto space = Archive::ObjectPtr<Space>::create();
        space->setUserId(UserObjectId(number != 0 ? number : id + 100, QStringLiteral("Space")));
        space->setLocation(SpaceLocation(parent, QPointF()));
        space->setType(type);
        return addCommitted(space, id);
    }

    // A scene of the space playing the content (a static scene or cue list id).
    Archive::ObjectId addScene(Archive::ObjectId id, std::uint32_t spaceId, std::uint8_t type,
                               std::uint32_t content, std::uint32_t number = 0)
    {
        auto scene = Archive::ObjectPtr<Scene>::create();
        scene->setUserObjectId(
            UserObjectId(number != 0 ? number : id + 200, QStringLiteral("Scene")));
        scene->setLocation(SpaceLocation(spaceId, QPointF()));
        scene->setType(type);
        scene->setContent(content);
        return addCommitted(scene, id);
    }

    // A static scene with the given fade (hundredths of a second) and a Static or Off scene of
    // the space playing it; answers the scene id.
    Archive::ObjectId addStaticSceneIn(Archive::ObjectId sceneId, std::uint32_t spaceId,
                                       std::uint8_t type = Scene::Static, std::int32_t fade = 0)
    {
        auto content = Archive::ObjectPtr<StaticScene>::create();
        content->setUserObjectId(UserObjectId(sceneId + 300, QStringLiteral("Look")));
        content->look().setFadeTime(fade);
        const Archive::ObjectId contentId = addCommitted(content);
        return addScene(sceneId, spaceId, type, contentId);
    }

    // A fixture of the model drawn in the space (its first instance); answers its elements.
    std::vector<std::uint32_t> addFixtureIn(std::uint32_t spaceId, Archive::ObjectId model,
                                            std::uint8_t daliType = Fixture::notDali,
                                            Archive::ObjectId* fixtureIdOut = nullptr)
    {
        Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
        const std::vector<std::uint32_t> elements =
            addFixture(model, ++fixtureNumber, daliType, &fixtureId);
        addInstance(fixtureId, spaceId);
        if (fixtureIdOut != nullptr)
            *fixtureIdOut = fixtureId;
        return elements;
    }

    Archive::ObjectId addInstance(std::uint32_t fixtureId, std::uint32_t spaceId,
                                  Archive::ObjectId id = Archive::INVALID_OBJECT)
    {
        auto instance = Archive::ObjectPtr<FixtureInstance>::create();
        instance->setFixtureId(fixtureId);
        instance->setLocation(SpaceLocation(spaceId, QPointF()));
        return addCommitted(instance, id);
    }

    Archive::ObjectId addSpaceGroup(Archive::ObjectId id, std::uint32_t spaceId,
                                    const std::vector<FixOrGroupKey>& members)
    {
        auto group = Archive::ObjectPtr<Group>::create(Group::Space);
        group->setUserId(UserObjectId(id + 400, QStringLiteral("Group")));
        group->setSpaceId(spaceId);
        for (const FixOrGroupKey& key : members)
            group->insertMember(key, -1);
        return addCommitted(group, id);
    }

    Archive::ObjectId addTag(Archive::ObjectId id, std::uint32_t number)
    {
        auto tag = Archive::ObjectPtr<Tag>::create();
        tag->setUserObjectId(UserObjectId(number, QStringLiteral("Tag")));
        return addCommitted(tag, id);
    }

    Archive::ObjectId addTagSet(Archive::ObjectId id, std::uint32_t number,
                                const std::vector<std::uint32_t>& tags)
    {
        auto set = Archive::ObjectPtr<CustomTagSet>::create();
        set->setUserObjectId(UserObjectId(number, QStringLiteral("Tags")));
        set->setTagIds(tags);
        return addCommitted(set, id);
    }

    // Every committed object of the kind, each in its own edit.
    template <class T> void removeAll()
    {
        std::vector<Archive::ObjectId> ids;
        for (Archive::ObjectIterator<T> it; it.next();)
            ids.push_back(it.id());
        for (Archive::ObjectId id : ids)
            remove<T>(id);
    }

    // Whether the element's parameter of the function holds an element of the playback.
    bool touches(const PlaybackBase* playback, std::uint32_t elementId, std::uint32_t function = 0)
    {
        const PlayFixElement* element = engine.playFixElement(elementId);
        const PlayParamBase* param = element != nullptr ? element->param(function) : nullptr;
        return playback != nullptr && param != nullptr && param->hasPlaybackElement(*playback);
    }

    const SpaceRecord& recordOf(std::uint32_t spaceId)
    {
        const SpaceRecord* record = spaces->record(spaceId);
        if (record == nullptr)
            ADD_FAILURE() << "no record for space " << spaceId;
        static const SpaceRecord none;
        return record != nullptr ? *record : none;
    }

    static bitvector elementSet(const std::vector<std::uint32_t>& ids)
    {
        bitvector bits(SpaceRecord::elementBits);
        for (std::uint32_t id : ids)
            bits.set(id);
        return bits;
    }
    static bitvector spaceSet(const std::vector<std::uint32_t>& ids)
    {
        bitvector bits(SpaceRecord::spaceBits);
        for (std::uint32_t id : ids)
            bits.set(id);
        return bits;
    }

    // The state of a space as a reader derives it for its current scene.
    State sceneStateOf(std::uint32_t spaceId)
    {
        const SpaceState state = spaces->getSpaceState(int(spaceId));
        if (state.heldByAncestor != 0)
            return State::Overridden;
        return state.overridden != 0 ? State::Modified : State::Active;
    }

    CallLog calls;
    std::unique_ptr<AbstractIntegrationEngine> integrations =
        std::make_unique<SpaceEndpointLog>(calls);
    DaliTargetLog dali;
    SpaceEventCatcher events;
    PlaybackEngine engine;
    SpaceEngine* spaces = nullptr;
    std::vector<std::unique_ptr<Archive::ArrayTransponder>> watchers;
    Archive::ObjectId intensityModel = Archive::INVALID_OBJECT;
    Archive::ObjectId colourModel = Archive::INVALID_OBJECT;
    std::uint32_t fixtureNumber = 0;
};

} // namespace SpaceTest
