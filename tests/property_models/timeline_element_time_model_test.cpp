#include "property_models/timeline_element_time_model.h"

#include "property_signal_log.h"

#include "model/programming/timeline_el.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Holds the selected elements; the skew edits change copies and record what changed.
class RecordingElementEditor : public TimelineElementEditorAccess
{
public:
    std::vector<ElementTiming> selectedElements() const override
    {
        std::vector<ElementTiming> result = timings;
        for (std::size_t i = 0; i < result.size() && i < elements.size(); ++i) {
            result[i].skewType = SkewType(elements[i].skewType);
            result[i].skewDirection = SkewDirection(elements[i].skewDirection);
        }
        return result;
    }
    void select(std::vector<std::pair<int, int>> spans)
    {
        timings.clear();
        elements.assign(spans.size(), TimelineEl());
        for (const auto& [start, end] : spans) {
            ElementTiming timing;
            timing.start = start;
            timing.end = end;
            timings.push_back(timing);
        }
    }
    bool setStartTime(int time) override { return record(0, time); }
    bool setEndTime(int time) override { return record(1, time); }
    bool setLength(int time) override { return record(2, time); }
    bool setFadeTime(int time) override { return record(3, time); }
    bool setReleaseTime(int time) override { return record(4, time); }
    void modifyElements(const QString& text, std::function<void(unsigned, TimelineEl&)> change,
                        int propertyId) override
    {
        Command command{text, propertyId, {}};
        for (unsigned id = 0; id < elements.size(); ++id) {
            TimelineEl copy = elements[id];
            change(id, copy);
            if (copy.skewType != elements[id].skewType ||
                copy.skewDirection != elements[id].skewDirection) {
                command.changed.push_back(id);
                elements[id] = copy;
            }
        }
        commands.push_back(command);
    }

    bool record(int setter, int time)
    {
        times.emplace_back(setter, time);
        return accept;
    }

    struct Command
    {
        QString text;
        int propertyId;
        std::vector<unsigned> changed;
    };
    std::vector<ElementTiming> timings;
    std::vector<TimelineEl> elements;
    std::vector<std::pair<int, int>> times;
    std::vector<Command> commands;
    bool accept = true;
};

TEST(TimelineElementTimeModel, NothingSelectedShowsNothingAndHidesTheTimes)
{
    RecordingElementEditor editor;
    TimelineElementTimeModel model(&editor);
    model.refresh();
    for (const int id : model.propertyIds()) {
        EXPECT_FALSE(model.value(id).isValid()) << id;
        EXPECT_EQ(model.flags(id), AbstractPropertyModel::Flags(AbstractPropertyModel::Enabled))
            << id;
    }
    EXPECT_EQ(model.propertyIds(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST(TimelineElementTimeModel, MixedTimesLeaveACommonLength)
{
    RecordingElementEditor editor;
    editor.select({{1000, 3000}, {2000, 4000}});
    TimelineElementTimeModel model(&editor);
    model.refresh();
    EXPECT_FALSE(model.value(0).isValid());
    EXPECT_FALSE(model.value(1).isValid());
    EXPECT_EQ(model.value(2), QVariant(2000));
    EXPECT_TRUE(model.flags(0).testFlag(AbstractPropertyModel::Visible));
    EXPECT_EQ(model.value(5).userType(), qMetaTypeId<SkewType>());
    EXPECT_EQ(QMetaType::typeName(qMetaTypeId<SkewType>()), QByteArray("SkewType"));
    EXPECT_EQ(QMetaType::typeName(qMetaTypeId<SkewDirection>()), QByteArray("SkewDirection"));
}

TEST(TimelineElementTimeModel, AStartChangeAnnouncesTheStartThenTheLength)
{
    RecordingElementEditor editor;
    editor.select({{1000, 3000}});
    TimelineElementTimeModel model(&editor);
    model.refresh();
    PropertySignalLog log(model);
    editor.timings[0].start = 1500;
    model.refresh();
    EXPECT_EQ(log.values, (std::vector<int>{0, 2, 0, 1, 2}));
    EXPECT_EQ(log.flags, (std::vector<int>{0, 2, 0, 1, 2}));
    log.clear();
    model.refresh();
    EXPECT_TRUE(log.values.empty());
}

TEST(TimelineElementTimeModel, SkewTypeChangesOnlyTheElementsThatDiffer)
{
    RecordingElementEditor editor;
    editor.select({{0, 10}, {0, 10}, {0, 10}});
    editor.elements[1].skewType = SkewWave;
    TimelineElementTimeModel model(&editor);
    EXPECT_TRUE(model.setValue(5, QVariant::fromValue(SkewWave)));
    ASSERT_EQ(editor.commands.size(), 1u);
    EXPECT_EQ(editor.commands[0].text, QStringLiteral("Set Element Skew Type"));
    EXPECT_EQ(editor.commands[0].propertyId, 5);
    EXPECT_EQ(editor.commands[0].changed, (std::vector<unsigned>{0, 2}));
    EXPECT_TRUE(model.setValue(6, QVariant::fromValue(SkewShuffled)));
    EXPECT_EQ(editor.commands.back().text, QStringLiteral("Set Element Skew Direction"));
}

TEST(TimelineElementTimeModel, TimesGoToTheEditorAndItsAnswerComesBack)
{
    RecordingElementEditor editor;
    TimelineElementTimeModel model(&editor);
    for (int id = 0; id < 5; ++id)
        EXPECT_TRUE(model.setValue(id, 100 + id));
    EXPECT_EQ(editor.times,
              (std::vector<std::pair<int, int>>{{0, 100}, {1, 101}, {2, 102}, {3, 103}, {4, 104}}));
    editor.accept = false;
    EXPECT_FALSE(model.setValue(0, 5));
    EXPECT_FALSE(model.setValue(0, QStringLiteral("soon")));
    EXPECT_FALSE(model.setValue(7, 5));
    EXPECT_EQ(editor.times.size(), 6u);
    EXPECT_TRUE(editor.commands.empty());
}

} // namespace
