// The open project's canvas model over a real engine and project: it follows layout 0 and the
// plan units, turns each edit into one undo command, keeps the canvas from shrinking below what
// lies on it, shows "Fit to background" only with background images, and refuses every edit
// once its project is gone.
#include "property_models/project_canvas_property_model.h"
#include "property_models/property_model_engine_services.h"

#include "appengine/engine_project_test.h"
#include "property_signal_log.h"

#include "commands/create_background_element_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/style_engine_services.h"
#include "widgets/tovik_length_strategy.h"

#include "appengine/usage_tracker.h"
#include "operations/layout_operations.h"
#include "operations/space_operations.h"

#include "project/pendax_project_resource_manager.h"

#include "model/fixture_instance.h"
#include "model/layout.h"
#include "model/project_properties.h"
#include "model/space.h"

#include "archive/array_change_signal.h"
#include "archive/object_access.h"
#include "archive/object_change_signal.h"
#include "archive/object_ptr.h"

#include <QAction>
#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <QUndoStack>

namespace {

using CanvasModel = ProjectCanvasPropertyModel;

class ProjectCanvasPropertyModelTest : public EngineTest::EngineProjectTest
{
protected:
    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        addLayout();
        model = engineProjectCanvasModel(*engine);
        ASSERT_NE(model, nullptr);
    }

    void registerServices() override
    {
        registerStyleEngineServices();
        registerUndoEngineServices();
        registerPropertyModelEngineServices();
    }

    // Layout 0 of 5000 x 4000 with a visible grid of spacing 250, over its root space.
    void addLayout()
    {
        Archive::EditTransaction transaction(project->databaseId());
        UsageTracker::ensureUsageRecords(project->databaseId());
        auto resources = Archive::ObjectPtr<PendaxProjectResourceManager>::edit(
            PendaxProjectResourceManager::fixedId);
        const std::uint32_t id = PendaxOperations::createLayout(false, *resources);
        ASSERT_EQ(id, 0u);
        QSize size(5000, 4000);
        PendaxOperations::swapLayoutSize(id, size);
        auto layout = Archive::ObjectPtr<Layout>::edit(id);
        layout->setGridVisible(true);
        layout->setGridSpacing(250);
        Archive::ObjectPtr<ProjectProperties>::edit(0)->setPlanUnits(
            Zelkor::LengthUnit::Millimeters);
        transaction.commit();
    }

    void edit(const std::function<void()>& work)
    {
        Archive::EditTransaction transaction(project->databaseId());
        work();
        transaction.commit();
    }

    // What the application's layout watch hands the engine after a commit.
    void layoutsCommitted()
    {
        engine->onLayoutsChanged(Archive::ArrayChangeSignal(
            project->databaseId(), 23, std::make_shared<Archive::ArrayObjectChanges>()));
    }
    void propertiesCommitted(const ObjectSlot& former)
    {
        engine->onProjectPropertiesChanged(Archive::ObjectChangeSignal(
            project->databaseId(), 0, 0, Archive::ConstObjectPtr<ProjectProperties>::find(0).slot(),
            former));
    }

    static Archive::ConstObjectPtr<Layout> layout()
    {
        return Archive::ConstObjectPtr<Layout>::find(0);
    }

    QUndoStack& stack() const { return engineUndoManager(*engine)->projectStack(); }

    CanvasModel* model = nullptr;
};

TEST_F(ProjectCanvasPropertyModelTest, BeforeActivationItShowsTheDefaultsAndRefusesEdits)
{
    EXPECT_EQ(model->value(CanvasModel::Width), QVariant(8000));
    EXPECT_EQ(model->value(CanvasModel::Height), QVariant(6000));
    EXPECT_EQ(model->value(CanvasModel::GridSpacing), QVariant(100u));
    EXPECT_EQ(model->value(CanvasModel::GridVisible), QVariant(false));
    EXPECT_FALSE(model->setValue(CanvasModel::Width, 3000));
    EXPECT_FALSE(model->setValue(CanvasModel::GridVisible, true));
    EXPECT_FALSE(model->setValue(CanvasModel::Units, int(Zelkor::LengthUnit::Meters)));
    EXPECT_EQ(stack().count(), 0);
    EXPECT_EQ(model->action(1)->text(), QStringLiteral("Show grid"));
    EXPECT_EQ(model->action(0)->text(), QStringLiteral("Fit to background"));
    EXPECT_FALSE(model->action(0)->isVisible());
    EXPECT_TRUE(model->action(1)->isCheckable());
    EXPECT_EQ(model->action(2), nullptr);
}

