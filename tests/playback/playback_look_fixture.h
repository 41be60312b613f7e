// The engine test project (fixtures of models made by the test, static scenes, pixel matrices,
// frame arrays) with its play fixture elements in the engine, a playback to add looks to, and a
// recording double of the play element factory: the ground of the look and override tests.
#pragma once

#include "components/lx_engine/playback/abstract_play_element_factory.h"
#include "components/lx_engine/playback/completion_level_el.h"
#include "components/lx_engine/playback/ltp_play_el.h"
#include "components/lx_engine/playback/play_el.h"
#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/play_param.h"
#include "components/lx_engine/playback/playback_base.h"
#include "components/lx_engine/playback/playback_engine.h"

#include "model/dali_el.h"
#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_model.h"
#include "model/programming/lkel.h"
#include "model/programming/look.h"

#include "engine_test_project.h"
#include "play_el_doubles.h"
#include "play_element_test_support.h"

#include "archive/edit_transaction.h"
#include "archive/object_ptr.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace LookTest {

using Channels = std::map<std::uint32_t, Parameter>;

// An 8-bit channel over 0..255 with a default value.
inline Parameter lookChannel(std::uint16_t defaultValue = 0)
{
    return PlayTest::channelRecord(false, defaultValue);
}

// A level element of a fixture element and function with its own fade and delay.
inline Lkel level(std::uint16_t element, std::uint8_t function, std::uint16_t value,
                  std::int32_t fade = 0, std::int32_t delay = 0, std::uint16_t key = 1)
{
    Lkel e;
    e.setElementId(element);
    e.setParamIndex(function);
    e.setType(LKEL_LEVEL);
    e.setValue(value);
    e.setSourceNumber(key);
    e.setFadeTime(fade);
    e.setDelayTime(delay);
    return e;
}

inline Lkel ofType(Lkel e, std::uint8_t type)
{
    e.setType(type);
    return e;
}

// The factory's calls as short texts, and the elements it hands out.
class RecordingElementFactory : public AbstractPlayElementFactory
{
public:
    std::unique_ptr<PlayEl> createVideoElement(PlaybackBase& playback, std::uint32_t id, bool,
                                               VideoTimer& timer, FrameArrayReader::Handle reader,
                                               std::int32_t channel, const Lkel&,
                                               const PlayParam& param, const AddLookData&) override
    {
        ++timer.users;
        readers.push_back(reader);
        calls.push_back("video f" + std::to_string(param.functionId) + " ch" +
                        std::to_string(channel));
        return std::make_unique<PlayElDoubles::LevelPlayEl>(playback, id, 0);
    }
    std::unique_ptr<PlayEl> createSequenceElement(PlaybackBase& playback, std::uint32_t id,
                                                  VideoTimer& timer, const LookSequence&,
                                                  const Lkel&, const PlayParam& param,
                                                  const AddLookData&) override
    {
        ++timer.users;
        calls.push_back("sequence f" + std::to_string(param.functionId));
        return std::make_unique<PlayElDoubles::LevelPlayEl>(playback, id, 0);
    }
    std::unique_ptr<PlayEl> createFlickerColourElement(PlaybackBase& playback, std::uint32_t id,
                                                       FlickerResultHolder&, const LookSequence&,
                                                       const Lkel&, const PlayParam& param,
                                                       const AddLookData&) override
    {
        calls.push_back("flicker colour f" + std::to_string(param.functionId));
        return std::make_unique<PlayElDoubles::LevelPlayEl>(playback, id, 0);
    }
    std::unique_ptr<PlayEl> createDmxRecordElement(PlaybackBase& playback, std::uint32_t id, bool,
                                                   VideoTimer& timer, FrameArrayReader::Handle,
                                                   std::int32_t channel, const Lkel&,
                                                   const PlayParam& param,
                                                   const AddLookData&) override
    {
        ++timer.users;
        calls.push_back("record f" + std::to_string(param.functionId) + " ch" +
                        std::to_string(channel));
        return std::make_unique<PlayElDoubles::LevelPlayEl>(playback, id, 0);
    }
    std::unique_ptr<PlayEl> createDaliElement(PlaybackBase& playback, std::uint8_t kind,
                                              const PlayParam& param, std::uint8_t value,
                                              std::uint8_t fadeByte, std::int32_t) override
    {
        calls.push_back("dali k" + std::to_string(kind) + " f" + std::to_string(param.functionId) +
                        " v" + std::to_string(value) + " fade" + std::to_string(fadeByte));
        return std::make_unique<PlayElDoubles::LevelPlayEl>(playback, 0, value);
    }
    void applyDaliTargets(PlayFixElement& fixture, const DaliEl&,
                          std::optional<std::uint8_t> fadeCode) override
    {
        calls.push_back("targets " + std::to_string(fixture.objectId()) + " fade" +
                        (fadeCode ? std::to_string(*fadeCode) : std::string("-")));
    }

