// The tag list over the engine's tag model: which actions a selection enables (delete keeps two
// tags), edit and double click naming the tag, the action texts, a rotary-dial list without add
// and delete, the selection of a tag created in the shown set and the scroll to it, a reorder
// resetting the selection, the cards with and without a description, and deletion as one undo
// command.
#include "../models/tag_models_test.h"

#include "helpers/configure_tags/tag_delegate.h"
#include "helpers/configure_tags/tag_list_widget.h"

#include "models/tags/tag_proxy_model.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "model/astro_or_actual_time_tag.h"
#include "model/custom_tag_set.h"
#include "model/twenty_four_hour_rhythm_tag_set.h"

#include <QAction>
#include <QListView>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace {

using TagModelTest::TagModelsTest;

class TagListWidgetTest : public TagModelsTest
{
protected:
    void SetUp() override
    {
        TagModelsTest::SetUp();
        commit([&] {
            shownSet = addSet<CustomTagSet>(QStringLiteral("Zone"), 1);
            for (const auto& [name, number] : {std::pair{"A", 1u}, {"B", 2u}, {"C", 3u}})
                shownTags.push_back(addTag(shownSet, QString::fromLatin1(name), number)->id);
            otherSet = addSet<CustomTagSet>(QStringLiteral("Other"), 2);
            addTag(otherSet, QStringLiteral("X"), 1);
            addTag(otherSet, QStringLiteral("Y"), 2);
        });
        widget = std::make_unique<TagListWidget>(*engine);
        widget->resize(400, 400);
        widget->setTagSet(static_cast<int>(shownSet));
    }
    void TearDown() override
    {
        widget.reset();
        TagModelsTest::TearDown();
    }

    QModelIndex row(int row) const
    {
        return widget->proxyModel()->index(row, 0, widget->rootIndex());
    }
    int rows() const { return widget->proxyModel()->rowCount(widget->rootIndex()); }
    void select(std::initializer_list<int> rowsToSelect)
    {
        QItemSelectionModel* selection = widget->view()->selectionModel();
        selection->clearSelection();
        for (const int r : rowsToSelect)
            selection->select(row(r), QItemSelectionModel::Select);
    }
    bool enabled(int kind) const { return widget->action(kind)->isEnabled(); }

    std::uint32_t shownSet = Archive::INVALID_OBJECT;
    std::uint32_t otherSet = Archive::INVALID_OBJECT;
    std::vector<std::uint32_t> shownTags;
    std::unique_ptr<TagListWidget> widget;
};

TEST_F(TagListWidgetTest, DeleteKeepsTwoTagsAndEditNeedsOneSelected)
{
    ASSERT_EQ(rows(), 3);
    struct Case
    {
        std::initializer_list<int> selected;
        bool deleteOn;
        bool editOn;
    };
    const Case cases[] = {{{}, false, false}, {{1}, true, true}, {{0, 2}, false, false}};
    for (const Case& c : cases) {
        select(c.selected);
        EXPECT_EQ(enabled(ObjectViewWidget::Delete), c.deleteOn) << c.selected.size();
        EXPECT_EQ(enabled(ObjectViewWidget::Edit), c.editOn) << c.selected.size();
    }
    // Two tags shown: deleting one would leave a single tag.
    widget->setTagSet(static_cast<int>(otherSet));
    ASSERT_EQ(rows(), 2);
    select({0});
    EXPECT_FALSE(enabled(ObjectViewWidget::Delete));
    EXPECT_TRUE(enabled(ObjectViewWidget::Edit));
}

TEST_F(TagListWidgetTest, EditAndDoubleClickNameTheTag)
{
    QSignalSpy edits(widget.get(), &TagListWidget::editTag);
    select({1});
    widget->action(ObjectViewWidget::Edit)->trigger();
    ASSERT_EQ(edits.count(), 1);
    EXPECT_EQ(edits[0][0].toUInt(), shownTags[1]);

    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    auto* view = widget->view();
    const QPoint centre = view->visualRect(row(2)).center();
    // A double click follows the press of its first click.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
    ASSERT_GE(edits.count(), 2);
    EXPECT_EQ(edits.last()[0].toUInt(), shownTags[2]);

    QSignalSpy news(widget.get(), &TagListWidget::newTag);
    widget->action(ObjectViewWidget::Add)->trigger();
    EXPECT_EQ(news.count(), 1);
}

TEST_F(TagListWidgetTest, ActionTextsAndRotaryDialLists)
{
    widget->retranslate();
    EXPECT_EQ(widget->action(ObjectViewWidget::Add)->toolTip(), QStringLiteral("Create a new tag"));
    EXPECT_EQ(widget->action(ObjectViewWidget::Edit)->toolTip(),
              QStringLiteral("Modify the selected tag"));
    EXPECT_EQ(widget->action(ObjectViewWidget::Delete)->toolTip(),
              QStringLiteral("Remove the selected tag from the tag set"));
    EXPECT_TRUE(widget->action(ObjectViewWidget::Add)->isVisible());
    EXPECT_TRUE(widget->action(ObjectViewWidget::Delete)->isVisible());

    widget->setTagsEditable(false);
    select({1});
    EXPECT_FALSE(widget->action(ObjectViewWidget::Add)->isVisible());
    EXPECT_FALSE(widget->action(ObjectViewWidget::Add)->isEnabled());
    EXPECT_FALSE(widget->action(ObjectViewWidget::Delete)->isVisible());
    EXPECT_FALSE(enabled(ObjectViewWidget::Delete));
    EXPECT_TRUE(enabled(ObjectViewWidget::Edit));
}

