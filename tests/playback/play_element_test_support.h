// An engine with the project's default crossfade paths, FX tables and dimmer curves, a playback
// whose position a test sets, and channel records and parameters to put play elements in: the
// shared ground of the play element, play parameter and play fixture element tests.
#pragma once

#include "components/lx_engine/playback/add_look_data.h"
#include "components/lx_engine/playback/play_el.h"
#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/play_param.h"
#include "components/lx_engine/playback/playback_base.h"
#include "components/lx_engine/playback/playback_engine.h"

#include "model/fixture_model.h"
#include "model/parameter.h"
#include "model/programming/crossfade_path.h"
#include "model/programming/dimmer_curve.h"
#include "model/programming/fx_table.h"
#include "model/programming/lkel.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace PlayTest {

// A channel record of 8 or 16 bits with one range over the channel and a default value.
inline Parameter channelRecord(bool wide, std::uint16_t defaultValue = 0,
                               std::uint8_t defaultPath = Parameter::CrossfadeLinear)
{
    Parameter record;
    record.type = wide ? Parameter::Ltp16Bit : Parameter::Ltp8Bit;
    record.patchOffset = 0;
    record.defaultValue = defaultValue;
    record.crossfade = defaultPath;
    record.ranges.emplace_back(0, wide ? 0xFFFF : 0xFF);
    return record;
}

// A fixture model of one element with the channels by function id, mixing flags and hue tables.
inline FixtureModel oneElementModel(const std::map<std::uint32_t, Parameter>& channels,
                                    std::uint16_t flags = 0,
                                    const std::vector<HueTable>& hueTables = {})
{
    FixtureModelElement element;
    element.index = 0;
    element.flags = flags;
    element.parameters = channels;
    FixtureModel made;
    made.setElements({element});
    made.setHueTables(hueTables);
    return made;
}

// The look data of an element added at a time with a fade and a delay.
inline AddLookData lookAt(std::int32_t time, std::int32_t fade, std::int32_t delay = 0)
{
    AddLookData data;
    data.time = time;
    data.elementFade = fade;
    data.elementDelay = delay;
    return data;
}

// An FX table of one constant value.
// A look element of the type on one function, with an optional effect of period 100.
inline Lkel effectElement(LkelType type, std::uint8_t function, std::uint16_t value,
                          std::uint8_t path, std::uint8_t fxTable, std::uint8_t fxSize,
                          std::uint8_t fxFlags)
{
    Lkel element;
    element.setType(type);
    element.setParamIndex(function);
    element.setValue(value);
    element.setXfadePath(path);
    element.setFxMode(fxTable);
    element.setFxSize(fxSize);
    element.setFxFlags(fxFlags);
    element.setFxTiming(100, 0, 0);
    return element;
}

inline FxTable constantTable(std::int32_t value)
{
    CurveSamples::Samples samples{};
    samples.fill(value);
    return FxTable(QString(), samples);
}

template <class T> Archive::ConstObjectPtr<T> shared(const T& object)
{
    return Archive::ConstObjectPtr<T>(std::make_shared<T>(object));
}

// The engine's tables as a new project has them: the default paths, FX tables and curves.
inline void installDefaultTables(PlaybackEngine& engine)
{
    for (int id = 0; id < CrossfadePath::defaultCount; ++id)
        engine.setCrossfadePath(id, shared(CrossfadePath::defaultPath(id)));
    for (int id = 0; id < FxTable::defaultCount; ++id)
        engine.setFxTable(id, shared(FxTable::defaultTable(id)));
    for (int id = 0; id < DimmerCurve::defaultCount; ++id)
        engine.setDimmerCurve(id, shared(DimmerCurve::defaultCurve(id)));
}

class PlayElementTest : public ::testing::Test
{
protected:
    PlayElementTest()
    {
        installDefaultTables(engine);
        playback.position = 0;
    }

    // A parameter of the fixture element (which has no object) over the record, which it keeps
    // a pointer to: a temporary record is refused.
    std::unique_ptr<PlayParam> makeParam(std::uint32_t functionId, const Parameter& record)
    {
        return std::make_unique<PlayParam>(functionId, fixture, record, 0, false);
    }
    std::unique_ptr<PlayParam> makeParam(std::uint32_t functionId, Parameter&& record) = delete;

    // Releases the playback at 100 with a fade of 100 (the channel at `from` until then) and
    // checks the level halfway, at the end and after it, when the element is gone or finished.
    void expectReleaseFade(PlayParam& param, const PlayEl& element, std::int32_t from,
                           std::int32_t to)
    {
        playback.position = 50;
        param.refresh(fixture);
        EXPECT_EQ(param.level, from);
        param.releasePlayback(playback, 100, 100);
        for (const auto& [position, level] : {std::pair<std::int32_t, std::int32_t>{100, from},
                                              {150, (from + to) / 2},
                                              {200, to},
                                              {201, to}}) {
            playback.position = position;
            param.refresh(fixture);
            EXPECT_NEAR(param.level, level, 1) << position;
        }
        EXPECT_TRUE(param.elements.empty() || element.getState() == PlayEl::Finished);
    }

    PlaybackEngine engine;
    PlaybackBase playback{engine, 1};
    PlayFixElement fixture{engine, Archive::ConstObjectPtr<FixtureElement>()};
};

} // namespace PlayTest
