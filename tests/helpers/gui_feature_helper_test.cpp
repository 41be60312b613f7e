// "Configure Project Features" over a stored project: its title and single Finish button, the
// product's seven switches in five groups, one "Edit Features" step per flip that changes the
// stored switches, and switches that follow undo and redo while the helper is open.
#include "project_properties_helper_test.h"

#include "helpers/gui_feature_helper.h"
#include "helpers/gui_features_helper_page.h"

#include "widgets/project/gui_features_widget.h"

#include "appengine/gui_features_manager.h"
#include "appengine/usage_tracker.h"
#include "model/gui_features.h"

#include "archive/object_access.h"
#include "archive/object_transponder.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

namespace HelperPagesTest {
namespace {

const std::vector<int> listedFeatures = {
    FeatureDali,         FeatureStations,     FeatureTags,         FeatureScheduling,
    FeatureInteractions, FeatureDynamicScene, FeatureTimelineScene};

class GuiFeatureHelperTest : public ProjectPropertiesHelperTest
{
protected:
    void SetUp() override
    {
        ProjectPropertiesHelperTest::SetUp();
        // The usage records of an activated project.
        {
            Archive::EditTransaction transaction(dbId);
            UsageTracker::ensureUsageRecords();
            transaction.commit();
        }
        editStoredFeatures([](GuiFeatures& features) {
            for (const int feature : listedFeatures)
                features.setState(feature, GuiFeatures::Disabled);
        });
        // The application forwards the switches' change signal to the engine.
        TovikAppEngine* owner = engine.get();
        featuresWatch =
            std::make_unique<Archive::ObjectTransponder>(0, GuiFeatures::singletonId, dbId);
        featuresWatch->callback = [owner](const Archive::ObjectChangeSignal& signal) {
            owner->onGuiFeaturesChanged(signal);
        };
        engine->guiFeaturesManager().activate();
    }

    void TearDown() override
    {
        helper.reset();
        featuresWatch.reset();
        ProjectPropertiesHelperTest::TearDown();
    }

    void editStoredFeatures(const std::function<void(GuiFeatures&)>& edit)
    {
        Archive::EditTransaction transaction(dbId);
        edit(*Archive::editObject<GuiFeatures>(GuiFeatures::singletonId, dbId));
        transaction.commit();
    }

    void open()
    {
        helper = std::make_unique<GuiFeatureHelper>(*engine, window.get());
        helper->show();
        QApplication::setActiveWindow(helper->window());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(helper->window()));
    }

    GuiFeaturesWidget* switches() const { return helper->featuresPage()->featuresWidget(); }
    FeatureControl* control(int feature) const { return switches()->featureControl(feature); }
    int stored(int feature) const { return findGuiFeatures(dbId)->state(feature); }

    static void clickSegment(FeatureControl* control, int index)
    {
        control->updateSegmentGeometries();
        const auto& segment = control->segmentList().at(std::size_t(index));
        QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier,
                          QPoint(int(segment.x + segment.width / 2), control->height() / 2));
    }

    std::unique_ptr<Archive::ObjectTransponder> featuresWatch;
    std::unique_ptr<GuiFeatureHelper> helper;
};

TEST_F(GuiFeatureHelperTest, TitleAndFinishOnly)
{
    open();
    EXPECT_EQ(helper->title(), QStringLiteral("Configure Project Features"));
    EXPECT_EQ(helper->getCurrentPage(), helper->featuresPage());
    EXPECT_EQ(helper->page(GuiFeatureHelper::featuresPageId), helper->featuresPage());
    EXPECT_EQ(helper->featuresPage()->buttonMask(), HelperNavigationMask(HelperNavigation::Finish));
    EXPECT_TRUE(helper->finishButton()->isVisible());
    EXPECT_FALSE(helper->cancelButton()->isVisible());
    EXPECT_FALSE(helper->nextButton()->isVisible());
    EXPECT_FALSE(helper->backButton()->isVisible());
    EXPECT_EQ(helper->undoManager(), nullptr);
}

TEST_F(GuiFeatureHelperTest, SevenSwitchesInFiveGroupsInOrder)
{
    // Whatever the other features are set to.
    editStoredFeatures([](GuiFeatures& features) {
        for (int feature = 0; feature < GuiFeatureCount; ++feature)
            features.setState(feature, GuiFeatures::Enabled);
    });
    open();
    QGridLayout* grid = switches()->grid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->contentsMargins(), QMargins(0, 0, 0, 0));
    QStringList order;
    for (int row = 0; row < grid->rowCount(); ++row) {
        QLayoutItem* item = grid->itemAtPosition(row, 1);
        if (auto* featureSwitch = item ? qobject_cast<FeatureControl*>(item->widget()) : nullptr) {
            order << QString::number(featureSwitch->feature());
            continue;
        }
        QLayoutItem* first = grid->itemAtPosition(row, 0);
        auto* label = first ? qobject_cast<QLabel*>(first->widget()) : nullptr;
        if (label && grid->indexOf(label) >= 0) {
            for (const auto& [group, heading] : switches()->groupLabels())
                if (heading == label)
                    order << QStringLiteral("[%1 %2]").arg(group).arg(label->text());
        }
    }
    EXPECT_EQ(order.join(QLatin1Char(' ')),
              QStringLiteral("[0 Protocols] 5 [2 Devices] 41 [4 Tags] 42 [1 Trigger] 43 46 "
                             "[3 Editors] 44 45"));
    EXPECT_EQ(switches()->featureRows().size(), 7u);
    EXPECT_EQ(switches()->groupLabels().at(0)->font().pointSize(), 12);
    for (const int feature : listedFeatures) {
        EXPECT_EQ(control(feature)->currentIndex(), control(feature)->count() - 1) << feature;
        EXPECT_TRUE(control(feature)->isItemEnabled(0)) << feature;
    }
}

