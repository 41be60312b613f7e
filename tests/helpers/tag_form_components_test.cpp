// The form components of the tag pages on an activated project with one tag set of each kind:
// placement, showing values without commits, and for each component the command a user edit
// pushes (text, stored value, merging, undo), driven where it matters by real key and mouse
// events; bad input pushes nothing.
#include "../commands/edit_commands_project.h"
#include "../operations/schedule_builder_double.h"

#include "helpers/configure_tags/components/allow_manual_overrides_component.h"
#include "helpers/configure_tags/components/allow_schedule_edits_component.h"
#include "helpers/configure_tags/components/astro_or_actual_time_component.h"
#include "helpers/configure_tags/components/blink_warning_question_component.h"
#include "helpers/configure_tags/components/box_layout_builder.h"
#include "helpers/configure_tags/components/description_component.h"
#include "helpers/configure_tags/components/enable_component.h"
#include "helpers/configure_tags/components/entering_emergency_fade_time_component.h"
#include "helpers/configure_tags/components/exiting_emergency_fade_time_component.h"
#include "helpers/configure_tags/components/fade_time_component.h"
#include "helpers/configure_tags/components/occupancy_timeout_component.h"
#include "helpers/configure_tags/components/reset_all_lighting_levels_component.h"
#include "helpers/configure_tags/components/schedule_default_tag_component.h"
#include "helpers/configure_tags/components/tag_name_component.h"
#include "helpers/configure_tags/components/tag_number_component.h"
#include "helpers/configure_tags/components/tag_set_colour_component.h"
#include "helpers/configure_tags/components/tag_set_name_component.h"
#include "helpers/configure_tags/components/tag_set_number_component.h"
#include "helpers/configure_tags/components/time_of_day_component.h"
#include "helpers/configure_tags/components/timeout_component.h"

#include "commands/set_tag_set_user_number_command.h"
#include "commands/set_tag_user_number_command.h"

#include "widgets/colour_popover_handler.h"
#include "widgets/switch_control.h"
#include "widgets/tovik_style.h"
#include "widgets/user_number_spin_box.h"

#include "zelkor_widgets/input/natural_time_edit_widget.h"
#include "zelkor_widgets/shrink_wrapped_text_edit.h"

#include "operations/tag_set_builder.h"

#include "model/astro_or_actual_time_tag.h"
#include "model/custom_tag_set.h"
#include "model/emergency_tag_set.h"
#include "model/object_display_names.h"
#include "model/occupancy_tag_set.h"
#include "model/tag.h"
#include "model/tag_set.h"

#include "archive/object_access.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QTimeEdit>

#include <chrono>
#include <memory>

namespace {

using namespace std::chrono_literals;

class TagFormComponentsTest : public CommandsTest::EditCommandsProject
{
protected:
    void SetUp() override
    {
        CommandsTest::EditCommandsProject::SetUp();
        page = std::make_unique<QWidget>();
        grid = new QGridLayout(page.get());
    }
    void TearDown() override
    {
        page.reset();
        CommandsTest::EditCommandsProject::TearDown();
    }

    std::uint32_t buildSet(TagSet::Type kind)
    {
        std::uint32_t id = Archive::INVALID_OBJECT;
        edit([&] {
            const auto tagSet = TagSetBuilder(flavour, 0).build(kind);
            id = tagSet->id;
            UsageTracker::addTagSet(*tagSet);
            for (const std::uint32_t tagId : tagSet->tagIds())
                UsageTracker::addTag(*Archive::ConstObjectPtr<Tag>::findCurrent(tagId), id);
        });
        return id;
    }
    static std::vector<std::uint32_t> tagsOf(std::uint32_t tagSetId)
    {
        return Archive::findObject<TagSet>(tagSetId)->tagIds();
    }
    template <class T = TagSet> static Archive::ConstObjectPtr<T> tagSet(std::uint32_t id)
    {
        return Archive::findObject<T>(id);
    }

    // Places the component in the page's grid with the test's undo manager, as a page does.
    template <class Component, class... Args>
    std::unique_ptr<Component> place(int objectId, Args&&... args)
    {
        auto component = std::make_unique<Component>(std::forward<Args>(args)...);
        component->addToGridLayout(grid);
        component->setUndoManager(&manager);
        component->retranslate();
        component->setObjectId(objectId);
        return component;
    }

