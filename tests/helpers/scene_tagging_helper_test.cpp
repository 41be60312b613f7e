// The "Tag Scenes" helper shown offscreen on a real engine: the error pages, toggling through
// the grid for the selected scenes (unchecked, checked, partial), "Commit" as one project step,
// cancelling with and without changes, the application's selection, and scenes or tags removed
// while it is open.
#include "scene_tagging_test.h"

#include "helpers/scene_tagging/scene_tagging_error_page.h"
#include "helpers/scene_tagging/scene_tagging_helper.h"
#include "helpers/scene_tagging/scene_tagging_helper_engine.h"
#include "helpers/scene_tagging/scene_tagging_model.h"
#include "helpers/scene_tagging/scene_tagging_page.h"
#include "helpers/scene_tagging/scene_tagging_widget.h"
#include "helpers/scene_tagging/tagging_edit_view.h"

#include "models/tags/tagging/display_data_cache.h"
#include "models/tags/tagging/tag_set_model.h"
#include "models/tags/tagging/tagging_proxy_model.h"

#include "widgets/tovik_header_label.h"
#include "widgets/tovik_message_overlay_dialog.h"
#include "widgets/util/helper/helper_undo_manager.h"

#include "appengine/selection_engine_services.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

namespace {

using SceneTaggingFixture = SceneTaggingTest::SceneTaggingTest;

class SceneTaggingHelperTest : public SceneTaggingFixture
{
protected:
    void TearDown() override
    {
        for (const QPointer<QTimer>& poll : polls)
            delete poll.data();
        if (helper && helper->isVisible()) {
            answerNextOverlay("Discard");
            helper->reject();
        }
        for (const QPointer<QTimer>& poll : polls)
            delete poll.data();
        helper.reset();
        SceneTaggingFixture::TearDown();
    }

    void openHelper(int context = -1)
    {
        projectSteps = engineUndoManager(*engine)->activeStack()->count();
        helper = std::make_unique<SceneTaggingHelper>(context, *engine, nullptr);
        helper->resize(1200, 800);
        helper->open();
        QApplication::processEvents();
    }

    SceneTaggingPage* page() const
    {
        return static_cast<SceneTaggingPage*>(helper->page(SceneTaggingHelper::taggingPageId));
    }
    QListView* scenes() const { return page()->taggingWidget()->sceneView(); }
    TaggingEditView* grid() const { return page()->taggingWidget()->tagsView(); }

    void clickScene(Archive::ObjectId scene, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QModelIndex index = helper->helperEngine().sceneModel()->indexForScene(scene);
        ASSERT_TRUE(index.isValid());
        QTest::mouseClick(scenes()->viewport(), Qt::LeftButton, modifiers,
                          scenes()->visualRect(index).center());
    }

    QModelIndex tagIndex(const QString& setName, const QString& tagName) const
    {
        const QAbstractItemModel* model = grid()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex set = model->index(row, 0);
            if (set.data().toString() != setName)
                continue;
            for (int child = 0; child < model->rowCount(set); ++child)
                if (model->index(child, 0, set).data().toString() == tagName)
                    return model->index(child, 0, set);
        }
        return QModelIndex();
    }

    void clickTag(const QString& setName, const QString& tagName)
    {
        const QModelIndex index = tagIndex(setName, tagName);
        ASSERT_TRUE(index.isValid()) << tagName.toStdString();
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                          grid()->visualRect(index).center());
        QApplication::processEvents();
        engine->afterArchiveEdit();
    }

    Qt::CheckState stateOf(const QString& setName, const QString& tagName) const
    {
        return tagIndex(setName, tagName)
            .data(TaggingProxyModel::CheckStateRole)
            .value<Qt::CheckState>();
    }

    QUndoStack& helperStack() const { return page()->undoManager()->undoStack(); }

    void answerNextOverlay(const QString& button)
    {
        auto* poll = new QTimer;
        polls.emplace_back(poll);
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, [this, poll, button] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                for (auto* overlay : widget->findChildren<TovikMessageOverlayDialog*>()) {
                    if (!overlay->isVisible())
                        continue;
                    poll->stop();
                    poll->deleteLater();
                    for (const QLabel* label : overlay->findChildren<QLabel*>())
                        overlayTexts << label->text();
                    for (QPushButton* candidate : overlay->findChildren<QPushButton*>())
                        if (candidate->text() == button) {
                            QTest::mouseClick(candidate, Qt::LeftButton);
                            return;
                        }
                    overlay->reject();
                    return;
                }
        });
        poll->start();
    }

    std::unique_ptr<SceneTaggingHelper> helper;
    std::vector<QPointer<QTimer>> polls;
    QStringList overlayTexts;
    int projectSteps = 0;
};

