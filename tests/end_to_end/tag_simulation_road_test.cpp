// The Control tab's tag list in the program as main builds it: with more tag sets than the
// panel shows at once, the user scrolls down and clicks a tag; that very tag becomes active and
// the list stays where the user scrolled it, also when the click is the one that gives the
// list the keyboard focus; in a window 1024 pixels wide the list is wide enough to show each
// tag set and tag whole beside the cards, also the longest ones, and a window once wide can be
// narrowed to it.
#include "program_road.h"

#include "commands/operations/tag_set_operations.h"

#include "widgets/card_button.h"
#include "widgets/control_context_widget.h"
#include "widgets/tags_view.h"
#include "widgets/tovik_gui.h"

#include "appengine/tovik_app_engine.h"

#include "models/tag_set_simulation_proxy_model.h"

#include "model/tag_set.h"

#include "archive/edit_transaction.h"

#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace {

class TagSimulationRoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        run = std::make_unique<AppRun>(QStringList{});
        ASSERT_TRUE(EndToEnd::openNewProject(*run));
        engine = run->app->engine();
        window = run->app->mainWindow();
        window->resize(1280, 800);
    }

    std::unique_ptr<AppRun> run;
    TovikAppEngine* engine = nullptr;
    TovikGui* window = nullptr;
};

// The tag sets as "Configure Tags..." makes them, one of each kind given.
void createTagSets(TovikAppEngine& engine, std::initializer_list<TagSet::Type> kinds)
{
    Archive::EditTransaction transaction(0);
    for (const TagSet::Type kind : kinds)
        ASSERT_NE(TovikOperations::createTagSet(kind, *engine.flavour()), Archive::INVALID_OBJECT);
    transaction.commit();
}

} // namespace

TEST_F(TagSimulationRoad, AClickOnAScrolledTagActivatesThatTag)
{
    createTagSets(*engine, {TagSet::Type::DayNight, TagSet::Type::TwentyFourHourRhythm,
                            TagSet::Type::Custom});
    TagsView* list = EndToEnd::controlTagList(*window);
    ASSERT_NE(list, nullptr);
    QAbstractItemModel* tags = list->model();
    ASSERT_NE(tags, nullptr);
    ASSERT_TRUE(AppRun::waitUntil([&] { return tags->rowCount() == 3 && list->isVisible(); }));

    // Something else holds the keyboard focus, as after any other click in the window.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->findChild<ControlContextWidget*>()->configureTagsButton()->setFocus();
    ASSERT_FALSE(list->hasFocus());
    ASSERT_FALSE(list->currentIndex().isValid());

    // Scrolled down to the last tag of the last set, which is not the active one.
    QScrollBar* bar = list->verticalScrollBar();
    ASSERT_TRUE(AppRun::waitUntil([&] { return bar->maximum() > 0; }))
        << "the three sets do not fit the panel";
    bar->setValue(bar->maximum());
    const QModelIndex set = tags->index(tags->rowCount() - 1, 0);
    ASSERT_GT(tags->rowCount(set), 0);
    QModelIndex wanted;
    for (int row = tags->rowCount(set) - 1; row >= 0 && !wanted.isValid(); --row)
        if (!tags->index(row, 0, set).data(TagSetSimulationProxyModel::activeRole).toBool())
            wanted = tags->index(row, 0, set);
    ASSERT_TRUE(wanted.isValid());
    const QRect shown = list->visualRect(wanted);
    ASSERT_TRUE(list->viewport()->rect().contains(shown.center()));
    const int scrolled = bar->value();

    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, shown.center());
    EXPECT_TRUE(list->hasFocus());
    EXPECT_EQ(bar->value(), scrolled) << "the click moved the list under the pointer";
    EXPECT_EQ(list->currentIndex(), wanted);
    EXPECT_TRUE(AppRun::waitUntil([&] {
        return wanted.data(TagSetSimulationProxyModel::activeRole).toBool();
    })) << "the clicked tag did not become active";
}