    // Shows the page and gives it the focus, so that focus changes reach the editors.
    void showPage()
    {
        page->show();
        // Widgets placed into a shown page appear once the event loop runs.
        QApplication::processEvents();
        QApplication::setActiveWindow(page.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    }

    std::unique_ptr<QWidget> page;
    QGridLayout* grid = nullptr;
    OperationsTest::ScheduleBuilderDouble builder;
};

// --- Framework ---

TEST_F(TagFormComponentsTest, GridPlacementUsesConsecutiveRows)
{
    const auto first = place<TimeoutComponent>(-1);
    const auto second = place<FadeTimeComponent>(-1);
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    const auto cell = [&](QWidget* widget) {
        grid->getItemPosition(grid->indexOf(widget), &row, &column, &rowSpan, &columnSpan);
        return std::make_pair(row, column);
    };
    const int firstRow = cell(first->label()).first;
    EXPECT_EQ(cell(first->label()), std::make_pair(firstRow, 0));
    EXPECT_EQ(cell(first->editor()), std::make_pair(firstRow, 1));
    EXPECT_EQ(cell(first->warningLabel()), std::make_pair(firstRow, 2));
    EXPECT_EQ(cell(second->label()), std::make_pair(firstRow + 1, 0));
    EXPECT_EQ(cell(second->editor()), std::make_pair(firstRow + 1, 1));
    EXPECT_TRUE(grid->itemAt(grid->indexOf(first->label()))->alignment() & Qt::AlignRight);
    EXPECT_EQ(
        first->label()->text(),
        QStringLiteral("Length of time after which the active tag returns to the default tag"));
}

TEST_F(TagFormComponentsTest, WarningLineFollowsItsOwnVisibility)
{
    showPage();
    const auto component = place<TimeoutComponent>(-1);
    EXPECT_TRUE(component->warningLabel()->isHidden());
    component->setWarningText(QStringLiteral("Too short"));
    component->setWarningVisible(true);
    component->setVisible(false);
    EXPECT_FALSE(component->label()->isVisible());
    EXPECT_FALSE(component->editor()->isVisible());
    EXPECT_TRUE(component->warningLabel()->isVisible());
    EXPECT_EQ(component->warningLabel()->text(), QStringLiteral("Too short"));
    const QPalette palette = component->warningLabel()->palette();
    const QColor negative =
        TovikStyle::colourOf(QApplication::style(), QPalette::Active, TovikStyle::Negative);
    for (const auto group : {QPalette::Active, QPalette::Disabled, QPalette::Inactive})
        EXPECT_EQ(palette.color(group, QPalette::WindowText), negative);
    component->setVisible(true);
    EXPECT_TRUE(component->label()->isVisible());
}

TEST_F(TagFormComponentsTest, RowPlacementNeverShowsItsWarning)
{
    showPage();
    auto* row = new QHBoxLayout;
    grid->addLayout(row, 0, 0);
    QPointer<QLabel> warning;
    {
        TagSetColourComponent component;
        component.addToRow(row);
        warning = component.warningLabel();
        component.setWarningVisible(true);
        EXPECT_FALSE(warning->isVisible());
        EXPECT_EQ(row->indexOf(warning), -1);
        EXPECT_EQ(row->indexOf(component.label()), 0);
        EXPECT_EQ(row->indexOf(component.editor()), 1);
    }
    // The unplaced line dies with its component.
    EXPECT_TRUE(warning.isNull());
}

TEST_F(TagFormComponentsTest, ColumnAndFormPlacements)
{
    auto* column = new QVBoxLayout;
    grid->addLayout(column, 0, 0);
    const auto occupancy = std::make_unique<OccupancyTimeoutComponent>();
    occupancy->addToColumn(column);
    ASSERT_EQ(column->count(), 2);
    EXPECT_EQ(column->itemAt(1)->widget(), occupancy->editor());
    EXPECT_EQ(occupancy->label()->parentWidget(), column->itemAt(0)->widget());
    auto* form = new QFormLayout;
    grid->addLayout(form, 1, 0);
    const auto name = std::make_unique<TagSetNameComponent>();
    name->addToFormLayout(form);
    EXPECT_EQ(form->rowCount(), 1);
    EXPECT_EQ(form->itemAt(0, QFormLayout::LabelRole)->widget(), name->label());
    EXPECT_EQ(name->editor()->parentWidget(), form->itemAt(0, QFormLayout::FieldRole)->widget());
}

TEST_F(TagFormComponentsTest, PushWithoutUndoManagerDropsTheCommand)
{
    const std::uint32_t occupancy = buildSet(TagSet::Type::Occupancy);
    TimeoutComponent component;
    component.createWidgets();
    component.setObjectId(int(occupancy));
    EXPECT_FALSE(
        component.pushCommand(std::make_unique<SetTagSetUserNumberCommand>(occupancy, 77)));
    component.timeEdit()->setText(QString());
    QTest::keyClicks(component.timeEdit(), QStringLiteral("9"));
    EXPECT_EQ(stack().count(), 0);
    EXPECT_NE(tagSet(occupancy)->getTimeout(), 9s);
}

// Showing any value, of any type, emits nothing and pushes nothing.
TEST_F(TagFormComponentsTest, SetValueNeverCommits)
{
    const std::uint32_t custom = buildSet(TagSet::Type::Custom);
    const std::uint32_t occupancy = buildSet(TagSet::Type::Occupancy);
    const std::uint32_t tag = tagsOf(custom)[0];
    std::vector<std::unique_ptr<FormComponent>> components;
    components.push_back(place<TagSetNameComponent>(int(custom)));
    components.push_back(place<TagNameComponent>(int(tag)));
    components.push_back(place<TagSetNumberComponent>(int(custom)));
    components.push_back(place<TagNumberComponent>(int(tag)));
    components.push_back(place<DescriptionComponent>(int(custom)));
    components.push_back(place<TimeoutComponent>(int(custom)));
    components.push_back(place<FadeTimeComponent>(int(custom)));
    components.push_back(place<OccupancyTimeoutComponent>(int(occupancy)));
    components.push_back(place<EnableComponent>(int(custom)));
    components.push_back(place<ResetAllLightingLevelsComponent>(int(custom)));
    components.push_back(place<AllowManualOverridesComponent>(int(custom)));
    components.push_back(place<AllowScheduleEditsComponent>(int(custom)));
    components.push_back(place<BlinkWarningQuestionComponent>(int(occupancy)));
    components.push_back(place<ScheduleDefaultTagComponent>(int(custom)));
    components.push_back(place<TagSetColourComponent>(int(custom)));
    const std::vector<QVariant> values = {QVariant(),
                                          QVariant(QStringLiteral("words")),
                                          QVariant(true),
                                          QVariant(false),
                                          QVariant(7),
                                          QVariant(123456),
                                          QVariant(-5),
                                          QVariant(QTime(7, 30)),
                                          QVariant(QString(10000, QLatin1Char('n')))};
    for (const auto& component : components) {
        QSignalSpy changed(component.get(), &FormComponent::valueChanged);
        for (const QVariant& value : values)
            component->setValue(value);
        EXPECT_EQ(changed.count(), 0) << component->metaObject()->className();
    }
    EXPECT_EQ(stack().count(), 0);
}

TEST(BoxLayoutBuilderTest, BuildsTakesAndCleansUp)
{
    QPointer<QBoxLayout> untaken;
    {
        BoxLayoutBuilder vertical(2);
        EXPECT_NE(qobject_cast<QVBoxLayout*>(vertical.layout()), nullptr);
        untaken = vertical.layout();
    }
    EXPECT_TRUE(untaken.isNull());

    BoxLayoutBuilder row(1);
    EXPECT_NE(qobject_cast<QHBoxLayout*>(row.layout()), nullptr);
    auto* first = new QLabel;
    std::unique_ptr<QWidget> built(row.addWidget(first, 1).addStretch(2).takeWidget());
    EXPECT_EQ(built->layout()->count(), 2);
    EXPECT_EQ(built->layout()->contentsMargins(), QMargins());
    EXPECT_EQ(first->parentWidget(), built.get());
    EXPECT_EQ(built->parent(), nullptr);
    ASSERT_NE(row.layout(), nullptr);
    EXPECT_EQ(row.layout()->count(), 0);
    EXPECT_NE(row.layout(), built->layout());

    BoxLayoutBuilder moved(std::move(row));
    EXPECT_EQ(moved.layout()->count(), 0);
}

// --- Names and numbers ---

TEST_F(TagFormComponentsTest, NameEditsRenameOnlyWhenTheTextChanges)
{
    showPage();
    const std::uint32_t custom = buildSet(TagSet::Type::Custom);
    edit([&] { Archive::editObject<TagSet>(custom)->setUserName(QString()); });
    const auto name = place<TagSetNameComponent>(int(custom));
    const QString defaultName = tagSetDisplayName(custom).text;
    ASSERT_FALSE(defaultName.isEmpty());
    name->setValue(tagSet(custom)->getUserName());
    name->setPlaceholderText(defaultName);
    EXPECT_EQ(name->lineEdit()->placeholderText(), defaultName);
    EXPECT_EQ(name->label()->text(), QStringLiteral("Name"));

    name->lineEdit()->setFocus();
    QTest::keyClick(name->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(stack().count(), 0);

    QTest::keyClicks(name->lineEdit(), defaultName);
    QTest::keyClick(name->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0), QStringLiteral("Set tags name"));
    EXPECT_EQ(tagSet(custom)->getUserName(), defaultName);
    QTest::keyClick(name->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(stack().count(), 1);

    const std::uint32_t tag = tagsOf(custom)[1];
    const auto tagName = place<TagNameComponent>(int(tag));
    tagName->setValue(QStringLiteral("Late"));
    tagName->selectAll();
    QTest::keyClicks(tagName->lineEdit(), QStringLiteral("Evening"));
    QTest::keyClick(tagName->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(stack().text(1), QStringLiteral("Set tag name"));
    EXPECT_EQ(Archive::findObject<Tag>(tag)->getUserName(), QStringLiteral("Evening"));
    stack().undo();
    EXPECT_NE(Archive::findObject<Tag>(tag)->getUserName(), QStringLiteral("Evening"));
}

TEST_F(TagFormComponentsTest, NumberStepsToTheNextFreeNumberAndMerges)
{
    showPage();
    const std::uint32_t first = buildSet(TagSet::Type::Custom);
    const std::uint32_t second = buildSet(TagSet::Type::Custom);
    const std::uint32_t firstNumber = tagSet(first)->userObjectId().number();
    const std::uint32_t secondNumber = tagSet(second)->userObjectId().number();
    const auto number = place<TagSetNumberComponent>(int(first));
    number->setNumberKind(46);
    number->setValue(firstNumber);
    EXPECT_EQ(number->label()->text(), QStringLiteral("Number"));
    EXPECT_EQ(number->spinBox()->minimum(), 1);
    EXPECT_EQ(number->spinBox()->maximum(), 99999);

    number->spinBox()->setFocus();
    // Up twice: every step commits; a step onto the other set's number skips it.
    for (int step = 0; step < 2; ++step) {
        QTest::keyClick(number->spinBox(), Qt::Key_Up);
        number->setValue(tagSet(first)->userObjectId().number());
        EXPECT_NE(tagSet(first)->userObjectId().number(), secondNumber);
    }
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0), QStringLiteral("Set Tag Set Number"));
    EXPECT_NE(tagSet(first)->userObjectId().number(), firstNumber);
    stack().undo();
    EXPECT_EQ(tagSet(first)->userObjectId().number(), firstNumber);

    // A number another set holds is refused.
    EXPECT_FALSE(push(std::make_unique<SetTagSetUserNumberCommand>(first, secondNumber)));
}

TEST_F(TagFormComponentsTest, TagNumbersAreUniqueWithinTheirSet)
{
    const std::uint32_t first = buildSet(TagSet::Type::Custom);
    const std::uint32_t second = buildSet(TagSet::Type::Occupancy);
    const std::uint32_t tag = tagsOf(first)[0];
    const std::uint32_t sibling =
        Archive::findObject<Tag>(tagsOf(first)[1])->userObjectId().number();
    const std::uint32_t other =
        Archive::findObject<Tag>(tagsOf(second)[0])->userObjectId().number();
    const auto number = place<TagNumberComponent>(int(tag));
    number->setNumberKind(47);
    number->setNumberScope(int(first));
    number->setValue(Archive::findObject<Tag>(tag)->userObjectId().number());

    number->spinBox()->setValue(int(sibling));
    emit number->spinBox()->editingFinished();
    EXPECT_EQ(stack().count(), 0);
    // Another set's number is free here; make sure it differs from the tag's own.
    const std::uint32_t wanted =
        other == Archive::findObject<Tag>(tag)->userObjectId().number() ? other + 50 : other;
    number->spinBox()->setValue(int(wanted));
    emit number->spinBox()->editingFinished();
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0), QStringLiteral("Set Tag Number"));
    EXPECT_EQ(Archive::findObject<Tag>(tag)->userObjectId().number(), wanted);