TEST_F(TagListWidgetTest, ANewTagOfTheShownSetIsSelected)
{
    std::uint32_t added = Archive::INVALID_OBJECT;
    commit([&] { addTag(otherSet, QStringLiteral("Z"), 3); });
    EXPECT_TRUE(widget->view()->selectionModel()->selectedIndexes().isEmpty());
    EXPECT_EQ(widget->selectedTags().count(), 0u);

    commit([&] { added = addTag(shownSet, QStringLiteral("D"), 4)->id; });
    const QModelIndexList selected = widget->view()->selectionModel()->selectedIndexes();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0].data(TagModel::ObjectIdRole).toUInt(), added);
    EXPECT_TRUE(widget->selectedTags().test(added));
    EXPECT_TRUE(enabled(ObjectViewWidget::Delete));
}

// A commit of many tags selects the last and scrolls it into view once the commit is done.
TEST_F(TagListWidgetTest, TheLastNewTagOfACommitIsSelectedAndScrolledTo)
{
    widget->resize(400, 120);
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    std::uint32_t last = Archive::INVALID_OBJECT;
    commit([&] {
        for (unsigned number = 4; number <= 20; ++number)
            last = addTag(shownSet, QStringLiteral("T%1").arg(number), number)->id;
    });
    QAbstractItemView* view = widget->view();
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0].data(TagModel::ObjectIdRole).toUInt(), last);
    // Out of view until the commit's insertions are done, then scrolled to.
    EXPECT_FALSE(view->viewport()->rect().contains(view->visualRect(selected[0])));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return view->viewport()->rect().contains(view->visualRect(selected[0])); }));
}

TEST_F(TagListWidgetTest, AReorderClearsTheSelectionAndMakesTheFirstRowCurrent)
{
    select({1});
    widget->view()->selectionModel()->setCurrentIndex(row(1), QItemSelectionModel::NoUpdate);
    QSignalSpy moved(model, &QAbstractItemModel::rowsMoved);
    commit([&] { Archive::editObject<TagSet>(shownSet)->moveTag(2, 0); });
    ASSERT_EQ(moved.count(), 1);
    EXPECT_TRUE(widget->view()->selectionModel()->selectedIndexes().isEmpty());
    EXPECT_EQ(widget->view()->currentIndex(), row(0));
    EXPECT_FALSE(enabled(ObjectViewWidget::Edit));
}

TEST_F(TagListWidgetTest, DeletionIsOneUndoCommand)
{
    TovikUndoManager* undo = engineUndoManager(*engine);
    select({0});
    widget->action(ObjectViewWidget::Delete)->trigger();
    deliver();
    EXPECT_EQ(undo->undoAction()->text(), QStringLiteral("Undo Delete Tags"));
    EXPECT_EQ(Archive::findObject<TagSet>(shownSet)->tagIds(),
              (std::vector<std::uint32_t>{shownTags[1], shownTags[2]}));
    EXPECT_EQ(rows(), 2);
    // Two tags left: delete is off again.
    select({0});
    EXPECT_FALSE(enabled(ObjectViewWidget::Delete));
}

TEST_F(TagListWidgetTest, BadTagSetShowsNothing)
{
    widget->setTagSet(-1);
    EXPECT_FALSE(widget->rootIndex().isValid());
    EXPECT_FALSE(enabled(ObjectViewWidget::Delete));
    EXPECT_FALSE(enabled(ObjectViewWidget::Edit));
    widget->setTagSet(987654);
    EXPECT_FALSE(widget->rootIndex().isValid());
}

// A card with a description shows it beside the title; an empty one leaves one line.
TEST_F(TagListWidgetTest, CardsShowTheDescriptionWhenThereIsOne)
{
    std::uint32_t rhythm = Archive::INVALID_OBJECT;
    commit([&] {
        rhythm = addSet<TwentyFourHourRhythmTagSet>(QStringLiteral("Rhythm"), 3);
        addTag<AstroOrActualTimeTag>(rhythm, QStringLiteral("Morning"), 1)
            ->setActualTime(QTime(7, 0));
        addTag<AstroOrActualTimeTag>(rhythm, QStringLiteral("Evening"), 2)
            ->setActualTime(QTime(19, 0));
    });
    TagDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 300, 70);
    // The custom set describes only its default tag.
    ASSERT_FALSE(row(1).data(TagProxyModel::descriptionRole).isValid());
    const CardStyle plain = delegate.createItem(option, row(1));
    EXPECT_FALSE(plain.options.testFlag(CardStyle::ShowDetailedText));

    widget->setTagSet(static_cast<int>(rhythm));
    ASSERT_GT(rows(), 0);
    int described = 0;
    for (int r = 0; r < rows(); ++r) {
        const QVariant description = row(r).data(TagProxyModel::descriptionRole);
        const CardStyle card = delegate.createItem(option, row(r));
        EXPECT_EQ(card.options.testFlag(CardStyle::ShowDetailedText), description.isValid());
        if (description.isValid()) {
            EXPECT_EQ(card.detail, description.toString());
            EXPECT_EQ(card.orientation, Qt::Horizontal);
            ++described;
        }
    }
    EXPECT_GT(described, 0);
}

} // namespace
