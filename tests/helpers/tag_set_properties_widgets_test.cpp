// The properties widgets of the tag set page on a real project: fade times and timeouts loaded
// in the units of their components, the custom timeout row only in developer mode, schedule
// rows hidden but loaded, the type-of-day rows, the custom column in a scroll area, and loading
// that never commits.
#include "../models/tag_models_test.h"

#include "helpers/configure_tags/custom_tags_properties_widget.h"
#include "helpers/configure_tags/day_or_night_tags_properties_widget.h"
#include "helpers/configure_tags/emergency_tags_properties_widget.h"
#include "helpers/configure_tags/occupancy_tags_properties_widget.h"
#include "helpers/configure_tags/opening_times_tags_properties_widget.h"
#include "helpers/configure_tags/rotary_dial_tags_properties_widget.h"
#include "helpers/configure_tags/season_tags_properties_widget.h"
#include "helpers/configure_tags/twenty_four_hour_rhythm_tags_properties_widget.h"
#include "helpers/configure_tags/type_of_day_tags_properties_widget.h"

#include "helpers/configure_tags/components/form_component.h"

#include "widgets/tovik_gui.h"

#include "zelkor_widgets/semi_scroll_area.h"

#include "model/custom_tag_set.h"
#include "model/day_night_tag_set.h"
#include "model/emergency_tag_set.h"
#include "model/occupancy_tag_set.h"
#include "model/opening_times_tag_set.h"
#include "model/season_tag_set.h"
#include "model/twenty_four_hour_rhythm_tag_set.h"
#include "model/type_of_day_tag_set.h"

#include <QLabel>
#include <QSpinBox>

#include <chrono>
#include <memory>

namespace {

using Row = TagSetPropertiesWidget::Row;
using TagModelTest::TagModelsTest;

class TagSetPropertiesWidgetsTest : public TagModelsTest
{
protected:
    // A set of the class with the fade time and timeout.
    template <class SetClass>
    std::uint32_t addConfiguredSet(std::chrono::milliseconds fade, std::chrono::seconds timeout)
    {
        std::uint32_t id = 0;
        commit([&] {
            id = addSet<SetClass>(QStringLiteral("Set"), nextNumber++);
            auto tagSet = Archive::editObject<TagSet>(id);
            tagSet->setFadeTime(fade);
            tagSet->setTimeout(timeout);
            tagSet->setEditableByCalendar(true);
        });
        return id;
    }
    static bool rowShown(const TagSetPropertiesWidget& widget, Row row)
    {
        FormComponent* component = widget.component(row);
        return component && !component->editor()->isHidden() && !component->label()->isHidden();
    }