    number->clearNumber();
    EXPECT_FALSE(number->spinBox()->hasObjectKind());
    EXPECT_TRUE(number->spinBox()->text().isEmpty());
}

TEST_F(TagFormComponentsTest, TagSetNumberCommandsMergeIntoOneStep)
{
    const std::uint32_t custom = buildSet(TagSet::Type::Custom);
    const std::uint32_t before = tagSet(custom)->userObjectId().number();
    ASSERT_TRUE(push(std::make_unique<SetTagSetUserNumberCommand>(custom, 70)));
    ASSERT_TRUE(push(std::make_unique<SetTagSetUserNumberCommand>(custom, 71)));
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(tagSet(custom)->userObjectId().number(), 71u);
    EXPECT_FALSE(UsageTracker::isIdFree(46, 71, -1));
    EXPECT_TRUE(UsageTracker::isIdFree(46, 70, -1));
    stack().undo();
    EXPECT_EQ(tagSet(custom)->userObjectId().number(), before);
    EXPECT_TRUE(UsageTracker::isIdFree(46, 71, -1));
}

// --- Description ---

TEST_F(TagFormComponentsTest, DescriptionCommitsOnFocusOutAndMerges)
{
    const std::uint32_t custom = buildSet(TagSet::Type::Custom);
    const QString before = tagSet<CustomTagSet>(custom)->getDescription();
    const auto description = place<DescriptionComponent>(int(custom));
    const auto other = place<TagSetNameComponent>(int(custom));
    showPage();
    description->setValue(before);
    EXPECT_EQ(description->label()->text(), QStringLiteral("Description"));
    EXPECT_EQ(description->textEdit()->placeholderText(), QStringLiteral("Enter description"));
    EXPECT_FALSE(description->textEdit()->acceptRichText());
    EXPECT_TRUE(description->textEdit()->tabChangesFocus());
    EXPECT_EQ(description->textEdit()->minimumLines(), 1u);
    EXPECT_EQ(description->textEdit()->maximumLines(), 5u);

    description->textEdit()->setFocus();
    QTest::keyClicks(description->textEdit(), QStringLiteral("Shop"));
    other->lineEdit()->setFocus();
    description->textEdit()->setFocus();
    QTest::keyClicks(description->textEdit(), QStringLiteral(" floor"));
    // Tab moves on and commits, inserting nothing.
    QTest::keyClick(description->textEdit(), Qt::Key_Tab);
    EXPECT_FALSE(description->textEdit()->hasFocus());
    const QString typed = before + QStringLiteral("Shop floor");
    EXPECT_EQ(tagSet<CustomTagSet>(custom)->getDescription(), typed);
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0), QStringLiteral("Set tag description"));
    stack().undo();
    EXPECT_EQ(tagSet<CustomTagSet>(custom)->getDescription(), before);
}

