// The tag sets page on a real project: the empty title and hidden actions, rows numbered and
// ordered by number with default names for unnamed sets, the selection enabling Delete and Edit,
// the questions before deleting one or several sets and their one "Delete Tags" step, edit
// requests, and a tag set beyond the default capacity deleted like any other.
#include "../models/tag_models_test.h"

#include "helpers/configure_tags/configure_tags_helper_pages.h"
#include "helpers/configure_tags/numbered_tag_set_model.h"

#include "support/helper_overlays.h"

#include "widgets/object_view_widget.h"

#include "model/custom_tag_set.h"
#include "model/season_tag_set.h"

#include "archive/object_access.h"
#include "archive/object_array.h"

#include <QAbstractItemView>
#include <QAction>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using TagModelTest::TagModelsTest;

class TagSetsPageTest : public TagModelsTest
{
protected:
    void SetUp() override
    {
        TagModelsTest::SetUp();
        helper = std::make_unique<QWidget>();
        helper->resize(480, 640);
        page = new TagSetsPage(helper.get(), *engine);
        page->resize(480, 640);
    }
    void TearDown() override
    {
        helper.reset();
        TagModelsTest::TearDown();
    }
    QAction* action(int kind) const { return page->list()->action(kind); }
    // Selects the rows of the tag sets (ids) in the list.
    void select(std::initializer_list<std::uint32_t> ids)
    {
        QItemSelectionModel* selection = page->list()->view()->selectionModel();
        selection->clearSelection();
        for (const std::uint32_t id : ids) {
            for (int row = 0; row < page->model()->rowCount(); ++row) {
                const QModelIndex index = page->model()->index(row, 0);
                if (index.data(Qt::UserRole).toUInt() == id)
                    selection->select(index, QItemSelectionModel::Select);
            }
        }
    }
    std::uint32_t addCustom(const QString& name, std::uint32_t number)
    {
        std::uint32_t id = 0;
        commit([&] {
            id = addSet<CustomTagSet>(name, number);
            addTag(id, QString(), 1);
            addTag(id, QString(), 2);
        });
        return id;
    }
    static bool exists(std::uint32_t id) { return bool(Archive::ConstObjectPtr<TagSet>::find(id)); }

    std::unique_ptr<QWidget> helper;
    TagSetsPage* page = nullptr;
};

TEST_F(TagSetsPageTest, EmptyProjectSaysSoAndHidesEditAndDelete)
{
    ASSERT_EQ(page->model()->rowCount(), 0);
    EXPECT_EQ(page->title(), QStringLiteral("There are no tag sets."));
    EXPECT_EQ(page->list()->objectName(), QStringLiteral("tagSetList"));
    EXPECT_FALSE(action(ObjectViewWidget::Edit)->isVisible());
    EXPECT_FALSE(action(ObjectViewWidget::Delete)->isVisible());
    EXPECT_TRUE(action(ObjectViewWidget::Add)->isVisible());
    page->list()->retranslate();
    EXPECT_EQ(action(ObjectViewWidget::Add)->toolTip(), QStringLiteral("Create a new tag set"));
    EXPECT_EQ(action(ObjectViewWidget::Edit)->toolTip(),
              QStringLiteral("Modify the selected tag set"));
    EXPECT_EQ(action(ObjectViewWidget::Delete)->toolTip(),
              QStringLiteral("Remove the selected tag sets"));
    QSignalSpy creates(page, &TagSetsPage::createNewTagSet);
    action(ObjectViewWidget::Add)->trigger();
    EXPECT_EQ(creates.count(), 1);

    addCustom(QStringLiteral("Zones"), 4);
    EXPECT_EQ(page->title(), QStringLiteral("Tag sets"));
    EXPECT_TRUE(action(ObjectViewWidget::Edit)->isVisible());
    EXPECT_TRUE(action(ObjectViewWidget::Delete)->isVisible());
}

TEST_F(TagSetsPageTest, RowsAreNumberedAndOrderedByNumber)
{
    addCustom(QStringLiteral("Alpha"), 7);
    addCustom(QStringLiteral("Zeta"), 2);
    addCustom(QString(), 12);
    commit([&] { addSet<SeasonTagSet>(QString(), 5); });
    EXPECT_EQ(texts(*page->model()),
              (QStringList{QStringLiteral("2: Zeta"), QStringLiteral("5: Season"),
                           QStringLiteral("7: Alpha"), QStringLiteral("12: Custom 12")}));
}