TEST_F(SceneTaggingHelperTest, ErrorPagesExplainWhatIsMissing)
{
    struct Case
    {
        bool removeScenes;
        bool disableTags;
        QString description;
    };
    const Case cases[] = {{false, true, "There are no tags in the project."},
                          {true, false, "There are no scenes to tag in the project."},
                          {true, true, "There are no scenes to tag in the project."}};
    for (const Case& c : cases) {
        SetUp();
        commit([&] {
            if (c.removeScenes)
                for (const Archive::ObjectId scene : {scene1, scene2, scene3})
                    Archive::removeObject(48, Archive::ConstObjectPtr<Scene>::findCurrent(scene));
            if (c.disableTags)
                for (const Archive::ObjectId set : {mood, daylight})
                    Archive::editObject<TagSet>(set)->setEnabled(false);
        });
        openHelper();
        EXPECT_EQ(helper->title(), QString("Tag Scenes"));
        auto* error =
            static_cast<SceneTaggingErrorPage*>(helper->page(SceneTaggingHelper::errorPageId));
        ASSERT_NE(error, nullptr);
        EXPECT_FALSE(helper->hasPage(SceneTaggingHelper::taggingPageId));
        const QStringList labels = [&] {
            QStringList texts;
            for (const QLabel* label : error->header()->findChildren<QLabel*>())
                texts << label->text();
            return texts;
        }();
        EXPECT_TRUE(labels.contains("Scene tagging is not available."));
        EXPECT_TRUE(labels.contains(c.description)) << labels.join("|").toStdString();
        EXPECT_EQ(helper->finishButton()->text(), QString("Close"));
        EXPECT_FALSE(helper->cancelButton()->isVisible());
        QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
        EXPECT_FALSE(helper->isVisible());
        helper.reset();
        TearDown();
    }
}

TEST_F(SceneTaggingHelperTest, ClicksToggleByCheckStateAndCommitMakesOneStep)
{
    setSceneTags(scene1, {calm});
    const auto before2 = Archive::ConstObjectPtr<Scene>::find(scene2)->tags();
    openHelper();
    EXPECT_EQ(helper->finishButton()->text(), QString("Commit"));
    EXPECT_FALSE(helper->finishButton()->isEnabled());

    // Nothing selected: a click pushes nothing.
    clickTag("Mood", "Busy");
    EXPECT_EQ(helperStack().count(), 0);

    clickScene(scene1);
    clickScene(scene2, Qt::ControlModifier);
    EXPECT_EQ(stateOf("Mood", "Calm"), Qt::PartiallyChecked);
    // Partial: given to the scene lacking it.
    clickTag("Mood", "Calm");
    EXPECT_TRUE(carries(scene1, calm));
    EXPECT_TRUE(carries(scene2, calm));
    EXPECT_EQ(stateOf("Mood", "Calm"), Qt::Checked);
    EXPECT_TRUE(helper->finishButton()->isEnabled());
    // Checked: removed from all.
    clickTag("Mood", "Calm");
    EXPECT_FALSE(carries(scene1, calm));
    EXPECT_FALSE(carries(scene2, calm));
    // Unchecked: added to all.
    clickTag("Daylight", "Night");
    EXPECT_TRUE(carries(scene1, night));
    EXPECT_TRUE(carries(scene2, night));
    ASSERT_EQ(helperStack().count(), 3);
    EXPECT_EQ(helperStack().text(0), QString("Toggle tag"));

    // Undo restores each scene's exact tags.
    helperStack().undo();
    helperStack().undo();
    QApplication::processEvents();
    engine->afterArchiveEdit();
    EXPECT_TRUE(carries(scene1, calm));
    EXPECT_TRUE(carries(scene2, calm));
    EXPECT_FALSE(carries(scene1, night));
    helperStack().undo();
    QApplication::processEvents();
    engine->afterArchiveEdit();
    EXPECT_TRUE(carries(scene1, calm));
    EXPECT_FALSE(carries(scene2, calm));
    EXPECT_EQ(Archive::ConstObjectPtr<Scene>::find(scene2)->tags().count(), before2.count());
    EXPECT_EQ(stateOf("Mood", "Calm"), Qt::PartiallyChecked);
    EXPECT_FALSE(helper->finishButton()->isEnabled());
    helperStack().redo();
    QApplication::processEvents();
    EXPECT_TRUE(carries(scene2, calm));
    EXPECT_TRUE(helper->finishButton()->isEnabled());

    QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(engineUndoManager(*engine)->activeStack()->count(), projectSteps + 1);
}