// --- Times ---

TEST_F(TagFormComponentsTest, DurationsShowAndStoreInTheirUnits)
{
    const std::uint32_t custom = buildSet(TagSet::Type::Custom);
    const auto fade = place<FadeTimeComponent>(int(custom));
    const auto timeout = place<TimeoutComponent>(int(custom));
    EXPECT_EQ(fade->fractionDigits(), 2);
    EXPECT_EQ(timeout->fractionDigits(), 0);
    fade->setValue(1250);
    timeout->setValue(1250);
    EXPECT_EQ(fade->timeEdit()->text(), QStringLiteral("1.25"));
    EXPECT_EQ(timeout->timeEdit()->text(), QStringLiteral("1"));

    timeout->timeEdit()->setFocus();
    timeout->timeEdit()->selectAll();
    QTest::keyClicks(timeout->timeEdit(), QStringLiteral("2.7"));
    EXPECT_EQ(tagSet(custom)->getTimeout(), 2s);
    EXPECT_EQ(stack().text(stack().count() - 1), QStringLiteral("Set tag timeout"));

    // A fade time keeps hundredths of a second.
    edit([&] { Archive::editObject<TagSet>(custom)->setFadeTime(1234ms); });
    EXPECT_EQ(tagSet(custom)->getFadeTime(), 1230ms);
}

