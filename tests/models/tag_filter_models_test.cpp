// The tag sort and filter proxies over the engine's tag model, each watched by Qt's model tester
// (fatal) through scripted commits: natural and numeric orders (cross-checked with coreutils'
// version sort), mode changes, the enabled, hidden-default and schedulable filters, and the
// mappers through a chain.
#include "tag_models_test.h"

#include "models/tags/editable_tag_set_filter_model.h"
#include "models/tags/enabled_tag_set_filter_model.h"
#include "models/tags/hidden_default_tag_filter_model.h"
#include "models/tags/schedulable_tag_sets_filter_model.h"
#include "models/tags/tag_sort_filter_model.h"

#include "commands/set_tag_set_enabled_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "model/custom_tag_set.h"
#include "model/emergency_tag_set.h"
#include "model/rotary_dial_tag_set.h"
#include "model/season_tag_set.h"

#include <QProcess>
#include <QSignalSpy>

namespace {

using TagModelTest::TagModelsTest;

class TagFilterModelsTest : public TagModelsTest
{
protected:
    void SetUp() override
    {
        TagModelsTest::SetUp();
        qRegisterMetaType<QList<QPersistentModelIndex>>();
        qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
        sorted.setTagModel(model);
        watch(sorted);
    }
    void watch(QAbstractItemModel& proxy)
    {
        testers.push_back(std::make_unique<QAbstractItemModelTester>(
            &proxy, QAbstractItemModelTester::FailureReportingMode::Fatal));
    }
    // The root rows of the proxy among the names asked about, in the proxy's order.
    static QStringList setsAmong(const QAbstractItemModel& proxy, const QStringList& names)
    {
        QStringList result;
        for (const QString& text : texts(proxy))
            if (names.contains(text))
                result << text;
        return result;
    }
    static QModelIndex setRow(const QAbstractItemModel& proxy, const QString& name)
    {
        for (int row = 0; row < proxy.rowCount(); ++row)
            if (proxy.index(row, 0).data().toString() == name)
                return proxy.index(row, 0);
        return QModelIndex();
    }