TEST_F(ProjectCanvasPropertyModelTest, ActivationShowsLayoutZeroAndDeactivationKeepsItsValues)
{
    PropertySignalLog log(*model);
    activate();
    EXPECT_TRUE(model->holdsLayout());
    EXPECT_EQ(model->value(CanvasModel::Size), QVariant(QSize(5000, 4000)));
    EXPECT_EQ(model->value(CanvasModel::GridSpacing), QVariant(250u));
    EXPECT_EQ(model->value(CanvasModel::GridVisible), QVariant(true));
    EXPECT_TRUE(model->action(1)->isChecked());
    EXPECT_EQ(stack().count(), 0);

    deactivate();
    EXPECT_FALSE(model->holdsLayout());
    EXPECT_EQ(model->value(CanvasModel::Size), QVariant(QSize(5000, 4000)));
    for (int id :
         {int(CanvasModel::Width), int(CanvasModel::Height), int(CanvasModel::BackgroundColour),
          int(CanvasModel::GridVisible), int(CanvasModel::GridColour),
          int(CanvasModel::GridSpacing), int(CanvasModel::GridSubdivisions)})
        EXPECT_FALSE(model->setValue(id, 17)) << id;
    model->fitToBackground();
}

TEST_F(ProjectCanvasPropertyModelTest, AUnitChangeIsOneStepAndReEmitsTheLengths)
{
    activate();
    PropertySignalLog log(*model);
    const ObjectSlot former = Archive::ConstObjectPtr<ProjectProperties>::find(0).slot();
    ASSERT_TRUE(
        model->setValue(CanvasModel::Units, QVariant::fromValue(Zelkor::LengthUnit::Meters)));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set Units"));
    EXPECT_TRUE(log.values.empty());
    propertiesCommitted(former);
    EXPECT_EQ(log.values, (std::vector<int>{0, 1, 2, 7}));
    EXPECT_EQ(model->value(CanvasModel::Width), QVariant(5000));
    EXPECT_EQ(layout()->getSize(), QSize(5000, 4000));
    EXPECT_EQ(engineLengthStrategy(*engine)->unit(), Zelkor::LengthUnit::Meters);
    EXPECT_EQ(model->lengthStrategy().get(), engineLengthStrategy(*engine));
}

TEST_F(ProjectCanvasPropertyModelTest, HidingTheGridHidesItsEditorsAndUnchecksShowGrid)
{
    activate();
    PropertySignalLog log(*model);
    ASSERT_TRUE(model->setValue(CanvasModel::GridVisible, false));
    layoutsCommitted();
    EXPECT_EQ(log.values, (std::vector<int>{5}));
    EXPECT_EQ(log.flags, (std::vector<int>{6, 7, 8}));
    for (int id : {6, 7, 8})
        EXPECT_EQ(model->flags(id), AbstractPropertyModel::Flags(AbstractPropertyModel::Enabled));
    EXPECT_FALSE(model->action(1)->isChecked());
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set Layout Grid Visibility"));
}

TEST_F(ProjectCanvasPropertyModelTest, TogglingShowGridPushesExactlyOneCommand)
{
    activate();
    model->action(1)->trigger();
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set Layout Grid Visibility"));
    EXPECT_FALSE(layout()->isGridVisible());
    layoutsCommitted();
    EXPECT_FALSE(model->action(1)->isChecked());
    EXPECT_EQ(stack().count(), 1);
    stack().undo();
    layoutsCommitted();
    EXPECT_TRUE(layout()->isGridVisible());
    EXPECT_TRUE(model->action(1)->isChecked());
    EXPECT_EQ(stack().count(), 1);
}