TEST_F(TagFormComponentsTest, TypedFadeTimesMergeIntoOneStep)
{
    showPage();
    const std::uint32_t custom = buildSet(TagSet::Type::Custom);
    const std::chrono::milliseconds before = tagSet(custom)->getFadeTime();
    const auto fade = place<FadeTimeComponent>(int(custom));
    fade->setValue(int(before.count()));
    fade->timeEdit()->setFocus();
    fade->timeEdit()->selectAll();
    QTest::keyClicks(fade->timeEdit(), QStringLiteral("4.5"));
    QTest::keyClick(fade->timeEdit(), Qt::Key_Backspace);
    QTest::keyClicks(fade->timeEdit(), QStringLiteral("75"));
    EXPECT_EQ(tagSet(custom)->getFadeTime(), 4750ms);
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0), QStringLiteral("Set fade time when the active tag changes"));
    stack().undo();
    EXPECT_EQ(tagSet(custom)->getFadeTime(), before);

    // Text that is no duration pushes nothing.
    fade->timeEdit()->selectAll();
    QTest::keyClick(fade->timeEdit(), Qt::Key_Backspace);
    QTest::keyClicks(fade->timeEdit(), QStringLiteral("xyz"));
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().index(), 0);
}

TEST_F(TagFormComponentsTest, EmergencyFadesInWholeSeconds)
{
    const std::uint32_t emergency = buildSet(TagSet::Type::Emergency);
    const auto entering = place<EnteringEmergencyFadeTimeComponent>(int(emergency));
    const auto exiting = place<ExitingEmergencyFadeTimeComponent>(int(emergency));
    EXPECT_EQ(entering->label()->text(), QStringLiteral("Fade time when entering emergency"));
    EXPECT_EQ(exiting->label()->text(), QStringLiteral("Fade time when exiting emergency"));
    entering->timeEdit()->selectAll();
    QTest::keyClicks(entering->timeEdit(), QStringLiteral("3"));
    EXPECT_EQ(tagSet(emergency)->getFadeTime(), 3000ms);
    EXPECT_EQ(stack().text(stack().count() - 1), QStringLiteral("Set entered emergency fade time"));
    exiting->timeEdit()->selectAll();
    QTest::keyClicks(exiting->timeEdit(), QStringLiteral("8.9"));
    EXPECT_EQ(tagSet<EmergencyTagSet>(emergency)->getExitFadeTime(), 8s);
    EXPECT_EQ(stack().text(stack().count() - 1), QStringLiteral("Set exit emergency fade time"));
    edit([&] { Archive::editObject<TagSet>(emergency)->setFadeTime(2590ms); });
    EXPECT_EQ(tagSet<EmergencyTagSet>(emergency)->getEnterFadeTime(), 2s);
}

