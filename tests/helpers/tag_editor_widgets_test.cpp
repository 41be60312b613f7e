// The tag editors of the tag page on a real project: weekday boxes in the locale's order with
// the owners of other days, days taken and given back through "Set day", the day-and-month
// picker lowering a day a month lacks, the default custom tag's label, an unnamed tag's
// placeholder, a season's start date, and tags the editors refuse to bind.
#include "../models/tag_models_test.h"

#include "helpers/configure_tags/annual_event_tag_widget.h"
#include "helpers/configure_tags/astro_or_actual_tag_widget.h"
#include "helpers/configure_tags/custom_tag_widget.h"
#include "helpers/configure_tags/day_check_box_widget.h"
#include "helpers/configure_tags/day_month_widget.h"
#include "helpers/configure_tags/days_of_week_tag_widget.h"
#include "helpers/configure_tags/rotary_dial_tag_widget.h"

#include "helpers/configure_tags/components/tag_name_component.h"
#include "helpers/configure_tags/components/tag_number_component.h"

#include "commands/operations/tag_set_operations.h"

#include "zelkor_widgets/input/day_in_month_spin_box.h"
#include "zelkor_widgets/input/month_combo_box.h"

#include "model/annual_event_tag.h"
#include "model/days_of_week_tag.h"
#include "model/object_display_names.h"
#include "model/rotary_dial_tag_set.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

namespace {

using TagModelTest::TagModelsTest;

constexpr std::uint8_t sundayIndex = 0, mondayIndex = 1, saturdayIndex = 6;

class TagEditorWidgetsTest : public TagModelsTest
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
        TagModelsTest::SetUp();
    }
    void TearDown() override
    {
        TagModelsTest::TearDown();
        QLocale::setDefault(QLocale::c());
    }
    std::uint32_t createSet(TagSet::Type kind)
    {
        std::uint32_t id = Archive::INVALID_OBJECT;
        commit([&] { id = TovikOperations::createTagSet(kind, flavour); });
        return id;
    }
    static std::int32_t tagAt(std::uint32_t setId, std::size_t index)
    {
        return std::int32_t(Archive::ConstObjectPtr<TagSet>::find(setId)->tagIds().at(index));
    }
    static DayCheckBoxWidget* box(const DaysOfWeekTagWidget& editor, std::uint8_t day)
    {
        for (DayCheckBoxWidget* candidate : editor.dayBoxes())
            if (candidate->day() == day)
                return candidate;
        return nullptr;
    }
    static bool holds(std::int32_t tagId, std::uint8_t day)
    {
        return Archive::ConstObjectPtr<DaysOfWeekTag>::find(std::uint32_t(tagId))->isDaySet(day);
    }
    void settle()
    {
        deliver();
        QCoreApplication::processEvents();
    }
};

TEST_F(TagEditorWidgetsTest, WeekdayBoxesFollowTheLocalesFirstDay)
{
    struct Case
    {
        const char* locale;
        std::uint8_t first;
        std::uint8_t last;
    };
    for (const Case& c :
         {Case{"en_US", sundayIndex, saturdayIndex}, Case{"en_GB", mondayIndex, sundayIndex}}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        DaysOfWeekTagWidget editor(*engine);
        EXPECT_EQ(editor.dayBoxes().front()->day(), c.first) << c.locale;
        EXPECT_EQ(editor.dayBoxes().back()->day(), c.last) << c.locale;
        EXPECT_EQ(box(editor, sundayIndex)->checkBox()->text(), QStringLiteral("Sunday"));
        EXPECT_EQ(editor.questionLabel()->text(),
                  QStringLiteral("On which days of the week is this tag active?"));
    }
}