TEST_F(ProjectCanvasPropertyModelTest, EachPropertyPushesItsCommand)
{
    activate();
    struct Case
    {
        int id;
        QVariant value;
        QString text;
    };
    for (const Case& c :
         {Case{CanvasModel::BackgroundColour, 0xFF102030u, "Set Layout Background Colour"},
          Case{CanvasModel::GridColour, 0xFF405060u, "Set Layout Grid Colour"},
          Case{CanvasModel::GridSpacing, 400u, "Set Layout Grid Spacing"},
          Case{CanvasModel::GridSubdivisions, 7u, "Set Layout Grid Subdivisions"},
          Case{CanvasModel::Height, 3000u, "Set Layout Height"}}) {
        SCOPED_TRACE(c.text.toStdString());
        ASSERT_TRUE(model->setValue(c.id, c.value));
        EXPECT_EQ(stack().undoText(), c.text);
        layoutsCommitted();
        EXPECT_EQ(model->value(c.id).toUInt(), c.value.toUInt());
        // The same value again changes nothing and pushes nothing.
        const int count = stack().count();
        EXPECT_FALSE(model->setValue(c.id, c.value));
        EXPECT_EQ(stack().count(), count);
    }
}

TEST_F(ProjectCanvasPropertyModelTest, TheSizePropertyAloneIsRefusedAndLeavesTheCacheAlone)
{
    activate();
    PropertySignalLog log(*model);
    EXPECT_FALSE(model->setValue(CanvasModel::Size, QSize(100, 100)));
    EXPECT_EQ(model->value(CanvasModel::Size), QVariant(QSize(5000, 4000)));
    EXPECT_TRUE(log.values.empty());
    EXPECT_EQ(stack().count(), 0);
}

TEST_F(ProjectCanvasPropertyModelTest, TheCanvasNeverShrinksBelowAPlacedFixture)
{
    activate();
    edit([] {
        auto instance = Archive::ObjectPtr<FixtureInstance>::create();
        instance->setFixtureId(1);
        instance->setLocation(SpaceLocation(layout()->getSpaceId(), QPointF(3200.4, 100)));
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(4, id, instance);
        UsageTracker::addFixtureInstanceToSpace(
            *Archive::ConstObjectPtr<FixtureInstance>::findCurrent(id));
    });
    ASSERT_TRUE(model->setValue(CanvasModel::Width, 1000));
    EXPECT_EQ(layout()->getSize(), QSize(3201, 4000));
    layoutsCommitted();
    EXPECT_EQ(model->value(CanvasModel::Width), QVariant(3201));
    // Raised back to the current width: nothing to push.
    EXPECT_FALSE(model->setValue(CanvasModel::Width, 2000));
    EXPECT_EQ(stack().count(), 1);
    // A width beyond any canvas is refused.
    EXPECT_FALSE(model->setValue(CanvasModel::Width, 0xFFFFFFFFu));
    EXPECT_EQ(layout()->getSize(), QSize(3201, 4000));
}

TEST_F(ProjectCanvasPropertyModelTest, FitToBackgroundShowsWithAnImageAndFitsTheCanvas)
{
    activate();
    EXPECT_FALSE(model->action(0)->isVisible());
    QTemporaryDir images;
    QImage picture(QSize(300, 200), QImage::Format_RGB32);
    picture.fill(QColor(10, 20, 30));
    const QString path = images.filePath(QStringLiteral("plan.png"));
    ASSERT_TRUE(picture.save(path, "PNG"));
    BackgroundElement element;
    element.setImageName(path);
    element.setPosition(QPointF(-10, -10));
    auto create = std::make_unique<CreateBackgroundElementCommand>(element, 23, 0);
    ASSERT_TRUE(engineUndoManager(*engine)->push(create));
    layoutsCommitted();
    EXPECT_TRUE(model->action(0)->isVisible());

    model->action(0)->trigger();
    EXPECT_EQ(stack().undoText(), QStringLiteral("Fit Layout To Background"));
    EXPECT_EQ(layout()->getSize(), QSize(301, 201));
    layoutsCommitted();
    EXPECT_EQ(model->value(CanvasModel::Size), QVariant(QSize(301, 201)));
}

TEST_F(ProjectCanvasPropertyModelTest, TheShowGridIconComesFromTheTheme)
{
    engine->service(35)->refreshThemeIcons();
    model->retranslate();
    EXPECT_TRUE(model->action(1)->toolTip().contains(QStringLiteral("Toggle grid lines")));
}

} // namespace