TEST_F(TagFormComponentsTest, OccupancyTimeoutInMinutes)
{
    const std::uint32_t occupancy = buildSet(TagSet::Type::Occupancy);
    const auto component = place<OccupancyTimeoutComponent>(int(occupancy));
    EXPECT_EQ(component->spinBox()->minimum(), 1);
    EXPECT_EQ(component->spinBox()->maximum(), 60);
    EXPECT_EQ(component->spinBox()->suffix(), QStringLiteral("mins"));
    EXPECT_EQ(component->label()->text(),
              QStringLiteral("Switch to unoccupied after how many minutes of inactivity?"));
    edit([&] { Archive::editObject<TagSet>(occupancy)->setTimeout(90s); });
    component->setValue(unsigned(tagSet(occupancy)->getTimeout().count() / 60));
    EXPECT_EQ(component->spinBox()->value(), 1);
    QTest::keyClick(component->spinBox(), Qt::Key_Up);
    QTest::keyClick(component->spinBox(), Qt::Key_Up);
    EXPECT_EQ(tagSet(occupancy)->getTimeout(), 180s);
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0), QStringLiteral("Set occupancy timeout"));
    stack().undo();
    EXPECT_EQ(tagSet(occupancy)->getTimeout(), 90s);
}

struct EventSetCase
{
    AstroOrActualTimeComponent::EventSet events;
    QStringList names;
};

TEST_F(TagFormComponentsTest, StartEventsOfEachSet)
{
    const std::vector<EventSetCase> cases = {
        {AstroOrActualTimeComponent::MorningEvents,
         {"Fixed time", "Nautical dawn", "Civil dawn", "Sunrise"}},
        {AstroOrActualTimeComponent::EveningEvents,
         {"Fixed time", "Sunset", "Civil dusk", "Nautical dusk"}},
        {AstroOrActualTimeComponent::AllEvents,
         {"Fixed time", "Nautical dawn", "Civil dawn", "Sunrise", "Sunset", "Civil dusk",
          "Nautical dusk"}},
    };
    for (const EventSetCase& test : cases) {
        const auto component = place<AstroOrActualTimeComponent>(-1, test.events);
        QStringList names;
        for (int index = 0; index < component->eventComboBox()->count(); ++index)
            names << component->eventComboBox()->itemText(index);
        EXPECT_EQ(names, test.names);
        EXPECT_EQ(component->offsetSpinBox()->minimum(), -1440);
        EXPECT_EQ(component->offsetSpinBox()->maximum(), 1440);
        EXPECT_EQ(component->offsetSpinBox()->suffix(), QStringLiteral("min"));
        EXPECT_EQ(component->label()->text(), QStringLiteral("Start time"));
    }
}