    std::uint32_t nextNumber = 1;
};

TEST_F(TagSetPropertiesWidgetsTest, FadeTimesAndTimeoutsInTheirComponentsUnits)
{
    using namespace std::chrono;
    const std::uint32_t custom = addConfiguredSet<CustomTagSet>(milliseconds(1500), seconds(45));
    const std::uint32_t emergency =
        addConfiguredSet<EmergencyTagSet>(milliseconds(1500), seconds(0));
    CustomTagsPropertiesWidget customWidget(*engine);
    customWidget.selectTagSet(std::int32_t(custom));
    EXPECT_EQ(customWidget.component(Row::FadeTime)->value().toLongLong(), 1500);
    EXPECT_EQ(customWidget.component(Row::Timeout)->value().toLongLong(), 45000);
    EmergencyTagsPropertiesWidget emergencyWidget(*engine);
    emergencyWidget.selectTagSet(std::int32_t(emergency));
    // Whole seconds of the fade: 1.5 s shows as 1 s.
    EXPECT_EQ(emergencyWidget.component(Row::EnteringEmergencyFadeTime)->value().toLongLong(),
              1000);

    struct Case
    {
        int seconds;
        int minutes;
    };
    // 59 s loads 0 minutes, which the box (1 to 60 minutes) shows as its least value.
    for (const Case& c : {Case{90, 1}, Case{150, 2}, Case{59, 1}}) {
        const int steps = undoCount();
        const std::uint32_t occupancy =
            addConfiguredSet<OccupancyTagSet>(milliseconds(0), seconds(c.seconds));
        OccupancyTagsPropertiesWidget widget(*engine);
        widget.selectTagSet(std::int32_t(occupancy));
        EXPECT_EQ(widget.component(Row::OccupancyTimeout)->value().toInt(), c.minutes) << c.seconds;
        EXPECT_EQ(undoCount(), steps) << "loading never commits";
        EXPECT_EQ(Archive::ConstObjectPtr<TagSet>::find(occupancy)->getTimeout().count(),
                  c.seconds);
    }
}

TEST_F(TagSetPropertiesWidgetsTest, CustomTimeoutOnlyInDeveloperModeAndTheColumnScrolls)
{
    for (const bool developer : {false, true}) {
        TovikGui::setDeveloperMode(developer);
        CustomTagsPropertiesWidget widget(*engine);
        EXPECT_EQ(rowShown(widget, Row::Timeout), developer);
        EXPECT_TRUE(rowShown(widget, Row::Description));
        EXPECT_NE(widget.findChild<SemiScrollArea*>(), nullptr);
    }
    TovikGui::setDeveloperMode(false);
    RotaryDialTagsPropertiesWidget dial(*engine);
    EXPECT_EQ(dial.findChild<SemiScrollArea*>(), nullptr);
}

TEST_F(TagSetPropertiesWidgetsTest, ScheduleRowsHiddenButLoaded)
{
    using namespace std::chrono;
    const std::uint32_t dayNight = addConfiguredSet<DayNightTagSet>(milliseconds(0), seconds(0));
    const std::uint32_t opening = addConfiguredSet<OpeningTimesTagSet>(milliseconds(0), seconds(0));
    const std::uint32_t rhythm =
        addConfiguredSet<TwentyFourHourRhythmTagSet>(milliseconds(0), seconds(0));
    const std::uint32_t season = addConfiguredSet<SeasonTagSet>(milliseconds(0), seconds(0));
    DayOrNightTagsPropertiesWidget dayNightWidget(*engine);
    OpeningTimesTagsPropertiesWidget openingWidget(*engine);
    TwentyFourHourRhythmTagsPropertiesWidget rhythmWidget(*engine);
    SeasonTagsPropertiesWidget seasonWidget(*engine);
    const std::pair<TagSetPropertiesWidget*, std::uint32_t> cases[] = {{&dayNightWidget, dayNight},
                                                                       {&openingWidget, opening},
                                                                       {&rhythmWidget, rhythm},
                                                                       {&seasonWidget, season}};
    for (const auto& [widget, id] : cases) {
        widget->selectTagSet(std::int32_t(id));
        EXPECT_EQ(widget->tagSetId(), std::int32_t(id));
        ASSERT_NE(widget->component(Row::ScheduleEdits), nullptr);
        EXPECT_FALSE(rowShown(*widget, Row::ScheduleEdits));
        EXPECT_TRUE(widget->component(Row::ScheduleEdits)->value().toBool()) << id;
        EXPECT_TRUE(rowShown(*widget, Row::Enable));
    }

    const std::uint32_t typeOfDay = addConfiguredSet<TypeOfDayTagSet>(milliseconds(0), seconds(0));
    TypeOfDayTagsPropertiesWidget typeOfDayWidget(*engine);
    typeOfDayWidget.selectTagSet(std::int32_t(typeOfDay));
    for (const Row absent : {Row::ManualOverrides, Row::ScheduleEdits, Row::ScheduleDefaultTag})
        EXPECT_EQ(typeOfDayWidget.component(absent), nullptr);
    EXPECT_TRUE(rowShown(typeOfDayWidget, Row::TimeOfDay));
    // A set of another kind is refused.
    typeOfDayWidget.selectTagSet(std::int32_t(season));
    EXPECT_EQ(typeOfDayWidget.tagSetId(), std::int32_t(typeOfDay));
}

} // namespace