    TagSortFilterModel sorted;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};

TEST_F(TagFilterModelsTest, ProxiesWithoutASourceMapNothing)
{
    TagSortFilterModel lonely;
    EnabledTagSetFilterModel enabled;
    HiddenDefaultTagFilterModel hidden;
    SchedulableTagSetsFilterModel schedulable;
    for (const TagSetAndTagMapperInterface* mapper :
         std::initializer_list<const TagSetAndTagMapperInterface*>{&lonely, &enabled, &hidden,
                                                                   &schedulable}) {
        EXPECT_FALSE(mapper->indexForTag(1).isValid());
        EXPECT_FALSE(mapper->indexForTagSet(1).isValid());
    }
}

TEST_F(TagFilterModelsTest, SetsReadInNaturalOrderAndTagsByNumber)
{
    const QStringList names = {"Zone 10", "Zone 9", "Zone 100", "Area 3", "Zone 2"};
    std::uint32_t first = Archive::INVALID_OBJECT;
    commit([&] {
        for (const QString& name : names) {
            const std::uint32_t id = addSet<CustomTagSet>(name, 20 + names.indexOf(name));
            if (first == Archive::INVALID_OBJECT)
                first = id;
        }
        addTag(first, QStringLiteral("Alpha"), 12);
        addTag(first, QStringLiteral("Beta"), 3);
    });
    QProcess sortV;
    sortV.start(QStringLiteral("sort"), {QStringLiteral("-V")});
    sortV.write(names.join('\n').toUtf8() + '\n');
    sortV.closeWriteChannel();
    ASSERT_TRUE(sortV.waitForFinished(10000));
    const QStringList expected =
        QString::fromUtf8(sortV.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(setsAmong(sorted, names), expected);
    EXPECT_EQ(expected.indexOf("Zone 9") < expected.indexOf("Zone 10"), true);
    EXPECT_EQ(texts(sorted, setRow(sorted, "Zone 10")), QStringList({"Beta", "Alpha"}));

    // The mapper finds the rows through the sorting.
    const QModelIndex set = sorted.indexForTagSet(static_cast<int>(first));
    EXPECT_EQ(set.data().toString(), QStringLiteral("Zone 10"));
}

TEST_F(TagFilterModelsTest, ByNumberSortsSetsByNumberAndTheSameModeDoesNotInvalidate)
{
    const QStringList names = {"B", "A", "C"};
    commit([&] {
        addSet<CustomTagSet>("B", 31);
        addSet<CustomTagSet>("A", 33);
        addSet<CustomTagSet>("C", 32);
    });
    QSignalSpy layout(&sorted, &QAbstractItemModel::layoutChanged);
    sorted.setTagSetSortMode(TagSortFilterModel::ByNumber);
    EXPECT_EQ(setsAmong(sorted, names), QStringList({"B", "C", "A"}));
    const int afterFirst = layout.count();
    EXPECT_GE(afterFirst, 1);
    sorted.setTagSetSortMode(TagSortFilterModel::ByNumber);
    EXPECT_EQ(layout.count(), afterFirst);
    sorted.setTagSetSortMode(TagSortFilterModel::ByName);
    EXPECT_EQ(setsAmong(sorted, names), QStringList({"A", "B", "C"}));
}

TEST_F(TagFilterModelsTest, DisabledSetHidesWithItsTagsUntilEnabled)
{
    EnabledTagSetFilterModel enabled;
    enabled.setSourceModel(&sorted);
    watch(enabled);
    std::uint32_t set = Archive::INVALID_OBJECT;
    std::uint32_t tag = Archive::INVALID_OBJECT;
    commit([&] {
        set = addSet<CustomTagSet>("Lobby", 40);
        tag = addTag(set, "Open", 1)->id;
        addTag(set, "Closed", 2);
        Archive::editObject<TagSet>(set)->setEnabled(false);
    });
    EXPECT_FALSE(setRow(enabled, "Lobby").isValid());
    EXPECT_FALSE(enabled.indexForTag(static_cast<int>(tag)).isValid());

    auto command = std::make_unique<SetTagSetEnabledCommand>(set, true);
    EXPECT_EQ(command->text(), QStringLiteral("Enable Tags"));
    pending.clear();
    ASSERT_TRUE(engineUndoManager(*engine)->push(command));
    deliver();
    const QModelIndex lobby = setRow(enabled, "Lobby");
    ASSERT_TRUE(lobby.isValid());
    EXPECT_EQ(texts(enabled, lobby), QStringList({"Open", "Closed"}));
    EXPECT_EQ(enabled.indexForTag(static_cast<int>(tag)).data().toString(), QStringLiteral("Open"));
    EXPECT_EQ(enabled.indexForTagSet(static_cast<int>(set)), lobby);
}

TEST_F(TagFilterModelsTest, EditableFilterFollowsThePanelFlag)
{
    EditableTagSetFilterModel editable;
    editable.setSourceModel(&sorted);
    watch(editable);
    commit([&] {
        addSet<CustomTagSet>("Panel", 41);
        const std::uint32_t locked = addSet<CustomTagSet>("Locked", 42);
        Archive::editObject<TagSet>(locked)->setEditableByControlPanel(false);
    });
    EXPECT_TRUE(setRow(editable, "Panel").isValid());
    EXPECT_FALSE(setRow(editable, "Locked").isValid());
}

TEST_F(TagFilterModelsTest, HiddenDefaultTagOnlyInSetsThatHideIt)
{
    HiddenDefaultTagFilterModel hidden;
    hidden.setSourceModel(&sorted);
    watch(hidden);
    commit([&] {
        for (const auto& [name, number] :
             {std::pair<const char*, int>{"Emergency", 50}, {"Dial", 51}, {"Custom", 52}}) {
            std::uint32_t set = Archive::INVALID_OBJECT;
            if (number == 50)
                set = addSet<EmergencyTagSet>(name, number);
            else if (number == 51)
                set = addSet<RotaryDialTagSet>(name, number);
            else
                set = addSet<CustomTagSet>(name, number);
            addTag(set, "First", 1);
            addTag(set, "Second", 2);
        }
    });
    EXPECT_EQ(texts(hidden, setRow(hidden, "Emergency")), QStringList({"Second"}));
    EXPECT_EQ(texts(hidden, setRow(hidden, "Dial")), QStringList({"Second"}));
    EXPECT_EQ(texts(hidden, setRow(hidden, "Custom")), QStringList({"First", "Second"}));
}

TEST_F(TagFilterModelsTest, SchedulableSetsFollowTheirFlags)
{
    SchedulableTagSetsFilterModel schedulable;
    schedulable.setSourceModel(&sorted);
    watch(schedulable);
    std::uint32_t scheduledTag = Archive::INVALID_OBJECT;
    commit([&] {
        const std::uint32_t season = addSet<SeasonTagSet>("Seasons", 60);
        addTag(season, "Summer", 1);
        const std::uint32_t implicit = addSet<CustomTagSet>("Implicit", 61);
        Archive::editObject<TagSet>(implicit)->setEditableByCalendar(false);
        addTag(implicit, "Base", 1);
        scheduledTag = addTag(implicit, "Scheduled", 2)->id;
        bitvector tags(800);
        tags.set(scheduledTag);
        UsageTracker::addEventTagUsage(tags, 7);
        const std::uint32_t plain = addSet<CustomTagSet>("Plain", 62);
        addTag(plain, "Default", 1);
        addTag(plain, "Other", 2);
        const std::uint32_t shown = addSet<CustomTagSet>("Shown", 63);
        Archive::editObject<TagSet>(shown)->setDefaultTagVisibleOnSchedule(true);
        addTag(shown, "Default", 1);
    });
    const QStringList names = {"Seasons", "Implicit", "Plain", "Shown"};
    EXPECT_EQ(setsAmong(schedulable, names),
              QStringList({"Implicit", "Plain", "Seasons", "Shown"}));
    // A default tag that may not be scheduled is never offered.
    EXPECT_EQ(texts(schedulable, setRow(schedulable, "Plain")), QStringList({"Other"}));
    EXPECT_EQ(texts(schedulable, setRow(schedulable, "Implicit")), QStringList({"Scheduled"}));
    EXPECT_EQ(texts(schedulable, setRow(schedulable, "Shown")), QStringList({"Default"}));

    schedulable.setIncludeWithoutDefaultTag(false);
    EXPECT_EQ(setsAmong(schedulable, names), QStringList({"Implicit", "Plain", "Shown"}));
    schedulable.setIncludeImplicitlySchedulable(false);
    EXPECT_EQ(setsAmong(schedulable, names), QStringList({"Plain", "Shown"}));
    schedulable.setIncludeImplicitlySchedulable(true);
    EXPECT_EQ(setsAmong(schedulable, names), QStringList({"Implicit", "Plain", "Shown"}));
    EXPECT_EQ(schedulable.indexForTag(static_cast<int>(scheduledTag)).data().toString(),
              QStringLiteral("Scheduled"));
}

} // namespace