TEST_F(TagFormComponentsTest, StartTimeFollowsTheTag)
{
    const std::uint32_t rhythm = buildSet(TagSet::Type::TwentyFourHourRhythm);
    const std::uint32_t tag = tagsOf(rhythm)[0];
    ASSERT_TRUE(Archive::findObject<AstroOrActualTimeTag>(tag));
    const auto component =
        place<AstroOrActualTimeComponent>(int(tag), AstroOrActualTimeComponent::AllEvents);
    QSignalSpy changed(component.get(), &FormComponent::valueChanged);
    component->setShowsTagName(true);
    EXPECT_EQ(component->label()->text(), QStringLiteral("%1 starts at").arg(tagDisplayName(tag)));
    component->refresh();
    EXPECT_EQ(stack().count(), 0);
    EXPECT_EQ(changed.count(), 0);

    const int sunset = component->eventComboBox()->findData(1);
    component->eventComboBox()->setCurrentIndex(sunset);
    EXPECT_EQ(stack().text(stack().count() - 1), QStringLiteral("Set astronomical time"));
    component->refresh();
    EXPECT_EQ(component->pageStack()->currentIndex(), 1);
    component->setOffset(-90);
    EXPECT_EQ(stack().text(stack().count() - 1), QStringLiteral("Set astronomical offset"));
    EXPECT_EQ(Archive::findObject<AstroOrActualTimeTag>(tag)->getAstroOffset(),
              std::chrono::minutes(-90));
    const TovikOperations::TimeId sunsetStart = component->startTime();
    EXPECT_EQ(sunsetStart.time, QTime(16, 30));
    EXPECT_EQ(sunsetStart.rank, TovikOperations::TimeId::astroRank(Scheduling::AstroType::Sunset));
    EXPECT_EQ(changed.count(), 2);

    // An offset beyond the range is clamped by the box; a stored offset is what refresh shows.
    component->offsetSpinBox()->setValue(5000);
    EXPECT_EQ(component->offsetSpinBox()->value(), 1440);

    component->eventComboBox()->setCurrentIndex(component->eventComboBox()->findData(0));
    component->refresh();
    component->setOffset(30);
    EXPECT_EQ(component->startTime().time, QTime(6, 30));

    component->eventComboBox()->setCurrentIndex(component->eventComboBox()->findData(2));
    component->refresh();
    EXPECT_EQ(component->pageStack()->currentIndex(), 0);
    const int steps = stack().count();
    component->setActualTime(QTime(7, 15));
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(stack().text(stack().count() - 1), QStringLiteral("Set actual time of tag"));
    EXPECT_EQ(Archive::findObject<AstroOrActualTimeTag>(tag)->actualTime(), QTime(7, 15));
    EXPECT_EQ(component->startTime(), TovikOperations::TimeId(QTime(7, 15)));

    // Undo changes the tag; refresh shows it without a push.
    const int before = stack().count();
    stack().undo();
    component->refresh();
    EXPECT_EQ(stack().count(), before);
    EXPECT_EQ(component->actualTimeEdit()->time(),
              Archive::findObject<AstroOrActualTimeTag>(tag)->actualTime());
}

TEST_F(TagFormComponentsTest, UpdateTimeOfDay)
{
    const std::uint32_t season = buildSet(TagSet::Type::Season);
    const auto component = place<TimeOfDayComponent>(int(season));
    EXPECT_EQ(component->label()->text(), QStringLiteral("Time of day to update the current tag"));
    component->setValue(QTime(3, 0));
    EXPECT_EQ(stack().count(), 0);
    component->timeEdit()->setTime(QTime(4, 30));
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0), QStringLiteral("Set tag set update time"));
    EXPECT_EQ(component->value().toTime(), QTime(4, 30));
}

// --- Switches and colour ---

TEST_F(TagFormComponentsTest, SwitchesPushOneStepPerFlip)
{
    showPage();
    const std::uint32_t custom = buildSet(TagSet::Type::Custom);
    const auto reset = place<ResetAllLightingLevelsComponent>(int(custom));
    EXPECT_EQ(reset->label()->text(),
              QStringLiteral("Reset all lighting levels when the active tag changes?"));
    reset->setValue(tagSet(custom)->getRecallType() == SceneRecallResetAllLevels);
    const bool wasOn = reset->value().toBool();
    QTest::mouseClick(reset->switchControl(), Qt::LeftButton);
    EXPECT_EQ(tagSet(custom)->getRecallType(),
              wasOn ? SceneRecallKeepLevels : SceneRecallResetAllLevels);
    QTest::mouseClick(reset->switchControl(), Qt::LeftButton);
    EXPECT_EQ(tagSet(custom)->getRecallType(),
              wasOn ? SceneRecallResetAllLevels : SceneRecallKeepLevels);
    ASSERT_EQ(stack().count(), 2);
    EXPECT_EQ(stack().text(0), QStringLiteral("Set scene recall behaviour"));

    const auto enable = place<EnableComponent>(int(custom));
    EXPECT_EQ(enable->label()->text(), QStringLiteral("Enable tag set?"));
    enable->setValue(tagSet(custom)->isEnabled());
    QTest::mouseClick(enable->switchControl(), Qt::LeftButton);
    const bool enabled = tagSet(custom)->isEnabled();
    EXPECT_EQ(stack().text(2),
              enabled ? QStringLiteral("Enable Tags") : QStringLiteral("Disable Tags"));
    QTest::mouseClick(enable->switchControl(), Qt::LeftButton);
    EXPECT_EQ(stack().text(3),
              enabled ? QStringLiteral("Disable Tags") : QStringLiteral("Enable Tags"));
}