TEST_F(TagSetsPageTest, SeveralSelectedAreDeletedInOneStepAfterAsking)
{
    const std::uint32_t first = addCustom(QStringLiteral("Alpha"), 1);
    const std::uint32_t second = addCustom(QStringLiteral("Beta"), 2);
    const std::uint32_t kept = addCustom(QStringLiteral("Gamma"), 3);
    helper->show();
    select({first, second});
    EXPECT_TRUE(action(ObjectViewWidget::Delete)->isEnabled());
    EXPECT_FALSE(action(ObjectViewWidget::Edit)->isEnabled());

    helper_overlays::OverlayAnswer declined;
    declined.click = QStringLiteral("Cancel");
    helper_overlays::answerOverlay(declined);
    action(ObjectViewWidget::Delete)->trigger();
    ASSERT_TRUE(declined.shown);
    EXPECT_TRUE(declined.texts.contains(QStringLiteral("Delete tag set")));
    EXPECT_TRUE(declined.texts.contains(QStringLiteral("Do you want to delete these tag sets?")));
    EXPECT_EQ(declined.buttons, (QStringList{QStringLiteral("Cancel"), QStringLiteral("Delete")}));
    EXPECT_TRUE(exists(first));

    const int steps = undoCount();
    helper_overlays::OverlayAnswer accepted;
    accepted.click = QStringLiteral("Delete");
    helper_overlays::answerOverlay(accepted);
    action(ObjectViewWidget::Delete)->trigger();
    deliver();
    ASSERT_TRUE(accepted.shown);
    EXPECT_FALSE(exists(first));
    EXPECT_FALSE(exists(second));
    EXPECT_TRUE(exists(kept));
    EXPECT_EQ(undoCount(), steps + 1);
    EXPECT_EQ(lastUndoText(), QStringLiteral("Delete Tags"));
    EXPECT_EQ(texts(*page->model()), QStringList{QStringLiteral("3: Gamma")});
}

TEST_F(TagSetsPageTest, OneSelectedAsksByItsNameAndEdits)
{
    const std::uint32_t lower = addCustom(QStringLiteral("lower case"), 9);
    helper->show();
    select({lower});
    EXPECT_TRUE(action(ObjectViewWidget::Edit)->isEnabled());
    QSignalSpy edits(page, &TagSetsPage::editTagSet);
    action(ObjectViewWidget::Edit)->trigger();
    ASSERT_EQ(edits.count(), 1);
    EXPECT_EQ(edits[0][0].toUInt(), lower);

    helper_overlays::OverlayAnswer declined;
    declined.click = QStringLiteral("Cancel");
    helper_overlays::answerOverlay(declined);
    action(ObjectViewWidget::Delete)->trigger();
    ASSERT_TRUE(declined.shown);
    EXPECT_TRUE(declined.texts.contains(QStringLiteral("Do you want to delete lower case?")));
    EXPECT_TRUE(exists(lower));

    // No selection: Edit emits nothing.
    select({});
    EXPECT_FALSE(action(ObjectViewWidget::Delete)->isEnabled());
    EXPECT_FALSE(action(ObjectViewWidget::Edit)->isEnabled());
    action(ObjectViewWidget::Edit)->trigger();
    EXPECT_EQ(edits.count(), 1);
}

TEST_F(TagSetsPageTest, ASetBeyondTheDefaultCapacityIsDeletedLikeAnyOther)
{
    Archive::getArray(46)->allocator.setCapacity(60);
    std::uint32_t high = 45;
    commit([&] {
        auto tagSet = Archive::ObjectPtr<CustomTagSet>::create();
        tagSet->setUserObjectId(UserObjectId(45, QStringLiteral("High")));
        Archive::addObject(46, high, tagSet);
        UsageTracker::addTagSet(*tagSet);
    });
    ASSERT_EQ(high, 45u);
    const std::uint32_t low = addCustom(QStringLiteral("Low"), 1);
    helper->show();
    select({high, low});
    EXPECT_TRUE(page->selection().test(45));
    EXPECT_TRUE(page->selection().test(low));
    EXPECT_EQ(page->selection().count(), 2u);
    helper_overlays::OverlayAnswer accepted;
    accepted.click = QStringLiteral("Delete");
    helper_overlays::answerOverlay(accepted);
    action(ObjectViewWidget::Delete)->trigger();
    deliver();
    EXPECT_FALSE(exists(high));
    EXPECT_FALSE(exists(low));
}

} // namespace