TEST_F(SceneTaggingHelperTest, SpaceOnATagTogglesAndHeadersDoNothing)
{
    openHelper();
    clickScene(scene3);
    grid()->setFocus();
    const QModelIndex header = grid()->model()->index(0, 0);
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(header).center());
    QTest::mouseMove(grid()->viewport(), grid()->visualRect(header).center());
    EXPECT_EQ(helperStack().count(), 0);
    EXPECT_EQ(helper->helperEngine().cache()->hoveredTag(), Archive::INVALID_OBJECT);
    EXPECT_EQ(grid()->currentIndex(), header);

    grid()->setCurrentIndex(tagIndex("Mood", "Busy"));
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_EQ(helperStack().count(), 0);
    QTest::keyClick(grid(), Qt::Key_Space);
    EXPECT_EQ(helperStack().count(), 1);
    EXPECT_TRUE(carries(scene3, busy));
}

TEST_F(SceneTaggingHelperTest, CancelAsksOnlyAfterToggles)
{
    openHelper();
    QTest::mouseClick(helper->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(helper->isVisible());
    helper.reset();

    openHelper();
    clickScene(scene1);
    clickTag("Mood", "Busy");
    ASSERT_TRUE(carries(scene1, busy));
    answerNextOverlay("Cancel");
    QTest::mouseClick(helper->cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(overlayTexts.contains("Discard all changes made?"));
    EXPECT_TRUE(helper->isVisible());
    answerNextOverlay("Discard");
    QTest::mouseClick(helper->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(helper->isVisible());
    EXPECT_FALSE(carries(scene1, busy));
    EXPECT_EQ(engineUndoManager(*engine)->activeStack()->count(), projectSteps);
}

TEST_F(SceneTaggingHelperTest, ApplicationSelectionOpensSelected)
{
    setSceneTags(scene1, {day});
    setSceneTags(scene2, {day, calm});
    selectInApplication(48, {scene1, scene2});
    openHelper(48);
    EXPECT_EQ(scenes()->selectionModel()->selectedIndexes().size(), 2);
    EXPECT_EQ(stateOf("Daylight", "Day"), Qt::Checked);
    EXPECT_EQ(stateOf("Mood", "Calm"), Qt::PartiallyChecked);
    EXPECT_EQ(page()->taggingWidget()->spaceChoice()->currentText(), QString("Hall"));
}

TEST_F(SceneTaggingHelperTest, ScenesAndTagsRemovedWhileOpenLeaveNoStaleRows)
{
    setSceneTags(scene1, {calm, Archive::arrayIdLimit(47) + 10});
    openHelper();
    clickScene(scene1);
    clickScene(scene3, Qt::ControlModifier);
    commit([&] {
        Archive::removeObject(48, Archive::ConstObjectPtr<Scene>::findCurrent(scene3));
        removeTag(mood, busy);
    });
    QApplication::processEvents();
    EXPECT_FALSE(helper->helperEngine().sceneModel()->indexForScene(scene3).isValid());
    EXPECT_FALSE(tagIndex("Mood", "Busy").isValid());
    grid()->repaint();
    clickTag("Mood", "Calm");
    EXPECT_FALSE(carries(scene1, calm));
}

} // namespace