    std::vector<std::string> calls;
    std::vector<FrameArrayReader::Handle> readers;
};

class LookFixture : public EngineProjectTest
{
protected:
    LookFixture()
    {
        PlayTest::installDefaultTables(engine);
        engine.setPlayElementFactory(&factory);
    }
    // The elements go before the playback they belong to.
    ~LookFixture() override { engine.playFixElements().clear(); }

    static FixtureModel model(const Channels& channels, std::uint16_t flags = 0,
                              const std::vector<HueTable>& hueTables = {})
    {
        return PlayTest::oneElementModel(channels, flags, hueTables);
    }

    // A fixture of the model with its play fixture element in the engine; answers the
    // element's id.
    std::uint16_t addFixture(const FixtureModel& definition)
    {
        return addFixtureOfModel(
            addCommitted(Archive::ObjectPtr<FixtureModel>::create(definition)));
    }
    // The same for a model the project holds already.
    std::uint16_t addFixtureOfModel(Archive::ObjectId modelId)
    {
        const std::uint32_t elementId =
            EngineProjectTest::addFixture(modelId, ++fixtureNumber, Fixture::notDali,
                                          &lastFixtureId)
                .front();
        auto made = std::make_unique<PlayFixElement>(
            engine, Archive::ConstObjectPtr<FixtureElement>::find(elementId));
        made->setup();
        engine.playFixElements().set(elementId, std::move(made));
        return std::uint16_t(elementId);
    }

    // A fixture with intensity, the three colours and colour temperature.
    std::uint16_t addColourFixture()
    {
        return addFixture(model({{0, lookChannel()},
                                 {1, lookChannel()},
                                 {2, lookChannel()},
                                 {3, lookChannel()},
                                 {4, lookChannel(40)}}));
    }

    PlayParamBase& param(std::uint16_t element, std::uint32_t function)
    {
        PlayParamBase* found = engine.playFixElement(element)->param(function);
        EXPECT_NE(found, nullptr);
        return *found;
    }

    // The elements of the playback on a parameter.
    std::vector<const PlayEl*> elementsOf(std::uint16_t element, std::uint32_t function)
    {
        std::vector<const PlayEl*> found;
        for (const auto& e : param(element, function).elements) {
            if (&e->playback == &playback)
                found.push_back(e.get());
        }
        return found;
    }

    // The level an LTP element or a mask completion's element fades to (-1 for other elements).
    static std::int32_t endValue(const PlayEl* element)
    {
        if (const auto* narrow = dynamic_cast<const LtpPlayEl<std::uint8_t>*>(element))
            return narrow->endVal;
        if (const auto* wide = dynamic_cast<const LtpPlayEl<std::uint16_t>*>(element))
            return wide->endVal;
        if (const auto* narrow = dynamic_cast<const CompletionLevelEl<std::uint8_t>*>(element))
            return narrow->endVal;
        if (const auto* wide = dynamic_cast<const CompletionLevelEl<std::uint16_t>*>(element))
            return wide->endVal;
        return -1;
    }

    static Look lookOf(const std::vector<Lkel>& elements)
    {
        Look look;
        for (const Lkel& e : elements)
            look.appendLkel(e);
        return look;
    }

    PlaybackEngine engine;
    Archive::ObjectId lastFixtureId = Archive::INVALID_OBJECT;
    std::uint32_t fixtureNumber = 0;
    RecordingElementFactory factory;
    PlaybackBase playback{engine, 7};
};

} // namespace LookTest