namespace {

// Every tag set and tag of the list shows whole, none scrolled sideways, and neither the list
// nor a card lies outside the window or under the other.
void expectEachTagWhole(TovikGui& window, TagsView& list)
{
    QAbstractItemModel* tags = list.model();
    const int shown = list.viewport()->width();
    for (int set = 0; set < tags->rowCount(); ++set) {
        const QModelIndex setIndex = tags->index(set, 0);
        EXPECT_LE(list.sizeHintForIndex(setIndex).width(), shown)
            << "the set " << setIndex.data().toString().toStdString() << " is cut by a list "
            << shown << " pixels wide";
        ASSERT_GT(tags->rowCount(setIndex), 0);
        for (int row = 0; row < tags->rowCount(setIndex); ++row) {
            const QModelIndex tag = tags->index(row, 0, setIndex);
            EXPECT_LE(list.visualRect(tag).width(), shown)
                << tag.data().toString().toStdString() << " is cut by a list " << shown
                << " pixels wide";
        }
    }
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0) << "the tags scroll sideways";

    const QRect inWindow(list.mapTo(&window, QPoint(0, 0)), list.size());
    EXPECT_LE(inWindow.right(), window.width() - 1);
    auto* control = window.findChild<ControlContextWidget*>();
    for (CardButton* card : control->findChildren<CardButton*>()) {
        const QRect cardInWindow(card->mapTo(&window, QPoint(0, 0)), card->size());
        EXPECT_FALSE(cardInWindow.intersects(inWindow)) << "a card lies under the tags";
        EXPECT_LE(cardInWindow.right(), window.width() - 1);
    }
}

} // namespace

// At 1024 x 768 the cards want nearly the whole width; the tag list beside them still shows each
// tag whole, so the user can read what a click activates, and the tab stays inside the window.
TEST_F(TagSimulationRoad, InAWindow1024PixelsWideEachTagShowsWhole)
{
    window->resize(1024, 768);
    createTagSets(*engine, {TagSet::Type::DayNight, TagSet::Type::Custom});
    TagsView* list = EndToEnd::controlTagList(*window);
    ASSERT_NE(list, nullptr);
    QAbstractItemModel* tags = list->model();
    ASSERT_NE(tags, nullptr);
    ASSERT_TRUE(AppRun::waitUntil([&] { return tags->rowCount() == 2 && list->isVisible(); }));
    EndToEnd::settle();
    EXPECT_EQ(window->width(), 1024);
    expectEachTagWhole(*window, *list);
}

// The tag sets with the longest names ("Non-Emergency", "Non-working", "Unoccupied",
// "24-hour rhythm"), made while the Control tab is shown in a wide window, which the user then
// narrows to 1024 x 768: the window gets that narrow, the list keeps the width that shows every
// tag whole and the cards give up the room.
TEST_F(TagSimulationRoad, TheLongestTagsShowWholeInAWindowNarrowedTo1024Pixels)
{
    createTagSets(*engine, {TagSet::Type::DayNight});
    TagsView* list = EndToEnd::controlTagList(*window);
    ASSERT_NE(list, nullptr);
    QAbstractItemModel* tags = list->model();
    ASSERT_NE(tags, nullptr);
    ASSERT_TRUE(AppRun::waitUntil([&] { return tags->rowCount() == 1 && list->isVisible(); }));
    EndToEnd::settle();

    createTagSets(*engine, {TagSet::Type::Emergency, TagSet::Type::TypeOfDay,
                            TagSet::Type::Occupancy, TagSet::Type::TwentyFourHourRhythm});
    ASSERT_TRUE(AppRun::waitUntil([&] { return tags->rowCount() == 5; }));
    EndToEnd::settle();
    window->resize(1024, 768);
    EndToEnd::settle();
    EXPECT_EQ(window->width(), 1024);
    expectEachTagWhole(*window, *list);
}

// A new project has no tags yet: at 1024 x 768 the empty list keeps no room from the cards, whose
// titles show whole ("Configure Schedule...", "Configure Interactions...").
TEST_F(TagSimulationRoad, WithoutTagsTheCardsShowTheirTitlesWholeAt1024Pixels)
{
    window->resize(1024, 768);
    TagsView* list = EndToEnd::controlTagList(*window);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->model()->rowCount(), 0);
    EndToEnd::settle();
    EXPECT_EQ(window->width(), 1024);
    auto* control = window->findChild<ControlContextWidget*>();
    ASSERT_NE(control, nullptr);
    int shown = 0;
    for (CardButton* card : control->findChildren<CardButton*>()) {
        if (!card->isVisible())
            continue;
        ++shown;
        EXPECT_GE(card->width(), card->sizeHint().width())
            << card->text().toStdString() << " is cut";
        EXPECT_LE(QRect(card->mapTo(window, QPoint(0, 0)), card->size()).right(), window->width() - 1);
    }
    EXPECT_GE(shown, 5);
}