struct FlagCase
{
    std::function<std::unique_ptr<YesNoChoiceComponent>()> make;
    bool occupancy;
    const char* question;
    const char* text;
    std::function<bool(const TagSet&)> read;
};

TEST_F(TagFormComponentsTest, FlagQuestions)
{
    const std::uint32_t occupancy = buildSet(TagSet::Type::Occupancy);
    const std::vector<FlagCase> cases = {
        {[] { return std::make_unique<AllowManualOverridesComponent>(); }, false,
         "Allow manual override of the active tag from control panels?",
         "Set manual override of active tag",
         [](const TagSet& set) { return set.canControlPanelEdit(); }},
        {[] { return std::make_unique<AllowScheduleEditsComponent>(); }, false,
         "Allow tag changes to be scheduled?", "Set tag changes schedulable",
         [](const TagSet& set) { return set.canCalendarEdit(); }},
        {[] { return std::make_unique<ScheduleDefaultTagComponent>(); }, false,
         "Allow default tag to be scheduled?", "Set default tag schedulable",
         [](const TagSet& set) { return set.isDefaultTagVisibleOnSchedule(); }},
        {[] { return std::make_unique<BlinkWarningQuestionComponent>(); }, true,
         "Blink warning before going unoccupied?", "Set occupancy blink warning",
         [](const TagSet& set) {
             return static_cast<const OccupancyTagSet&>(set).isBlinkWarningOn();
         }},
    };
    for (const FlagCase& test : cases) {
        auto component = test.make();
        component->addToGridLayout(grid);
        component->setUndoManager(&manager);
        component->retranslate();
        component->setObjectId(int(occupancy));
        EXPECT_EQ(component->label()->text(), QString::fromUtf8(test.question));
        const bool before = test.read(*tagSet(occupancy));
        component->setValue(before);
        component->switchControl()->click();
        EXPECT_EQ(test.read(*tagSet(occupancy)), !before) << test.text;
        EXPECT_EQ(stack().text(stack().count() - 1), QString::fromUtf8(test.text));
        // The switch of a deleted or missing object pushes nothing.
        component->setObjectId(9999);
        const int steps = stack().count();
        component->switchControl()->click();
        EXPECT_EQ(stack().count(), steps);
    }
}

TEST_F(TagFormComponentsTest, ColourPicksMergeIntoOneStep)
{
    const std::uint32_t custom = buildSet(TagSet::Type::Custom);
    const std::uint32_t before = tagSet(custom)->getColour();
    const auto colour = place<TagSetColourComponent>(int(custom));
    EXPECT_EQ(colour->label()->text(), QStringLiteral("Colour"));
    colour->setValue(QStringLiteral("no number"));
    EXPECT_EQ(colour->value().toUInt(), 0u);
    colour->setValue(before);
    EXPECT_EQ(colour->value().toUInt(), before);
    for (const QRgb pick : {0xFF112233u, 0xFF445566u, 0xFF778899u})
        emit colour->popoverHandler()->colourChanged(pick);
    EXPECT_EQ(tagSet(custom)->getColour(), 0xFF778899u);
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0), QStringLiteral("Set tag colour"));
    stack().undo();
    EXPECT_EQ(tagSet(custom)->getColour(), before);
}

// Commits for no object, a deleted object or an object of the wrong kind push nothing.
TEST_F(TagFormComponentsTest, MissingObjectsPushNothing)
{
    const std::uint32_t custom = buildSet(TagSet::Type::Custom);
    const auto name = place<TagSetNameComponent>(-1);
    name->setValue(QStringLiteral("Orphan"));
    emit name->lineEdit()->editingFinished();
    const auto blink = place<BlinkWarningQuestionComponent>(int(custom));
    blink->switchControl()->click();
    const auto fade = place<EnteringEmergencyFadeTimeComponent>(int(custom));
    fade->timeEdit()->selectAll();
    QTest::keyClicks(fade->timeEdit(), QStringLiteral("5"));
    const auto start =
        place<AstroOrActualTimeComponent>(int(custom), AstroOrActualTimeComponent::AllEvents);
    start->refresh();
    start->eventComboBox()->setCurrentIndex(2);
    start->setOffset(20);
    const auto number = place<TagSetNumberComponent>(7777);
    number->setValue(5);
    emit number->spinBox()->editingFinished();
    EXPECT_EQ(stack().count(), 0);

    // A long name is an ordinary edit.
    const auto longName = place<TagSetNameComponent>(int(custom));
    longName->setValue(QString(10000, QLatin1Char('x')));
    EXPECT_EQ(stack().count(), 0);
    emit longName->lineEdit()->editingFinished();
    EXPECT_EQ(tagSet(custom)->getUserName().size(), 10000);
}

} // namespace
