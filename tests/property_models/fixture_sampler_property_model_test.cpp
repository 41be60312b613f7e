// The model of the fixture sampler being edited over a real engine and project: it shows the
// sampler's effective grid and angle only while an edit names the sampler, turns each edit
// into one undo command (angles wrapped into [0, 360), non-finite ones refused), follows only
// its own sampler's commits, and "Best fit" drops what the user set in one step. With the
// pixel grid editor, an edit hands the model its sampler and the editor's Commit and Cancel.
#include "fixture_property_model_project.h"
#include "property_signal_log.h"

#include "property_models/fixture_sampler_property_model.h"

#include "plan/fixture_sampler_editor.h"

#include "appengine/engine_service_factories.h"
#include "appengine/fixture_sampler_editor_access.h"

#include "model/fixture_sampler.h"
#include "model/fixture_sampler_cache.h"
#include "model/pixel_matrix.h"
#include "model/space.h"

#include "archive/array_change_signal.h"
#include "archive/array_transponder.h"

#include <QAction>

#include <cmath>
#include <limits>

namespace {

using FixtureModelTest::FixtureModelProject;
using SamplerModel = FixtureSamplerPropertyModel;

class FixtureSamplerPropertyModelTest : public FixtureModelProject
{
protected:
    void SetUp() override
    {
        FixtureModelProject::SetUp();
        samplers = engineFixtureSamplerModel(*engine);
        ASSERT_NE(samplers, nullptr);
        edit([] {
            for (Archive::ObjectId id : {0u, 1u}) {
                Archive::ObjectId slot = id;
                Archive::addObject(49, slot, Archive::ObjectPtr<FixtureSampler>::create());
            }
        });
        activateWatched();
        samplerWatch = std::make_unique<Archive::ArrayTransponder>(49, 0);
        samplerWatch->callback = [this](const Archive::ArrayChangeSignal& signal) {
            engine->onFixtureSamplersChanged(signal);
        };
    }

    void TearDown() override
    {
        samplerWatch.reset();
        FixtureModelProject::TearDown();
    }

    static Archive::ConstObjectPtr<FixtureSampler> sampler(Archive::ObjectId id)
    {
        return Archive::ConstObjectPtr<FixtureSampler>::find(id);
    }

    SamplerModel* samplers = nullptr;
    std::unique_ptr<Archive::ArrayTransponder> samplerWatch;
};

TEST_F(FixtureSamplerPropertyModelTest, WithoutAnEditNothingShowsAndBestFitIsOff)
{
    for (int id : {0, 1, 2})
        EXPECT_FALSE(samplers->value(id).isValid()) << id;
    EXPECT_FALSE(samplers->action(SamplerModel::BestFit)->isEnabled());
    EXPECT_FALSE(samplers->setValue(SamplerModel::Rows, 3));
    EXPECT_EQ(samplers->action(SamplerModel::Commit), nullptr);
    EXPECT_EQ(samplers->action(7), nullptr);
    EXPECT_EQ(samplers->propertyIds(), (std::vector<int>{0, 1, 2}));
}

TEST_F(FixtureSamplerPropertyModelTest, TheEditedSamplerShowsItsDefaultGridUntilTheEditEnds)
{
    samplers->setSampler(0);
    const FixtureSampler::Grid grid = FixtureSamplerCache::getDefaultGrid(0);
    EXPECT_EQ(samplers->value(SamplerModel::Rows), QVariant(unsigned(grid.rows)));
    EXPECT_EQ(samplers->value(SamplerModel::Columns), QVariant(unsigned(grid.columns)));
    EXPECT_EQ(samplers->value(SamplerModel::Angle),
              QVariant(FixtureSamplerCache::getDefaultGeometry(0).angle));
    EXPECT_TRUE(samplers->action(SamplerModel::BestFit)->isEnabled());

    // An id beyond the capacity changes nothing.
    samplers->setSampler(5000);
    EXPECT_TRUE(samplers->targets().test(0));

    samplers->setSampler(-1);
    for (int id : {0, 1, 2})
        EXPECT_FALSE(samplers->value(id).isValid()) << id;
    EXPECT_FALSE(samplers->action(SamplerModel::BestFit)->isEnabled());
}

TEST_F(FixtureSamplerPropertyModelTest, AnglesWrapIntoOneTurnAndNonFiniteOnesAreRefused)
{
    samplers->setSampler(0);
    const std::pair<double, double> cases[] = {{-90, 270}, {720, 0}, {359.5, 359.5}, {-360, 0}};
    for (const auto& [given, stored] : cases) {
        samplers->setValue(SamplerModel::Angle, given);
        ASSERT_TRUE(sampler(0)->hasGeometry()) << given;
        EXPECT_EQ(sampler(0)->getGeometry().angle, stored) << given;
    }
    const int steps = engineUndoManager(*engine)->projectStack().count();
    EXPECT_EQ(steps, 1); // successive angles merge
    for (double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(samplers->setValue(SamplerModel::Angle, bad));
    EXPECT_FALSE(samplers->setValue(SamplerModel::Angle, QStringLiteral("steep")));
    EXPECT_EQ(engineUndoManager(*engine)->projectStack().count(), steps);
    EXPECT_EQ(samplers->value(SamplerModel::Angle), QVariant(0.0));
}

TEST_F(FixtureSamplerPropertyModelTest, CountsSetTheGridOfTheOneSamplerAndUndo)
{
    samplers->setSampler(0);
    ASSERT_TRUE(samplers->setValue(SamplerModel::Rows, 4));
    ASSERT_TRUE(samplers->setValue(SamplerModel::Columns, 6));
    EXPECT_EQ(stack().count(), 2);
    EXPECT_EQ(stack().text(0), QStringLiteral("Set Fixture Sampler Row Count"));
    EXPECT_EQ(samplers->value(SamplerModel::Rows), QVariant(4u));
    EXPECT_EQ(samplers->value(SamplerModel::Columns), QVariant(6u));
    for (const QVariant& bad : {QVariant(0), QVariant(70000), QVariant(QStringLiteral("x"))})
        EXPECT_FALSE(samplers->setValue(SamplerModel::Rows, bad));
    stack().undo();
    stack().undo();
    EXPECT_FALSE(sampler(0)->hasGrid());
}

TEST_F(FixtureSamplerPropertyModelTest, OnlyTheEditedSamplersCommitsReachTheModel)
{
    samplers->setSampler(0);
    PropertySignalLog log(*samplers);
    edit([] { Archive::ObjectPtr<FixtureSampler>::edit(1)->setGrid(9, 9); });
    EXPECT_TRUE(log.values.empty());
    edit([] { Archive::ObjectPtr<FixtureSampler>::edit(0)->setGrid(3, 2); });
    EXPECT_EQ(log.values, (std::vector<int>{0, 1}));
    EXPECT_EQ(samplers->value(SamplerModel::Rows), QVariant(3u));
}

TEST_F(FixtureSamplerPropertyModelTest, BestFitDropsWhatTheUserSetInOneStep)
{
    edit([] {
        auto edited = Archive::ObjectPtr<FixtureSampler>::edit(0);
        edited->setGrid(5, 5);
        edited->setGeometry(FixtureSamplerGeometry(QPointF(1, 1), QSizeF(10, 10), 45));
    });
    samplers->setSampler(0);
    samplers->action(SamplerModel::BestFit)->trigger();
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0), QStringLiteral("Reset Fixture Sampler Geometry"));
    EXPECT_FALSE(sampler(0)->hasGrid());
    EXPECT_FALSE(sampler(0)->hasGeometry());
    stack().undo();
    EXPECT_EQ(sampler(0)->getGrid().rows, 5);
    EXPECT_EQ(sampler(0)->getGeometry().angle, 45.0);
}

