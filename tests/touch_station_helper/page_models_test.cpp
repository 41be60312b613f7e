// The touch station configuration's page models on their own: project pages and their names,
// the page type filter, the tag set checks over several stations, and the fixture page
// properties with their undo commands.
#include "helpers/touch_station/active_fixture_page_templates.h"
#include "helpers/touch_station/checkable_tag_set_proxy_model.h"
#include "helpers/touch_station/fixture_page_property_model.h"
#include "helpers/touch_station/fixture_page_template_property_id.h"
#include "helpers/touch_station/page_type_filter_model.h"
#include "helpers/touch_station/project_page_templates_model.h"

#include "model/interface/page_meta_types.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

using Type = Touch::PageTemplateType;

Touch::FixturePageKey space(std::uint32_t id)
{
    return {Touch::FixturePageKey::SpaceOwner, id};
}

Touch::FixturePageKey group(std::uint32_t id)
{
    return {Touch::FixturePageKey::GroupOwner, id};
}

std::vector<Type> rowTypes(const QAbstractItemModel& model)
{
    std::vector<Type> types;
    for (int row = 0; row < model.rowCount(); ++row)
        types.push_back(model.index(row, 0).data(Qt::UserRole + 1).value<Type>());
    return types;
}

TEST(ProjectPageTemplatesModel, OffersFourUncheckedProjectPages)
{
    ProjectPageTemplatesModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(rowTypes(model),
              (std::vector<Type>{Type::Welcome, Type::Spaces, Type::Tags, Type::Schedule}));
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        EXPECT_EQ(index.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
        EXPECT_EQ(int(model.flags(index)), int(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled));
    }
    EXPECT_EQ(model.indexOfPageType(Type::Welcome).data(Qt::UserRole + 2).toString(),
              QStringLiteral("Introduction page"));
    EXPECT_FALSE(model.indexOfPageType(Type::Groups).isValid());
    EXPECT_FALSE(model.isPageChecked(Type::Groups));
    EXPECT_TRUE(model.pageName(Type::Groups).isEmpty());
    EXPECT_TRUE(model.pageName(Type::SceneRecall).isNull());
}

