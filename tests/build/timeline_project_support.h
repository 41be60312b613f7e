// A project for the timeline build tests: the build project with timelines (each with its
// compiled cuelist under the same id), controllers, static scenes, and the fixture elements each
// controller outputs. Elements are added through the timeline's own editing, so its time index
// stays built.
#pragma once

#include "build_test_project.h"

#include "build/build_task.h"

#include "model/controller.h"
#include "model/param_range.h"
#include "model/parameter.h"
#include "model/programming/cuelist.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "model/well_known_function.h"

#include <functional>
#include <map>

namespace BuildTest {

class TimelineProjectTest : public BuildProjectTest
{
protected:
    void SetUp() override
    {
        BuildProjectTest::SetUp();
        BuildTask::setControllerElementsSource([this](std::uint32_t controllerId) {
            const auto found = controllerOutputs.find(controllerId);
            return found == controllerOutputs.end() ? bitvector() : found->second;
        });
    }
    void TearDown() override
    {
        BuildTask::setControllerElementsSource({});
        BuildProjectTest::TearDown();
    }

    // A timeline of the length with its (empty) compiled cuelist, shaped by `shape`.
    Archive::ObjectId addTimeline(Archive::ObjectId id, std::int32_t length,
                                  const std::function<void(Timeline&)>& shape = {})
    {
        auto timeline = Archive::ObjectPtr<Timeline>::create();
        timeline->setLength(length);
        if (shape)
            shape(*timeline);
        addCommitted(timeline, id);
        addCommitted(Archive::ObjectPtr<Cuelist>::create(), id);
        return id;
    }

    // Changes the committed timeline in an edit of its own.
    void editTimeline(Archive::ObjectId id, const std::function<void(Timeline&)>& change)
    {
        edit([&] { change(*Archive::ObjectPtr<Timeline>::edit(id)); });
    }

    static std::uint32_t addElement(Timeline& timeline, const TimelineEl& preset,
                                    std::int32_t start, std::int32_t end, std::int32_t fadeIn = 0,
                                    std::int32_t release = 0,
                                    std::uint32_t frameArray = 0xFFFFFFFFu)
    {
        TimelineBuilder::Operations ops;
        TimelineEl el = preset;
        return timeline.addElement(el, start, end, fadeIn, release, Timeline::noElement, frameArray,
                                   ops);
    }

    // A model of `elementCount` colour-mixing elements with intensity, cyan, magenta and yellow
    // parts, each over 0..255.
    Archive::ObjectId addColourModel(int elementCount)
    {
        std::vector<FixtureModelElement> elements(static_cast<std::size_t>(elementCount));
        for (int at = 0; at < elementCount; ++at) {
            FixtureModelElement& element = elements[std::size_t(at)];
            element.index = std::uint16_t(at);
            element.flags = FixtureModelElement::ColourMixing;
            for (const std::uint32_t function :
                 {FunctionIntensity, FunctionCyan, FunctionMagenta, FunctionYellow}) {
                Parameter parameter;
                parameter.type = Parameter::Ltp8Bit;
                parameter.ranges = {ParamRange(0, 255, QString(), ParamRange::Proportional)};
                element.parameters[function] = parameter;
            }
        }
        FixtureModel model;
        model.setElements(elements);
        return addCommitted(Archive::ObjectPtr<FixtureModel>::create(model));
    }

    Archive::ObjectId addController(HardwareType kind,
                                    Archive::ObjectId id = Archive::INVALID_OBJECT)
    {
        auto controller = Archive::ObjectPtr<Controller>::create();
        controller->setKind(kind);
        return addCommitted(controller, id);
    }

    Archive::ObjectId addStaticScene(const Look& look,
                                     Archive::ObjectId id = Archive::INVALID_OBJECT)
    {
        auto scene = Archive::ObjectPtr<StaticScene>::create();
        scene->setLook(look);
        return addCommitted(scene, id);
    }

    void setFixtureNumber(Archive::ObjectId fixtureId, std::uint32_t number)
    {
        edit([&] {
            Archive::ObjectPtr<Fixture>::edit(fixtureId)->setUserId(
                UserObjectId(number, QStringLiteral("Fixture")));
        });
    }

    static Archive::ConstObjectPtr<Cuelist> compiled(Archive::ObjectId timelineId)
    {
        return Archive::ConstObjectPtr<Cuelist>::find(timelineId);
    }
    // The controller's copy of the timeline's cuelist; null when it has none.
    static Archive::ConstObjectPtr<Cuelist> controllerCopy(std::uint32_t controllerId,
                                                           Archive::ObjectId timelineId)
    {
        if (!Archive::getArray(100 + controllerId))
            return {};
        return Archive::findObject(100 + controllerId, timelineId);
    }
    // The cue numbered `number`; null when there is none.
    static const Cue* cueNumbered(const Archive::ConstObjectPtr<Cuelist>& cuelist,
                                  std::int32_t number)
    {
        if (!cuelist)
            return nullptr;
        for (const Cue& cue : cuelist->cues())
            if (cue.number == number)
                return &cue;
        return nullptr;
    }
    static std::vector<std::int32_t> cueNumbers(const Archive::ConstObjectPtr<Cuelist>& cuelist)
    {
        std::vector<std::int32_t> numbers;
        if (cuelist)
            for (const Cue& cue : cuelist->cues())
                numbers.push_back(cue.number);
        return numbers;
    }

    // Controller id -> the fixture elements it outputs.
    std::map<std::uint32_t, bitvector> controllerOutputs;
};

} // namespace BuildTest
