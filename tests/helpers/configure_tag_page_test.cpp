// The tag page on a real project inside its own undo scope: a new season tag on 1 January, the
// titles and finish texts of new and existing tags, Cancel removing a new tag and Finish keeping
// it as one "Create tag for <set>" step, making a tag the default with and without scheduled
// events, and refreshing only for the shown tag.
#include "../models/tag_models_test.h"

#include "helpers/configure_tags/annual_event_tag_widget.h"
#include "helpers/configure_tags/configure_tags_helper_pages.h"
#include "helpers/configure_tags/custom_tag_widget.h"
#include "helpers/configure_tags/day_month_widget.h"

#include "helpers/configure_tags/components/tag_name_component.h"

#include "support/helper_overlays.h"

#include "widgets/util/helper/helper_undo_manager.h"

#include "commands/operations/tag_set_operations.h"

#include "model/object_display_names.h"

#include "zelkor_core/containers/bitvector.h"
#include "zelkor_core/debug_print.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

using TagModelTest::TagModelsTest;

class ConfigureTagPageTest : public TagModelsTest
{
protected:
    void SetUp() override
    {
        TagModelsTest::SetUp();
        helper = std::make_unique<QWidget>();
        helper->resize(480, 480);
        page = new ConfigureTagPage(helper.get(), *engine);
    }
    void TearDown() override
    {
        helper.reset();
        TagModelsTest::TearDown();
    }
    std::uint32_t createSet(TagSet::Type kind, const QString& name = QString())
    {
        std::uint32_t id = Archive::INVALID_OBJECT;
        commit([&] {
            id = TovikOperations::createTagSet(kind, flavour);
            if (!name.isEmpty())
                Archive::editObject<TagSet>(id)->setUserName(name);
        });
        return id;
    }
    static std::vector<std::uint32_t> tagsOf(std::uint32_t setId)
    {
        return Archive::ConstObjectPtr<TagSet>::find(setId)->tagIds();
    }
    // Enters the page as the helper does: its undo scope begins, then enter.
    void enterPage()
    {
        page->enterStep();
        deliver();
    }

    std::unique_ptr<QWidget> helper;
    ConfigureTagPage* page = nullptr;
};

TEST_F(ConfigureTagPageTest, NewSeasonTagStartsOnTheFirstOfJanuary)
{
    const std::uint32_t season = createSet(TagSet::Type::Season);
    const std::size_t before = tagsOf(season).size();
    page->createTag(season);
    enterPage();
    ASSERT_EQ(tagsOf(season).size(), before + 1);
    auto* editor = dynamic_cast<AnnualEventTagWidget*>(page->currentEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->tagId(), std::int32_t(tagsOf(season).back()));
    EXPECT_EQ(editor->dateWidget()->day(), 1);
    EXPECT_EQ(editor->dateWidget()->month(), Zelkor::January);
    EXPECT_EQ(page->title(), QStringLiteral("Create a season tag"));
}

TEST_F(ConfigureTagPageTest, CancelRemovesANewTagAndFinishKeepsItAsOneStep)
{
    const std::uint32_t custom = createSet(TagSet::Type::Custom, QStringLiteral("Lobby Modes"));
    const std::size_t before = tagsOf(custom).size();
    page->createTag(custom);
    enterPage();
    ASSERT_EQ(tagsOf(custom).size(), before + 1);
    EXPECT_EQ(page->title(), QStringLiteral("Create a custom tag"));
    EXPECT_EQ(page->finishButtonText(), QStringLiteral("Create"));
    EXPECT_EQ(page->undoManager()->text(), QStringLiteral("Create tag for lobby modes"));
    EXPECT_TRUE(page->leaveStep(HelperLeaveReason::Cancel));
    deliver();
    EXPECT_EQ(tagsOf(custom).size(), before);
    EXPECT_EQ(page->currentEditor(), nullptr);
    EXPECT_EQ(page->parentTagSet(), -1);

    const int steps = undoCount();
    page->createTag(custom);
    enterPage();
    EXPECT_TRUE(page->leaveStep(HelperLeaveReason::Finish));
    deliver();
    EXPECT_EQ(tagsOf(custom).size(), before + 1);
    EXPECT_EQ(undoCount(), steps + 1);
    EXPECT_EQ(lastUndoText(), QStringLiteral("Create tag for lobby modes"));
}