TEST(ProjectPageTemplatesModel, CustomNamesReplaceTheTitleUntilCleared)
{
    ProjectPageTemplatesModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QModelIndex tags = model.indexOfPageType(Type::Tags);
    const QString defaultName = tags.data().toString();
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(model.setData(tags, QStringLiteral("Moods"), Qt::DisplayRole));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(2).value<QVector<int>>(), QVector<int>{Qt::DisplayRole});
    EXPECT_EQ(tags.data().toString(), QStringLiteral("Moods"));
    EXPECT_EQ(model.pageNames().at(Type::Tags), QStringLiteral("Moods"));
    ASSERT_TRUE(model.setData(tags, QString(), Qt::DisplayRole));
    EXPECT_EQ(tags.data().toString(), defaultName);
    ASSERT_TRUE(model.setData(tags, Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(model.isPageChecked(Type::Tags));
}

TEST(PageTypeFilterModel, HidesTheRowsOfItsTypes)
{
    ProjectPageTemplatesModel pages;
    PageTypeFilterModel filter({Type::Spaces});
    filter.setSourceModel(&pages);
    QAbstractItemModelTester tester(&filter, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(rowTypes(filter), (std::vector<Type>{Type::Welcome, Type::Tags, Type::Schedule}));
}

// Tag set rows carrying their ids 3 and 45 in Qt::UserRole.
class CheckableTagSets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const std::uint32_t id : {3u, 45u}) {
            auto* item = new QStandardItem(QStringLiteral("Set %1").arg(id));
            item->setData(id, Qt::UserRole);
            source.appendRow(item);
        }
        proxy.setSourceModel(&source);
    }

    QModelIndex row(int number) const { return proxy.index(number, 0); }
    static bitvector bits(std::initializer_list<std::size_t> set)
    {
        bitvector result(40);
        for (const std::size_t id : set)
            result.set(id);
        return result;
    }

    QStandardItemModel source;
    CheckableTagSetProxyModel proxy;
    QAbstractItemModelTester tester{&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(CheckableTagSets, WithoutStationsEveryTagSetIsShown)
{
    QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
    EXPECT_EQ(row(0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_TRUE(proxy.setData(row(0), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(row(0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_TRUE(proxy.flags(row(0)).testFlag(Qt::ItemIsUserCheckable));
    EXPECT_EQ(int(proxy.flags(QModelIndex())), 0);
}

TEST_F(CheckableTagSets, ChecksWriteEveryStation)
{
    proxy.excludedTagSets = {{7, bits({3})}, {9, bits({})}};
    EXPECT_EQ(row(0).data(Qt::CheckStateRole).toInt(), Qt::PartiallyChecked);
    const struct
    {
        Qt::CheckState set;
        Qt::CheckState reads;
        bool hidden;
    } cases[] = {{Qt::Checked, Qt::Checked, false},
                 {Qt::Unchecked, Qt::Unchecked, true},
                 {Qt::Checked, Qt::Checked, false},
                 {Qt::PartiallyChecked, Qt::Unchecked, true}};
    for (const auto& step : cases) {
        ASSERT_TRUE(proxy.setData(row(0), step.set, Qt::CheckStateRole));
        EXPECT_EQ(row(0).data(Qt::CheckStateRole).toInt(), step.reads);
        for (const auto& [station, hidden] : proxy.excludedTagSets)
            EXPECT_EQ(hidden.test(3), step.hidden) << station;
    }
}

TEST_F(CheckableTagSets, AnIdBeyondTheBitsReadsShownAndGrowsThemWhenHidden)
{
    proxy.excludedTagSets = {{7, bits({})}, {9, bits({1})}};
    EXPECT_EQ(row(1).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    ASSERT_TRUE(proxy.setData(row(1), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(proxy.excludedTagSets.at(7).size(), 40u);
    ASSERT_TRUE(proxy.setData(row(1), Qt::Unchecked, Qt::CheckStateRole));
    for (const auto& [station, hidden] : proxy.excludedTagSets) {
        EXPECT_EQ(hidden.size(), 46u) << station;
        EXPECT_TRUE(hidden.test(45)) << station;
    }
    EXPECT_TRUE(proxy.excludedTagSets.at(9).test(1));
}

TEST(FixturePageTemplatePropertyId, PacksTypeAndOption)
{
    EXPECT_EQ(fixturePageTemplatePropertyId(Type::ColourOverride), 4u);
    EXPECT_EQ(fixturePageTemplatePropertyId(Type::ColourOverride, Touch::SecondOption), 0x20004u);
    const auto [type, flag] = splitFixturePageTemplatePropertyId(0x20004);
    EXPECT_EQ(type, Type::ColourOverride);
    ASSERT_TRUE(flag.has_value());
    EXPECT_EQ(*flag, Touch::SecondOption);
    EXPECT_FALSE(splitFixturePageTemplatePropertyId(4).second.has_value());
}

class FixturePageProperties : public ::testing::Test
{
protected:
    static int id(Type type) { return int(type); }
    static int optionId(Type type, Touch::PageTemplateOption flag)
    {
        return int(fixturePageTemplatePropertyId(type, flag));
    }

    ActiveFixturePageTemplates templates;
    QUndoStack stack;
    FixturePagePropertyModel model{&templates, &stack};
};

TEST_F(FixturePageProperties, ListsFifteenIdsAndAnEmptySelectionHasNoValues)
{
    EXPECT_EQ(model.propertyIds(),
              (std::vector<int>{0, 0x10000, 0x20000, 1, 0x10001, 0x20001, 2, 0x10002, 0x20002, 3,
                                0x10003, 0x20003, 4, 0x10004, 0x20004}));
    QSignalSpy templatesChanged(&templates, &ActiveFixturePageTemplates::pageTemplatesChanged);
    for (const int property : model.propertyIds()) {
        EXPECT_FALSE(model.value(property).isValid()) << property;
        EXPECT_EQ(int(model.flags(property)), 3) << property;
    }
    EXPECT_TRUE(model.setValue(id(Type::SceneRecall), true));
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(templatesChanged.count(), 0);
    EXPECT_FALSE(model.setValue(7, true));
}

TEST_F(FixturePageProperties, MergesTheSelectionAndUndoesEachKeyToItsOwnState)
{
    templates.setPageTemplates(
        {{space(1), {PageTemplateEntry(Type::IntensityMaster, {})}}, {space(2), {}}});
    model.setSelectedKeys({space(1), space(2)});
    EXPECT_FALSE(model.value(id(Type::IntensityMaster)).isValid());
    EXPECT_EQ(model.value(id(Type::ColourOverride)), QVariant(false));
    ASSERT_TRUE(model.setValue(id(Type::IntensityMaster), true));
    EXPECT_EQ(stack.text(0), QStringLiteral("Enable page"));
    EXPECT_EQ(model.value(id(Type::IntensityMaster)), QVariant(true));
    EXPECT_EQ(templates.activePageTemplates(space(2)),
              Touch::PageTemplateTypes{Type::IntensityMaster});
    stack.undo();
    EXPECT_EQ(templates.activePageTemplates(space(1)),
              Touch::PageTemplateTypes{Type::IntensityMaster});
    EXPECT_TRUE(templates.activePageTemplates(space(2)).empty());
    EXPECT_FALSE(model.value(id(Type::IntensityMaster)).isValid());
    stack.redo();
    ASSERT_TRUE(model.setValue(id(Type::IntensityMaster), false));
    EXPECT_EQ(stack.text(1), QStringLiteral("Disable page"));
    EXPECT_EQ(model.value(id(Type::IntensityMaster)), QVariant(false));
}

TEST_F(FixturePageProperties, OptionsChangeOnlyTheKeysShowingTheirTemplate)
{
    templates.setPageTemplates(
        {{space(1), {PageTemplateEntry(Type::SceneRecall, {})}}, {space(2), {}}});
    model.setSelectedKeys({space(1), space(2)});
    const int showOff = optionId(Type::SceneRecall, Touch::SceneRecallShowOffScene);
    ASSERT_TRUE(model.setValue(showOff, true));
    EXPECT_EQ(stack.text(0), QStringLiteral("Enable page option"));
    EXPECT_EQ(templates.pageTemplateOptions(space(1)).at(Type::SceneRecall),
              Touch::PageTemplateOptionFlags(Touch::SceneRecallShowOffScene));
    EXPECT_EQ(templates.pageTemplateOptions(space(2)).at(Type::SceneRecall),
              Touch::PageTemplateOptionFlags());
    EXPECT_FALSE(model.value(showOff).isValid());
    ASSERT_TRUE(model.setValue(showOff, false));
    EXPECT_EQ(stack.text(1), QStringLiteral("Disable page option"));
    stack.undo();
    stack.undo();
    EXPECT_EQ(templates.pageTemplateOptions(space(1)).at(Type::SceneRecall),
              Touch::PageTemplateOptionFlags());
}

TEST_F(FixturePageProperties, AnUndoRestoresTheSelectionInOneChangePerFormerValue)
{
    templates.setPageTemplates(
        {{space(1), {PageTemplateEntry(Type::IntensityMaster, Touch::FirstOption)}}});
    model.setSelectedKeys({space(3), space(1), space(2)});
    ASSERT_TRUE(model.setValue(id(Type::IntensityMaster), true));
    QSignalSpy changed(&templates, &ActiveFixturePageTemplates::pageTemplatesChanged);
    stack.undo();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<Touch::FixturePageKeys>(),
              (Touch::FixturePageKeys{space(2), space(3)}));
    EXPECT_FALSE(model.value(id(Type::IntensityMaster)).isValid());

    // The option of the two keys that show the template: one set before, one clear.
    templates.setPageTemplateActive(space(2), Type::IntensityMaster, true);
    const int includeChildren = optionId(Type::IntensityMaster, Touch::FirstOption);
    ASSERT_TRUE(model.setValue(includeChildren, false));
    changed.clear();
    stack.undo();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<Touch::FixturePageKeys>(),
              Touch::FixturePageKeys{space(1)});
    EXPECT_TRUE(templates.pageTemplateOptions(space(1))
                    .at(Type::IntensityMaster)
                    .testFlag(Touch::FirstOption));
    EXPECT_FALSE(templates.pageTemplateOptions(space(2))
                     .at(Type::IntensityMaster)
                     .testFlag(Touch::FirstOption));
    stack.redo();
    stack.undo();
    EXPECT_FALSE(model.value(includeChildren).isValid()) << "space 1 set, space 2 clear";
}

TEST_F(FixturePageProperties, AGroupInTheSelectionLeavesOnlyTheOverridesEditable)
{
    QSignalSpy flagsChanged(&model, &AbstractPropertyModel::flagsChanged);
    model.setSelectedKeys({space(1), group(4)});
    EXPECT_EQ(flagsChanged.count(), 15);
    for (const int property : model.propertyIds()) {
        const bool editable = property == 2 || property == 3 || property == 4;
        EXPECT_EQ(int(model.flags(property)), editable ? 3 : 2) << property;
    }
}

TEST(ActiveFixturePageTemplates, ReportsOnlyTheKeysThatChanged)
{
    ActiveFixturePageTemplates templates;
    templates.setPageTemplates({{space(1), {PageTemplateEntry(Type::SceneRecall, {})}}});
    QSignalSpy changed(&templates, &ActiveFixturePageTemplates::pageTemplatesChanged);
    templates.setPageTemplateActive({space(1), space(2)}, Type::SceneRecall, true);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<Touch::FixturePageKeys>(),
              Touch::FixturePageKeys{space(2)});
    templates.setPageTemplateActive(space(2), Type::SceneRecall, true);
    templates.setPageTemplateOption(space(3), Type::SceneRecall, Touch::FirstOption, true);
    EXPECT_EQ(changed.count(), 1);
}

} // namespace
