// A project database with the well-known functions, helpers that add fixture models and
// fixtures, a selection manager over the fixture elements, a recorder in place of the playback
// calls and a capture of the debug log; the editor under test is made over them.
#pragma once

#include "support/kind_table_database.h"

#include "editor/editor.h"
#include "editor/editor_playback.h"
#include "editor/look_provider.h"

#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_model.h"
#include "model/fixture_model_element.h"
#include "model/function.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include "zelkor_core/app/selection_manager.h"
#include "zelkor_core/debug_print.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace EditorTest {

struct PlaybackCall
{
    std::string name;
    Look look;
    bool immediate = false;
    std::int32_t space = -1;
};

class RecordingPlayback : public EditorPlayback
{
public:
    void startOverrideLook(const Look& look, bool immediate) override
    {
        calls.push_back({"start", look, immediate, -1});
    }
    void releaseOverrideLook() override { calls.push_back({"release", Look(), false, -1}); }
    void setPreviewSpace(std::int32_t spaceId) override
    {
        calls.push_back({"space", Look(), false, spaceId});
    }
    void waitForEngine() override { calls.push_back({"wait", Look(), false, -1}); }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const PlaybackCall& call : calls)
            out.push_back(call.name);
        return out;
    }

    std::vector<PlaybackCall> calls;
};

// A provider over a look the test holds.
class FixedLookProvider : public LookProvider
{
public:
    explicit FixedLookProvider(Look look, std::int32_t space = -1)
        : look(std::make_shared<Look>(std::move(look))), space(space)
    {
    }
    LookReference getLook() const override { return LookReference(look); }
    std::int32_t spaceId() const override { return space; }

    std::shared_ptr<Look> look;
    std::int32_t space;
};

inline std::string& debugLog()
{
    static std::string log;
    return log;
}

inline void appendDebugLog(const char* text)
{
    debugLog() += text;
}

inline ParamRange range(std::uint16_t from, std::uint16_t to, const QString& name,
                        std::uint16_t flags = 0, std::uint16_t modeBits = 0)
{
    ParamRange r(from, to, name, flags);
    r.mode = RangeMode(modeBits);
    return r;
}

inline Parameter parameter(std::vector<ParamRange> ranges, std::uint16_t defaultValue = 0)
{
    Parameter p;
    p.type = Parameter::Ltp8Bit;
    p.defaultValue = defaultValue;
    p.ranges = std::move(ranges);
    return p;
}

inline Parameter level()
{
    return parameter({range(0, 255, QString(), ParamRange::Proportional)});
}

inline FixtureModelElement element(FixtureModelElement::ParameterMap parameters,
                                   std::uint16_t flags = 0)
{
    FixtureModelElement e;
    e.parameters = std::move(parameters);
    e.flags = flags;
    return e;
}

inline Lkel valueLkel(std::uint32_t elementId, std::uint32_t functionId, std::uint16_t value)
{
    Lkel lkel;
    lkel.setElementId(std::uint16_t(elementId));
    lkel.setParamIndex(std::uint8_t(functionId));
    lkel.setValue(value);
    return lkel;
}

class EditorProjectTest : public KindTableDatabaseTest
{
protected:
    void SetUp() override
    {
        KindTableDatabaseTest::SetUp();
        edit([] {
            for (int id = 0; id <= 27; ++id) {
                Archive::ObjectId function = Archive::ObjectId(id);
                Archive::addObject(
                    getArrayIdForType<Function>(), function,
                    Archive::ObjectPtr<Function>::create(Function::wellKnownName(id),
                                                         Function::wellKnownCategory(id)));
            }
        });
        selection = std::make_unique<SelectionManager>(
            SelectionManager::ArrayCapacities{{3, 2000}, {5, 500}});
        EditorPlayback::install(&playback);
        debugLog().clear();
        previousWriter = setDebugPrintWriter(&appendDebugLog);
        editor = std::make_unique<Editor>(selection.get(),
                                          [](std::uint32_t element) { return element % 4; });
    }
    void TearDown() override
    {
        editor.reset();
        setDebugPrintWriter(previousWriter);
        EditorPlayback::install(nullptr);
        KindTableDatabaseTest::TearDown();
    }

    Archive::ObjectId addModel(std::vector<FixtureModelElement> elements)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto model = Archive::ObjectPtr<FixtureModel>::create();
            for (std::size_t i = 0; i < elements.size(); ++i)
                elements[i].index = std::uint16_t(i);
            model->setElements(elements);
            Archive::addObject(getArrayIdForType<FixtureModel>(), id, model);
        });
        return id;
    }
    Archive::ObjectId addFixture(Archive::ObjectId modelId,
                                 std::uint8_t daliType = Fixture::notDali)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            Archive::addObject(getArrayIdForType<Fixture>(), id,
                               Archive::ObjectPtr<Fixture>::create());
            auto fixture = Archive::editObject<Fixture>(id);
            fixture->setModel(modelId);
            fixture->setDaliType(daliType);
        });
        return id;
    }
    std::vector<std::uint32_t> elementsOf(Archive::ObjectId fixtureId)
    {
        return Archive::ConstObjectPtr<Fixture>::find(fixtureId)->elementIds();
    }
    void select(const std::vector<std::uint32_t>& ids)
    {
        bitvector bits(2000);
        for (std::uint32_t id : ids)
            bits.set(id);
        selection->select(3, bits, SelectionManager::ClearAndSelect);
    }
    // Selects, and hands the change to the editor as the engine does.
    void selectAndRebuild(const std::vector<std::uint32_t>& ids)
    {
        select(ids);
        editor->rebuildSelection();
    }
    std::shared_ptr<FixedLookProvider> attach(const Look& look, std::int32_t space = -1)
    {
        auto provider = std::make_shared<FixedLookProvider>(look, space);
        editor->setLookProvider(provider);
        return provider;
    }

    std::unique_ptr<SelectionManager> selection;
    RecordingPlayback playback;
    std::unique_ptr<Editor> editor;
    DebugPrintWriter previousWriter = nullptr;
};

} // namespace EditorTest
