// The tag list's model over the engine's tag model: "number: name" and the edit text, the
// description of each kind, the default tags it hides, the number order, renames as one undo
// command (and none for an unchanged or non-text value), and a real rename typed into a view.
#include "tag_models_test.h"

#include "models/tags/tag_proxy_model.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "model/annual_event_tag.h"
#include "model/astro_or_actual_time_tag.h"
#include "model/custom_tag_set.h"
#include "model/days_of_week_tag.h"
#include "model/emergency_tag_set.h"
#include "model/rotary_dial_tag_set.h"
#include "model/season_tag_set.h"
#include "model/twenty_four_hour_rhythm_tag_set.h"
#include "model/type_of_day_tag_set.h"

#include <QAction>
#include <QLineEdit>
#include <QLocale>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

namespace {

using TagModelTest::TagModelsTest;

// Lists every tag, so that the descriptions of hidden default tags can be read too.
class UnfilteredTagProxyModel : public TagProxyModel
{
public:
    using TagProxyModel::TagProxyModel;

protected:
    bool filterAcceptsRow(int, const QModelIndex&) const override { return true; }
};

class TagProxyModelTest : public TagModelsTest
{
protected:
    void SetUp() override
    {
        TagModelsTest::SetUp();
        undo = engineUndoManager(*engine);
        proxy = std::make_unique<TagProxyModel>(model, undo, &flavour);
        tester2 = std::make_unique<QAbstractItemModelTester>(
            proxy.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    void TearDown() override
    {
        tester2.reset();
        proxy.reset();
        TagModelsTest::TearDown();
    }
    QModelIndex setIn(const QAbstractProxyModel& shown, std::uint32_t setId) const
    {
        return shown.mapFromSource(model->indexForTagSet(static_cast<int>(setId)));
    }
    QStringList column(const QAbstractProxyModel& shown, std::uint32_t setId, int role) const
    {
        QStringList result;
        const QModelIndex set = setIn(shown, setId);
        for (int row = 0; row < shown.rowCount(set); ++row)
            result << shown.index(row, 0, set).data(role).toString();
        return result;
    }

    TovikUndoManager* undo = nullptr;
    std::unique_ptr<TagProxyModel> proxy;
    std::unique_ptr<QAbstractItemModelTester> tester2;
};

TEST_F(TagProxyModelTest, NumberNameAndEditText)
{
    std::uint32_t set = Archive::INVALID_OBJECT;
    commit([&] {
        set = addSet<CustomTagSet>("Doors", 70);
        addTag(set, "Default", 1);
        addTag(set, "Open", 3);
        addTag(set, "", 2);
    });
    EXPECT_EQ(column(*proxy, set, Qt::DisplayRole),
              QStringList({"1: Default", "2: Tag 2", "3: Open"}));
    const QModelIndex parent = setIn(*proxy, set);
    EXPECT_EQ(proxy->index(2, 0, parent).data(Qt::EditRole), QVariant(QStringLiteral("Open")));
    EXPECT_FALSE(proxy->index(1, 0, parent).data(Qt::EditRole).isValid());
    EXPECT_TRUE(proxy->flags(proxy->index(2, 0, parent)).testFlag(Qt::ItemIsEditable));
    // Set rows answer nothing and have no flags.
    EXPECT_FALSE(parent.data().isValid());
    EXPECT_EQ(proxy->flags(parent), Qt::NoItemFlags);
    EXPECT_EQ(column(*proxy, set, TagProxyModel::descriptionRole),
              QStringList({"Default", "", ""}));
}

TEST_F(TagProxyModelTest, RenamesPushOneCommandAndRefuseTheRest)
{
    std::uint32_t set = Archive::INVALID_OBJECT;
    std::uint32_t open = Archive::INVALID_OBJECT;
    commit([&] {
        set = addSet<CustomTagSet>("Doors", 70);
        addTag(set, "Default", 1);
        open = addTag(set, "Open", 3)->id;
    });
    const QModelIndex tag = proxy->index(1, 0, setIn(*proxy, set));
    const int before = undo->undoAction()->isEnabled() ? 1 : 0;
    EXPECT_FALSE(proxy->setData(tag, QStringLiteral("Open")));
    EXPECT_FALSE(proxy->setData(tag, 5));
    EXPECT_FALSE(proxy->setData(tag, QStringLiteral("Shut"), Qt::DisplayRole));
    EXPECT_FALSE(proxy->setData(setIn(*proxy, set), QStringLiteral("Shut")));
    QStandardItemModel foreign(1, 1);
    EXPECT_FALSE(proxy->setData(foreign.index(0, 0), QStringLiteral("Shut")));
    EXPECT_EQ(undo->undoAction()->isEnabled() ? 1 : 0, before);

    pending.clear();
    ASSERT_TRUE(proxy->setData(tag, QStringLiteral("Shut")));
    deliver();
    EXPECT_EQ(Archive::ConstObjectPtr<Tag>::find(open)->getUserName(), QStringLiteral("Shut"));
    EXPECT_EQ(undo->undoAction()->text(), QStringLiteral("Undo Set tag name"));
    EXPECT_EQ(proxy->index(1, 0, setIn(*proxy, set)).data().toString(), QStringLiteral("3: Shut"));
    pending.clear();
    undo->undoAction()->trigger();
    deliver();
    EXPECT_EQ(proxy->index(1, 0, setIn(*proxy, set)).data().toString(), QStringLiteral("3: Open"));
}

TEST_F(TagProxyModelTest, DefaultTagsHiddenWhereTheSetHidesThem)
{
    std::uint32_t emergency = Archive::INVALID_OBJECT;
    std::uint32_t dial = Archive::INVALID_OBJECT;
    commit([&] {
        emergency = addSet<EmergencyTagSet>("Alarm", 71);
        addTag(emergency, "Normal", 1);
        addTag(emergency, "Alarm", 2);
        dial = addSet<RotaryDialTagSet>("Dial", 72);
        for (int number = 1; number <= 3; ++number)
            addTag(dial, QStringLiteral("P%1").arg(number), number);
    });
    EXPECT_EQ(column(*proxy, emergency, Qt::DisplayRole), QStringList({"2: Alarm"}));
    EXPECT_EQ(column(*proxy, dial, Qt::DisplayRole), QStringList({"2: P2", "3: P3"}));
    EXPECT_EQ(column(*proxy, dial, TagProxyModel::descriptionRole), QStringList({"PG1", "PG2"}));

    UnfilteredTagProxyModel all(model, undo, &flavour);
    EXPECT_EQ(column(all, dial, TagProxyModel::descriptionRole),
              QStringList({"RUN", "PG1", "PG2"}));
}

TEST_F(TagProxyModelTest, DescriptionsOfTimesDaysAndDates)
{
    std::uint32_t rhythm = Archive::INVALID_OBJECT;
    std::uint32_t days = Archive::INVALID_OBJECT;
    std::uint32_t season = Archive::INVALID_OBJECT;
    commit([&] {
        rhythm = addSet<TwentyFourHourRhythmTagSet>("Rhythm", 73);
        auto early = addTag<AstroOrActualTimeTag>(rhythm, "Early", 1);
        early->setAstronomicalEvent(AstronomicalEvent::Sunrise);
        early->setAstroOffset(std::chrono::minutes(-15));
        addTag<AstroOrActualTimeTag>(rhythm, "Dawn", 2)
            ->setAstronomicalEvent(AstronomicalEvent::Sunrise);
        auto late = addTag<AstroOrActualTimeTag>(rhythm, "Late", 3);
        late->setAstronomicalEvent(AstronomicalEvent::Sunrise);
        late->setAstroOffset(std::chrono::minutes(30));
        addTag<AstroOrActualTimeTag>(rhythm, "Noon", 4)->setActualTime(QTime(12, 30));
        days = addSet<TypeOfDayTagSet>("Days", 74);
        auto workdays = addTag<DaysOfWeekTag>(days, "Some", 1);
        workdays->setDay(1, true);
        workdays->setDay(5, true);
        addTag<DaysOfWeekTag>(days, "None", 2);
        season = addSet<SeasonTagSet>("Season", 75);
        addTag<AnnualEventTag>(season, "Leap", 1)->setDate(29, 2);
        addTag<AnnualEventTag>(season, "Spring", 2)->setDate(21, 3);
    });
    proxy->setCurrentDate(QDate(2026, 3, 1));
    const QString sunrise = astronomicalEventName(AstronomicalEvent::Sunrise);
    EXPECT_EQ(sunrise, QStringLiteral("Sunrise"));
    EXPECT_EQ(column(*proxy, rhythm, TagProxyModel::descriptionRole),
              QStringList({"Sunrise - 15min", "Sunrise", "Sunrise + 30min",
                           QLocale::system().toString(QTime(12, 30), QLocale::ShortFormat)}));
    EXPECT_EQ(column(*proxy, days, TagProxyModel::descriptionRole), QStringList({"Mon, Fri", ""}));
    const QModelIndex none = proxy->index(1, 0, setIn(*proxy, days));
    EXPECT_FALSE(none.data(TagProxyModel::descriptionRole).isValid());
    EXPECT_EQ(column(*proxy, season, TagProxyModel::descriptionRole),
              QStringList({"Next: 29 February 2028", "Next: 21 March 2026"}));
}

TEST_F(TagProxyModelTest, TypedRenameInAViewIsOneUndoStep)
{
    std::uint32_t set = Archive::INVALID_OBJECT;
    std::uint32_t open = Archive::INVALID_OBJECT;
    commit([&] {
        set = addSet<CustomTagSet>("Doors", 70);
        addTag(set, "Default", 1);
        open = addTag(set, "Open", 3)->id;
    });
    QTreeView view;
    view.setHeaderHidden(true);
    view.setModel(proxy.get());
    view.setRootIndex(setIn(*proxy, set));
    view.resize(300, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QModelIndex tag = proxy->index(1, 0, setIn(*proxy, set));
    const QPoint centre = view.visualRect(tag).center();
    pending.clear();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    auto* editor = view.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("Open"));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Ajar"));
    QTest::keyClick(editor, Qt::Key_Return);
    deliver();
    EXPECT_EQ(Archive::ConstObjectPtr<Tag>::find(open)->getUserName(), QStringLiteral("Ajar"));
    EXPECT_EQ(undo->undoAction()->text(), QStringLiteral("Undo Set tag name"));
    EXPECT_EQ(proxy->index(1, 0, setIn(*proxy, set)).data().toString(), QStringLiteral("3: Ajar"));
}

} // namespace