TEST_F(ConfigureTagPageTest, ExistingTagIsConfiguredAndRefreshedOnlyForItself)
{
    const std::uint32_t custom = createSet(TagSet::Type::Custom, QStringLiteral("Modes"));
    const std::uint32_t shown = tagsOf(custom).at(1);
    const std::uint32_t other = tagsOf(custom).at(0);
    page->editTag(shown);
    enterPage();
    EXPECT_EQ(page->title(), QStringLiteral("Configure the custom tag"));
    EXPECT_EQ(page->finishButtonText(), QStringLiteral("Commit"));
    const QString before = page->undoManager()->text();
    EXPECT_EQ(before, QStringLiteral("Configure %1 in modes").arg(tagDisplayName(shown).toLower()));
    auto* name = page->currentEditor()->nameComponent()->lineEdit();

    commit([&] { renameTag(other, QStringLiteral("Elsewhere")); });
    EXPECT_TRUE(name->text().isEmpty()) << "another tag's change";
    EXPECT_EQ(page->undoManager()->text(), before);

    commit([&] { renameTag(shown, QStringLiteral("Evening Show")); });
    EXPECT_EQ(name->text(), QStringLiteral("Evening Show"));
    EXPECT_EQ(page->undoManager()->text(), QStringLiteral("Configure evening show in modes"));
}

TEST_F(ConfigureTagPageTest, SetAsDefaultAsksOnlyWithScheduledEvents)
{
    const std::uint32_t custom = createSet(TagSet::Type::Custom);
    const std::uint32_t second = tagsOf(custom).at(1);
    helper->show();
    page->editTag(second);
    enterPage();
    auto* editor = dynamic_cast<CustomTagWidget*>(page->currentEditor());
    ASSERT_NE(editor, nullptr);
    helper_overlays::OverlayAnswer none;
    none.click = QStringLiteral("Cancel");
    helper_overlays::answerOverlay(none);
    QTest::mouseClick(editor->defaultButton(), Qt::LeftButton);
    deliver();
    EXPECT_FALSE(none.shown);
    none.watch.reset();
    EXPECT_EQ(tagsOf(custom).at(0), second);
    EXPECT_EQ(page->undoManager()->undoStack().text(0), QStringLiteral("Reorder Tag"));
    editor->refreshTag();
    EXPECT_TRUE(editor->defaultButton()->isHidden());

    // The other tag now has a scheduled event: the question comes first, Cancel keeps it.
    const std::uint32_t first = tagsOf(custom).at(1);
    commit([&] { UsageTracker::addEventTagUsage(Zelkor::makeBitvector(800, first), 7); });
    page->editTag(first);
    ASSERT_TRUE(UsageTracker::getEventsForTag(first).any());
    ASSERT_EQ(editor->tagId(), std::int32_t(first));
    ASSERT_FALSE(editor->defaultButton()->isHidden());
    helper_overlays::OverlayAnswer kept;
    kept.click = QStringLiteral("Cancel");
    helper_overlays::answerOverlay(kept);
    QTest::mouseClick(editor->defaultButton(), Qt::LeftButton);
    deliver();
    ASSERT_TRUE(kept.shown);
    EXPECT_TRUE(kept.texts.contains(QStringLiteral("Delete scheduled events")));
    EXPECT_TRUE(kept.texts.contains(
        QStringLiteral("This tag has scheduled events. Setting it as the default tag will delete "
                       "these events. Are you sure?")));
    EXPECT_EQ(kept.buttons,
              (QStringList{QStringLiteral("Cancel"), QStringLiteral("Delete Events")}));
    EXPECT_EQ(tagsOf(custom).at(1), first);
}

using ConfigureTagPageDeathTest = ConfigureTagPageTest;

TEST_F(ConfigureTagPageDeathTest, CreatingTwiceWithoutLeavingStopsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::uint32_t custom = createSet(TagSet::Type::Custom);
    EXPECT_DEATH(
        {
            setDebugPrintWriter([](const char* text) { std::fputs(text, stderr); });
            page->createTag(custom);
            page->createTag(custom);
        },
        "Assert: 'parentTagSetId == Archive::INVALID_OBJECT' is FALSE at line [0-9]+ in file "
        "helpers/configure_tags/configure_tags_helper_pages");
}

} // namespace