TEST_F(TagEditorWidgetsTest, DaysTakenAndGivenBack)
{
    const std::uint32_t setId = createSet(TagSet::Type::TypeOfDay);
    const std::int32_t nonWorking = tagAt(setId, 0);
    const std::int32_t working = tagAt(setId, 1);
    DaysOfWeekTagWidget editor(*engine);
    editor.selectTag(working);
    ASSERT_EQ(editor.tagId(), working);
    DayCheckBoxWidget* saturday = box(editor, saturdayIndex);
    DayCheckBoxWidget* monday = box(editor, mondayIndex);
    EXPECT_FALSE(saturday->isChecked());
    EXPECT_EQ(saturday->ownerLabel()->text(), QStringLiteral("Non-working"));
    EXPECT_TRUE(saturday->warningLabel()->text().isEmpty());
    EXPECT_TRUE(monday->isChecked());
    EXPECT_TRUE(monday->ownerLabel()->text().isEmpty());

    // Checking another tag's day takes it; unchecking gives it back to that tag.
    QTest::mouseClick(saturday->checkBox(), Qt::LeftButton);
    settle();
    EXPECT_EQ(lastUndoText(), QStringLiteral("Set day"));
    EXPECT_TRUE(holds(working, saturdayIndex));
    EXPECT_FALSE(holds(nonWorking, saturdayIndex));
    editor.refreshTag();
    EXPECT_TRUE(saturday->isChecked());
    EXPECT_TRUE(saturday->ownerLabel()->isHidden());
    QTest::mouseClick(saturday->checkBox(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(holds(working, saturdayIndex));
    EXPECT_TRUE(holds(nonWorking, saturdayIndex));

    // A day this tag held when bound goes to no tag.
    QTest::mouseClick(monday->checkBox(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(holds(working, mondayIndex));
    EXPECT_FALSE(holds(nonWorking, mondayIndex));
    editor.refreshTag();
    EXPECT_FALSE(monday->isChecked());
    EXPECT_EQ(monday->warningLabel()->text(), QStringLiteral("Not set"));
    EXPECT_TRUE(monday->ownerLabel()->text().isEmpty());
}

TEST_F(TagEditorWidgetsTest, DayMonthLowersADayTheMonthLacks)
{
    DayMonthWidget picker;
    QSignalSpy changes(&picker, &DayMonthWidget::dateChanged);
    EXPECT_EQ(picker.month(), Zelkor::January);
    picker.setMonth(Zelkor::February);
    EXPECT_EQ(picker.dayBox()->spinBox()->maximum(), 29) << "February offers the 29th";
    picker.setMonth(Zelkor::March);
    picker.setDay(31);
    EXPECT_EQ(changes.count(), 0) << "setting values never signals";
    auto* months = picker.monthBox()->findChild<QComboBox*>();
    ASSERT_NE(months, nullptr);
    months->setCurrentIndex(int(Zelkor::February));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toInt(), 29);
    EXPECT_EQ(changes[0][1].value<Zelkor::Month>(), Zelkor::February);
    EXPECT_EQ(picker.day(), 29);
}

TEST_F(TagEditorWidgetsTest, DefaultCustomTagSaysSo)
{
    const std::uint32_t setId = createSet(TagSet::Type::Custom);
    CustomTagWidget editor(*engine);
    QSignalSpy asks(&editor, &CustomTagWidget::setAsDefault);
    editor.selectTag(tagAt(setId, 0));
    EXPECT_TRUE(editor.defaultButton()->isHidden());
    EXPECT_FALSE(editor.defaultLabel()->isHidden());
    EXPECT_EQ(editor.defaultLabel()->text(),
              QStringLiteral("%1 is the default tag")
                  .arg(tagDisplayName(std::uint32_t(tagAt(setId, 0)))));
    editor.selectTag(tagAt(setId, 1));
    EXPECT_FALSE(editor.defaultButton()->isHidden());
    EXPECT_TRUE(editor.defaultLabel()->isHidden());
    QTest::mousePress(editor.defaultButton(), Qt::LeftButton);
    EXPECT_EQ(asks.count(), 1);
    // An unnamed tag: an empty name editor with its default name as the placeholder.
    auto* name = editor.nameComponent()->lineEdit();
    EXPECT_TRUE(name->text().isEmpty());
    const auto tag = Archive::ConstObjectPtr<Tag>::find(std::uint32_t(tagAt(setId, 1)));
    EXPECT_EQ(name->placeholderText(), QStringLiteral("Tag %1").arg(tag->userObjectId().number()));
    EXPECT_EQ(editor.defaultButton()->text(), QStringLiteral("Set as default"));
}

TEST_F(TagEditorWidgetsTest, SeasonStartDate)
{
    const std::uint32_t setId = createSet(TagSet::Type::Season);
    AnnualEventTagWidget editor(*engine);
    editor.selectTag(tagAt(setId, 0));
    EXPECT_EQ(editor.nameComponent()->lineEdit()->text(), QStringLiteral("Spring"));
    EXPECT_EQ(editor.dateWidget()->day(), 1);
    EXPECT_EQ(editor.dateWidget()->month(), Zelkor::March);
    editor.dateWidget()->dayBox()->spinBox()->setValue(20);
    settle();
    EXPECT_EQ(lastUndoText(), QStringLiteral("Set annual event"));
    const auto tag = Archive::ConstObjectPtr<AnnualEventTag>::find(std::uint32_t(tagAt(setId, 0)));
    EXPECT_EQ(tag->day(), 20);
    EXPECT_EQ(tag->monthIndex(), int(Zelkor::March));
}

TEST_F(TagEditorWidgetsTest, TagsOfOtherKindsOrNoneAreRefused)
{
    const std::uint32_t season = createSet(TagSet::Type::Season);
    const std::uint32_t custom = createSet(TagSet::Type::Custom);
    std::uint32_t dial = Archive::INVALID_OBJECT;
    commit([&] {
        dial = addSet<RotaryDialTagSet>(QStringLiteral("Dial"), 9);
        addTag(dial, QStringLiteral("RUN"), 1);
        addTag(dial, QStringLiteral("PG1"), 2);
    });
    AnnualEventTagWidget editor(*engine);
    editor.selectTag(tagAt(season, 1));
    const std::int32_t shown = editor.tagId();
    ASSERT_EQ(shown, tagAt(season, 1));
    for (const std::int32_t bad : {tagAt(custom, 0), tagAt(dial, 0), std::int32_t(799), -1}) {
        editor.selectTag(bad);
        EXPECT_EQ(editor.tagId(), shown) << bad;
        EXPECT_EQ(editor.nameComponent()->lineEdit()->text(), QStringLiteral("Summer"));
    }
    // A tag without a tag set.
    Archive::ObjectId loose = Archive::INVALID_OBJECT;
    commit([&] { Archive::addObject(47, loose, Archive::ObjectPtr<AnnualEventTag>::create()); });
    editor.selectTag(std::int32_t(loose));
    EXPECT_EQ(editor.tagId(), shown);

    RotaryDialTagWidget dialEditor(*engine);
    EXPECT_EQ(dialEditor.numberComponent(), nullptr);
    dialEditor.selectTag(tagAt(dial, 0));
    EXPECT_EQ(dialEditor.tagId(), tagAt(dial, 0));
    AstroOrActualTagWidget rhythmEditor(*engine);
    rhythmEditor.selectTag(tagAt(dial, 0));
    EXPECT_EQ(rhythmEditor.tagId(), -1);
}

} // namespace