// The pixel grid editor (member 94) over space 1, which shows sampler 0's pixel matrix.
class SamplerEditingTest : public FixtureSamplerPropertyModelTest
{
protected:
    void registerServices() override
    {
        FixtureSamplerPropertyModelTest::registerServices();
        EngineServiceFactories::set(FixtureSamplerEditorAccess::member, [](TovikAppEngine& e) {
            return std::unique_ptr<EngineService>(std::make_unique<FixtureSamplerEditor>(e));
        });
    }

    void SetUp() override
    {
        FixtureSamplerPropertyModelTest::SetUp();
        buildCanvas();
        edit([] {
            Archive::ObjectId matrix = 0;
            Archive::addObject(8, matrix, Archive::ObjectPtr<PixelMatrix>::create());
            Archive::ObjectPtr<Space>::edit(1)->setPixelMatrixId(0);
        });
        editor = engine->serviceAs<FixtureSamplerEditor>(FixtureSamplerEditorAccess::member);
        ASSERT_NE(editor, nullptr);
    }

    void settle()
    {
        flushQueuedCalls(&engine->stateMachine());
        QCoreApplication::processEvents();
        engine->afterArchiveEdit();
    }
    void startEditing()
    {
        selection().selectSpace(1, 5);
        settle();
        ASSERT_TRUE(editor->editPixelGridAction()->isEnabled());
        editor->editPixelGridAction()->trigger();
        settle();
        ASSERT_TRUE(editor->isEditing());
    }

    FixtureSamplerEditor* editor = nullptr;
};

TEST_F(SamplerEditingTest, TheEditorHandsOverItsSamplerAndItsCommitAndCancel)
{
    EXPECT_EQ(samplers->action(SamplerModel::Commit), editor->commitAction());
    EXPECT_EQ(samplers->action(SamplerModel::Cancel), editor->cancelAction());
    ASSERT_NE(samplers->action(SamplerModel::Commit), nullptr);

    // Cancelled through the model's action: the rows set during the edit are gone again.
    startEditing();
    EXPECT_TRUE(samplers->targets().test(0));
    EXPECT_TRUE(samplers->value(SamplerModel::Rows).isValid());
    EXPECT_TRUE(samplers->action(SamplerModel::BestFit)->isEnabled());
    ASSERT_TRUE(samplers->setValue(SamplerModel::Rows, 4));
    EXPECT_EQ(sampler(0)->getGrid().rows, 4);
    samplers->action(SamplerModel::Cancel)->trigger();
    settle();
    EXPECT_FALSE(editor->isEditing());
    EXPECT_TRUE(samplers->targets().none());
    EXPECT_FALSE(samplers->value(SamplerModel::Rows).isValid());
    EXPECT_FALSE(sampler(0)->hasGrid());
    EXPECT_EQ(stack().count(), 0);

    // Committed through the model's action: one project step.
    startEditing();
    ASSERT_TRUE(samplers->setValue(SamplerModel::Columns, 6));
    samplers->action(SamplerModel::Commit)->trigger();
    settle();
    EXPECT_FALSE(editor->isEditing());
    EXPECT_FALSE(samplers->value(SamplerModel::Columns).isValid());
    ASSERT_TRUE(sampler(0)->hasGrid());
    EXPECT_EQ(sampler(0)->getGrid().columns, 6);
    EXPECT_EQ(stack().count(), 1);
}

} // namespace
