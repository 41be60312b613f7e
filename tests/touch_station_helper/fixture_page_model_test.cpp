// The fixture page tree over an activated project: a space's groups by number, then its child
// spaces by number, each row with the page templates the working configuration shows for it.
#include "touch_station_project.h"

#include "helpers/touch_station/active_fixture_page_templates.h"
#include "helpers/touch_station/fixture_page_model.h"

#include "model/interface/page_meta_types.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace TouchStationTest;
using PageType = Touch::PageTemplateType;

// Under the project space (0): groups numbered 3, 1, 2 and child spaces numbered 2, 1; under
// space 1 two groups numbered 4, "B" before "A" by id; a second root space outside the tree.
class FixturePageTree : public TouchStationProject
{
protected:
    void SetUp() override
    {
        TouchStationProject::SetUp();
        projectSpace = addSpace(none, 0);
        group3 = addGroup(projectSpace, 3);
        group1 = addGroup(projectSpace, 1);
        group2 = addGroup(projectSpace, 2);
        space2 = addSpace(projectSpace, 2);
        space1 = addSpace(projectSpace, 1);
        groupB = addGroup(space1, 4, QStringLiteral("B"));
        groupA = addGroup(space1, 4, QStringLiteral("A"));
        outside = addSpace(none, 9);
        activateWithThemes();
        model = std::make_unique<FixturePageModel>(&templates, *engine);
        tester = std::make_unique<QAbstractItemModelTester>(
            model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    void TearDown() override
    {
        tester.reset();
        model.reset();
        TouchStationProject::TearDown();
    }

    static QStringList childTexts(const QModelIndex& parent)
    {
        QStringList texts;
        for (int row = 0; row < parent.model()->rowCount(parent); ++row)
            texts << parent.model()->index(row, 0, parent).data().toString();
        return texts;
    }

    static Touch::FixturePageKey keyOf(const QModelIndex& index)
    {
        return Touch::fixturePageKeyFromVariant(index.data(FixturePageModel::KeyRole));
    }

    // The row of the key below the root row, searched one level deep and in space 1.
    QModelIndex rowOf(const Touch::FixturePageKey& key) const
    {
        const QModelIndex root = model->index(0, 0);
        for (int row = 0; row < model->rowCount(root); ++row) {
            const QModelIndex child = model->index(row, 0, root);
            if (keyOf(child) == key)
                return child;
            for (int inner = 0; inner < model->rowCount(child); ++inner)
                if (keyOf(model->index(inner, 0, child)) == key)
                    return model->index(inner, 0, child);
        }
        return {};
    }

    ActiveFixturePageTemplates templates;
    std::unique_ptr<FixturePageModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
    std::uint32_t projectSpace = none, space1 = none, space2 = none, outside = none;
    std::uint32_t group1 = none, group2 = none, group3 = none, groupA = none, groupB = none;
};

TEST_F(FixturePageTree, GroupsByNumberComeBeforeChildSpacesByNumber)
{
    ASSERT_EQ(projectSpace, 0u);
    model->setRootSpace(projectSpace);
    ASSERT_EQ(model->rowCount(), 1);
    const QModelIndex root = model->index(0, 0);
    EXPECT_EQ(root.data().toString(), QStringLiteral("Project Space"));
    EXPECT_EQ(keyOf(root), spaceKey(projectSpace));
    EXPECT_EQ(childTexts(root), (QStringList{QStringLiteral("Group 1"), QStringLiteral("Group 2"),
                                             QStringLiteral("Group 3"), QStringLiteral("Space 1"),
                                             QStringLiteral("Space 2")}));
    const std::vector<Touch::FixturePageKey> keys{
        groupKey(group1), groupKey(group2), groupKey(group3), spaceKey(space1), spaceKey(space2)};
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(keyOf(model->index(row, 0, root)), keys[std::size_t(row)]) << row;
    // Equal numbers go by id: "B" was made first.
    ASSERT_LT(groupB, groupA);
    const QModelIndex firstChildSpace = model->index(3, 0, root);
    EXPECT_EQ(childTexts(firstChildSpace), (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
    EXPECT_EQ(model->rowCount(model->index(0, 0, root)), 0) << "groups have no children";
}

TEST_F(FixturePageTree, TemplateNamesFollowTheConfigurationInTypeOrder)
{
    model->setRootSpace(projectSpace);
    const QModelIndex space = rowOf(spaceKey(space1));
    ASSERT_TRUE(space.isValid());
    EXPECT_TRUE(
        Touch::pageTemplateTypesFromVariant(space.data(FixturePageModel::TemplatesRole)).empty());
    EXPECT_EQ(space.data(FixturePageModel::TemplateNamesRole).toString(), QString());

    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    templates.setPageTemplateActive(spaceKey(space1), PageType::ColourOverride, true);
    templates.setPageTemplateActive(spaceKey(space1), PageType::SceneRecall, true);
    EXPECT_EQ(space.data(FixturePageModel::TemplateNamesRole).toString(),
              QStringLiteral("Scene Recall, Colour Override"));
    EXPECT_EQ(Touch::pageTemplateTypesFromVariant(space.data(FixturePageModel::TemplatesRole)),
              (Touch::PageTemplateTypes{PageType::SceneRecall, PageType::ColourOverride}));
    ASSERT_EQ(changed.count(), 2);
    for (const QList<QVariant>& signal : changed) {
        EXPECT_EQ(signal.at(0).toModelIndex(), space);
        EXPECT_EQ(signal.at(1).toModelIndex(), space);
        EXPECT_EQ(signal.at(2).value<QVector<int>>(),
                  QVector<int>{FixturePageModel::TemplateNamesRole});
    }

    // A space outside the tree has no row: its change emits nothing.
    changed.clear();
    templates.setPageTemplateActive(spaceKey(outside), PageType::SceneRecall, true);
    templates.setPageTemplateActive(groupKey(4711), PageType::IntensityOverride, true);
    EXPECT_EQ(changed.count(), 0);
    // A whole new configuration announces the rows it names.
    templates.setPageTemplates(
        {{groupKey(group2), {PageTemplateEntry(PageType::IntensityMaster, {})}},
         {spaceKey(outside), {}}});
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex(), rowOf(groupKey(group2)));
    EXPECT_EQ(space.data(FixturePageModel::TemplateNamesRole).toString(), QString());
}

TEST_F(FixturePageTree, NoRootLeavesTheTreeEmptyAndALeafGivesOneRow)
{
    model->setRootSpace(projectSpace);
    model->setRootSpace(none);
    EXPECT_EQ(model->rowCount(), 0);
    model->setRootSpace(space2);
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("Space 2"));
    EXPECT_EQ(model->rowCount(model->index(0, 0)), 0);
    // Rebuilding forgets the rows of the former tree.
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    templates.setPageTemplateActive(spaceKey(space1), PageType::SceneRecall, true);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(FixturePageTree, DeletedGroupsAndSpacesHaveNoRow)
{
    // The engine has not heard of the deletions yet: its group table and the space usage still
    // name them, the objects are gone.
    edit([&] {
        Archive::removeObject(getArrayIdForType<Group>(),
                              Archive::findCurrentObject<Group>(group2));
        Archive::removeObject(getArrayIdForType<Space>(),
                              Archive::findCurrentObject<Space>(space2));
    });
    model->setRootSpace(projectSpace);
    const QModelIndex root = model->index(0, 0);
    EXPECT_EQ(childTexts(root), (QStringList{QStringLiteral("Group 1"), QStringLiteral("Group 3"),
                                             QStringLiteral("Space 1")}));
    // A space that does not exist at all is one row with its default name and nothing below.
    model->setRootSpace(29);
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->rowCount(model->index(0, 0)), 0);
}

} // namespace
