// The helper dialog drives the undo scopes of the helper and of its pages: a page's scope opens
// when the page is entered and ends with the reason it is left; the helper's scope opens when it
// runs and ends with Finish or Cancel. Real scopes on an engine with a project database.
#include "commands/project_database_test.h"

#include "widgets/util/helper/helper_checkpoint.h"
#include "widgets/util/helper/helper_page.h"
#include "widgets/util/helper/helper_undo_manager.h"
#include "widgets/util/helper/helper_widget.h"

#include "commands/set_property_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

#include "support/settings_sandbox.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

namespace helper_widget_undo_test {

using SpaceColourCommand = SetPropertyCommand<Space, std::uint32_t, std::uint32_t>;

class HelperWidgetUndoTest : public CommandsTest::ProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        useTemporarySettings();
        CommandsTest::ProjectDatabaseTest::SetUp();
        registerUndoEngineServices();
        engine = std::make_unique<TovikAppEngine>(nullptr, nullptr);
        undo = engineUndoManager(*engine);
        ASSERT_NE(undo, nullptr);
        a = addSpace(1);
        b = addSpace(2);

        window.resize(800, 600);
        window.show();
        auto helperScope = std::make_unique<HelperUndoManager>(*engine);
        helperScope->setText(QStringLiteral("Whole Task"));
        helper = new HelperWidget(&window, std::move(helperScope));
        first = new HelperPage(helper);
        first->setButtonMask(HelperNavigation::Next | HelperNavigation::Finish |
                             HelperNavigation::Cancel);
        auto pageScope = std::make_unique<HelperUndoManager>(*engine);
        pageScope->setText(QStringLiteral("Second Page"));
        second = new HelperPage(helper, std::move(pageScope));
        helper->addPage(0, first);
        helper->addPage(1, second);
    }
    void TearDown() override
    {
        delete helper;
        engine.reset();
        EngineServiceFactories::clearAll();
        CommandsTest::ProjectDatabaseTest::TearDown();
    }

    void setColour(Archive::ObjectId id, std::uint32_t colour)
    {
        bitvector ids(std::size_t(id) + 1);
        ids.set(id);
        auto command = std::make_unique<SpaceColourCommand>(ids, colour, &Space::getColour,
                                                            QStringLiteral("Set Space Colour"),
                                                            &Space::setColour, false);
        ASSERT_TRUE(undo->push(command));
    }
    std::vector<std::uint32_t> colours() const { return {colourOf(a), colourOf(b)}; }
    QUndoStack& projectStack() { return undo->projectStack(); }

    // Runs the helper, edits a on the first page and b on the second.
    void editOnBothPages()
    {
        helper->open();
        ASSERT_EQ(helper->getCurrentPage(), first);
        ASSERT_TRUE(helper->undoManager()->isActive());
        EXPECT_FALSE(second->undoManager()->isActive());
        setColour(a, 3);
        ASSERT_TRUE(helper->showPage(1));
        EXPECT_TRUE(second->undoManager()->isCurrentStack());
        setColour(b, 4);
    }

    std::unique_ptr<TovikAppEngine> engine;
    TovikUndoManager* undo = nullptr;
    Archive::ObjectId a = Archive::INVALID_OBJECT;
    Archive::ObjectId b = Archive::INVALID_OBJECT;
    QWidget window;
    HelperWidget* helper = nullptr;
    HelperPage* first = nullptr;
    HelperPage* second = nullptr;
};

TEST_F(HelperWidgetUndoTest, FinishFoldsTheWholeRunIntoOneStep)
{
    editOnBothPages();
    helper->accept();
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{3, 4}));
    EXPECT_FALSE(second->undoManager()->isActive());
    EXPECT_FALSE(helper->undoManager()->isActive());
    ASSERT_EQ(projectStack().count(), 1);
    EXPECT_EQ(projectStack().undoText(), QStringLiteral("Whole Task"));
    projectStack().undo();
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{1, 2}));
}

TEST_F(HelperWidgetUndoTest, CancelRevertsEveryPage)
{
    editOnBothPages();
    helper->reject();
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(projectStack().count(), 0);
}