TEST_F(GuiFeatureHelperTest, TheHelperIsAsWideAsItsSwitches)
{
    // The rows scroll down, never sideways: every switch and its "Active" label show whole, as
    // the helper opens and after a longer text (another language) widens DALI's switch.
    editStoredFeatures([](GuiFeatures& features) {
        for (const int feature : listedFeatures)
            features.setState(feature, GuiFeatures::Enabled);
    });
    open();
    struct Step
    {
        const char* name;
        QString enabledText;
    };
    for (const Step& step : {Step{"as opened", QString()},
                             Step{"longer text", QStringLiteral("Enabled in every project")}}) {
        if (!step.enabledText.isEmpty())
            control(FeatureDali)->setItemText(2, step.enabledText);
        for (int round = 0; round < 3; ++round)
            QCoreApplication::sendPostedEvents();
        auto* area = helper->featuresPage()->findChild<QScrollArea*>();
        ASSERT_NE(area, nullptr);
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << step.name;
        const int right = area->viewport()->width();
        for (const int feature : listedFeatures) {
            const GuiFeatureRow& row = switches()->featureRows().at(feature);
            EXPECT_GE(row.control->width(), row.control->minimumSizeHint().width())
                << step.name << ": " << feature;
            EXPECT_LE(row.active->geometry().right() + 1, right) << step.name << ": " << feature;
            EXPECT_TRUE(row.active->isVisible()) << step.name << ": " << feature;
        }
    }
}

TEST_F(GuiFeatureHelperTest, EachFlipIsOneEditFeaturesStep)
{
    open();
    struct Flip
    {
        int feature;
        int index;
        int state;
    };
    // There and back gives two steps; DALI offers Auto.
    const std::vector<Flip> flips = {{FeatureTags, 1, GuiFeatures::Enabled},
                                     {FeatureTags, 0, GuiFeatures::Disabled},
                                     {FeatureDali, 1, GuiFeatures::Auto},
                                     {FeatureTimelineScene, 1, GuiFeatures::Enabled}};
    int steps = 0;
    for (const Flip& flip : flips) {
        clickSegment(control(flip.feature), flip.index);
        ++steps;
        ASSERT_EQ(projectStack().count(), steps);
        EXPECT_EQ(projectStack().text(steps - 1), QStringLiteral("Edit Features"));
        EXPECT_EQ(stored(flip.feature), flip.state);
        EXPECT_EQ(control(flip.feature)->currentIndex(), flip.index);
    }
    // Clicking the segment already chosen changes nothing.
    clickSegment(control(FeatureTimelineScene), 1);
    EXPECT_EQ(projectStack().count(), steps);
}

TEST_F(GuiFeatureHelperTest, UndoWhileOpenMovesTheSwitchBack)
{
    open();
    clickSegment(control(FeatureScheduling), 1);
    clickSegment(control(FeatureDali), 2);
    ASSERT_EQ(projectStack().count(), 2);
    undoManager().undoAction()->trigger();
    EXPECT_EQ(stored(FeatureDali), GuiFeatures::Disabled);
    EXPECT_EQ(control(FeatureDali)->currentIndex(), 0);
    undoManager().undoAction()->trigger();
    EXPECT_EQ(control(FeatureScheduling)->currentIndex(), 0);
    undoManager().redoAction()->trigger();
    EXPECT_EQ(stored(FeatureScheduling), GuiFeatures::Enabled);
    EXPECT_EQ(control(FeatureScheduling)->currentIndex(), 1);
    // Following the project pushes nothing.
    EXPECT_EQ(projectStack().count(), 2);
    EXPECT_EQ(projectStack().index(), 1);
}

TEST_F(GuiFeatureHelperTest, FromAutoToOnAndBackThroughTheUndoAction)
{
    open();
    clickSegment(control(FeatureDali), 1);
    projectStack().clear();
    ASSERT_EQ(stored(FeatureDali), GuiFeatures::Auto);
    clickSegment(control(FeatureDali), 2);
    EXPECT_EQ(stored(FeatureDali), GuiFeatures::Enabled);
    EXPECT_EQ(undoManager().undoAction()->text(), QStringLiteral("Undo Edit Features"));
    undoManager().undoAction()->trigger();
    EXPECT_EQ(stored(FeatureDali), GuiFeatures::Auto);
    EXPECT_EQ(control(FeatureDali)->currentIndex(), 1);
}

TEST_F(GuiFeatureHelperTest, FeatureInUseCannotBeDisabled)
{
    UsageTracker::addGuiFeatureUsage(FeatureInteractions);
    engine->guiFeaturesManager().activate();
    open();
    EXPECT_EQ(control(FeatureInteractions)->currentIndex(), 0);
    EXPECT_FALSE(control(FeatureInteractions)->isItemEnabled(0));
    EXPECT_TRUE(control(FeatureTags)->isItemEnabled(0));
    EXPECT_FALSE(switches()->featureRows().at(FeatureInteractions).active->isHidden());
    UsageTracker::removeGuiFeatureUsage(FeatureInteractions);
}

TEST_F(GuiFeatureHelperTest, FinishClosesAfterTheChangesAreApplied)
{
    helper = std::make_unique<GuiFeatureHelper>(*engine);
    GuiFeatureHelper* opened = helper.get();
    QTimer::singleShot(0, opened, [this, opened] {
        clickSegment(control(FeatureStations), 1);
        opened->finishButton()->click();
    });
    EXPECT_EQ(opened->exec(), int(QDialog::Accepted));
    EXPECT_EQ(projectStack().count(), 1);
    EXPECT_EQ(stored(FeatureStations), GuiFeatures::Enabled);
}

} // namespace
} // namespace HelperPagesTest