TEST_F(HelperWidgetUndoTest, BackRevertsThePageAndKeepsTheEarlierEdits)
{
    editOnBothPages();
    helper->back();
    EXPECT_EQ(helper->getCurrentPage(), first);
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{3, 2}));
    EXPECT_FALSE(second->undoManager()->isActive());
    helper->accept();
    ASSERT_EQ(projectStack().count(), 1);
    projectStack().undo();
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{1, 2}));
}

TEST_F(HelperWidgetUndoTest, NextFoldsThePageIntoTheHelper)
{
    auto* third = new HelperPage(helper);
    helper->addPage(2, third);
    editOnBothPages();
    ASSERT_TRUE(helper->showPage(2));
    EXPECT_FALSE(second->undoManager()->isActive());
    EXPECT_TRUE(helper->undoManager()->isCurrentStack());
    ASSERT_EQ(helper->undoManager()->undoStack().count(), 2);
    EXPECT_EQ(helper->undoManager()->undoStack().undoText(), QStringLiteral("Second Page"));
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{3, 4}));
    helper->reject();
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{1, 2}));
}

TEST_F(HelperWidgetUndoTest, HomeFromALaterPageDiscardsItsEditsAndFinishStillFolds)
{
    editOnBothPages();
    helper->home();
    EXPECT_EQ(helper->getCurrentPage(), first);
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{3, 2}));
    // The page is no longer shown: its scope no longer lies on top of the helper's.
    EXPECT_FALSE(second->undoManager()->isActive());
    EXPECT_TRUE(helper->undoManager()->isCurrentStack());

    // Entering the page again opens its scope afresh.
    ASSERT_TRUE(helper->showPage(1));
    EXPECT_TRUE(second->undoManager()->isCurrentStack());
    setColour(b, 6);
    helper->accept();
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{3, 6}));
    ASSERT_EQ(projectStack().count(), 1);
    projectStack().undo();
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{1, 2}));
}

TEST_F(HelperWidgetUndoTest, HomeOnTheOnlyPageRestartsItsScope)
{
    QWidget otherWindow;
    otherWindow.show();
    auto* lone = new HelperWidget(&otherWindow);
    auto scope = std::make_unique<HelperUndoManager>(*engine);
    scope->setText(QStringLiteral("Lone Page"));
    auto* page = new HelperPage(lone, std::move(scope));
    lone->addPage(0, page);
    lone->show();
    ASSERT_EQ(lone->getCurrentPage(), page);
    setColour(a, 9);
    lone->home();
    EXPECT_EQ(lone->getCurrentPage(), page);
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_TRUE(page->undoManager()->isCurrentStack());
    EXPECT_EQ(page->undoManager()->undoStack().count(), 0);

    setColour(b, 10);
    lone->accept();
    EXPECT_FALSE(page->undoManager()->isActive());
    ASSERT_EQ(projectStack().count(), 1);
    EXPECT_EQ(projectStack().undoText(), QStringLiteral("Lone Page"));
    projectStack().undo();
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{1, 2}));
    delete lone;
}

TEST_F(HelperWidgetUndoTest, AHelperShownWithoutExecClosesWithoutItsScope)
{
    // show() runs neither exec nor open, so the helper's scope never began.
    helper->show();
    ASSERT_EQ(helper->getCurrentPage(), first);
    EXPECT_FALSE(helper->undoManager()->isActive());
    setColour(a, 5);
    helper->accept();
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(helper->result(), QDialog::Accepted);
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{5, 2}));
    EXPECT_EQ(projectStack().count(), 1);
}

TEST_F(HelperWidgetUndoTest, APageShownBeforeExecStillNestsInsideTheHelper)
{
    // Checkpoints set while the helper is built show the first one's page before open runs.
    const auto text = [] { return QStringLiteral("step"); };
    helper->setCheckpoints({{second, text, text}, {first, text, text}});
    ASSERT_EQ(helper->getCurrentPage(), second);
    helper->open();
    ASSERT_TRUE(helper->undoManager()->isActive());
    EXPECT_TRUE(second->undoManager()->isCurrentStack());
    setColour(b, 4);
    ASSERT_TRUE(helper->showPage(0));
    EXPECT_TRUE(helper->undoManager()->isCurrentStack());
    setColour(a, 3);
    helper->reject();
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(projectStack().count(), 0);
}

} // namespace helper_widget_undo_test
