// The binding list on a real engine: "input - output" names, the completeness and error-text
// roles, bindingErrorsChanged exactly when the any-error answer changes, endpoint names that
// follow a space rename (with one all-rows name announcement) and "???" for removed spaces.
#include "item_model_engine_test.h"

#include "models/integration_bindings.h"

#include "appengine/integration_binding_errors_access.h"

#include "model/integrations/integration_binding.h"
#include "model/integrations/tessaro_integration.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using ItemModelTest::ItemModelEngineTest;
using TovikItemModels::IntegrationBindings;

class IntegrationBindingsTest : public ItemModelEngineTest
{
protected:
    void SetUp() override
    {
        ItemModelEngineTest::SetUp();
        model = engineIntegrationBindingsModel(*engine);
        ASSERT_NE(model, nullptr);
        tester = std::make_unique<QAbstractItemModelTester>(
            model, QAbstractItemModelTester::FailureReportingMode::Warning);
        edit([] {
            addSpace(20, 0, 0xFF0000FF);
            auto space = Archive::ObjectPtr<Space>::edit(20);
            space->setUserName(QStringLiteral("Hall"));
            addSpace(21, 0, 0xFF00FF00);
            Archive::ObjectPtr<Space>::edit(21)->setUserName(QStringLiteral("Bar"));
        });
    }

    static IntegrationPropertyKey master(Archive::ObjectId space)
    {
        return IntegrationPropertyKey(TessaroIntegration::IntensityMaster, 45, space);
    }

    static void addBinding(Archive::ObjectId id, const IntegrationPropertyKey& source,
                           const IntegrationPropertyKey& sink)
    {
        auto binding = Archive::ObjectPtr<IntegrationBinding>::create();
        binding->setSource(source);
        binding->setSink(sink);
        Archive::addObject(53, id, binding);
    }

    static void removeBinding(Archive::ObjectId id)
    {
        Archive::removeObject(53, Archive::ConstObjectPtr<IntegrationBinding>::find(id));
    }

    void watchBindings()
    {
        auto transponder = std::make_unique<Archive::ArrayTransponder>(53, 0);
        transponder->callback = [this](const Archive::ArrayChangeSignal& signal) {
            engine->onIntegrationBindingsChanged(signal);
        };
        transponders.push_back(std::move(transponder));
    }

    IntegrationBindings* model = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(IntegrationBindingsTest, RowsNameBothEndsAndTellWhatIsMissing)
{
    edit([] {
        addBinding(0, master(20), master(21));
        addBinding(1, IntegrationPropertyKey(), IntegrationPropertyKey());
    });
    activateWatched();
    ASSERT_EQ(model->rowCount(), 2);
    const QModelIndex complete = model->index(0, 0);
    EXPECT_EQ(complete.data().toString(),
              QStringLiteral("Intensity Master in Hall - Intensity Master in Bar"));
    EXPECT_TRUE(complete.data(IntegrationBindings::CompleteRole).toBool());
    EXPECT_EQ(complete.data(IntegrationBindings::ErrorTextRole).toString(), QString());
    const QModelIndex empty = model->index(1, 0);
    EXPECT_FALSE(empty.data(IntegrationBindings::CompleteRole).toBool());
    EXPECT_EQ(empty.data(IntegrationBindings::ErrorTextRole).toString(),
              QStringLiteral("No input. No output."));
    EXPECT_TRUE(model->hasBindingErrors());
    auto* access = engine->serviceAs<IntegrationBindingErrorsAccess>(57);
    ASSERT_NE(access, nullptr);
    EXPECT_TRUE(access->hasBindingErrors());
}

TEST_F(IntegrationBindingsTest, TheErrorSignalFollowsTheAnyErrorAnswer)
{
    edit([] { addBinding(0, master(20), master(21)); });
    activateWatched();
    watchBindings();
    QSignalSpy errors(model, &IntegrationBindings::bindingErrorsChanged);
    edit([] { addBinding(1, master(21), master(20)); });
    EXPECT_EQ(errors.size(), 0);
    edit([] { addBinding(2, master(20), IntegrationPropertyKey()); });
    EXPECT_EQ(errors.size(), 1);
    edit([] { removeBinding(2); });
    EXPECT_EQ(errors.size(), 2);
    EXPECT_FALSE(model->hasBindingErrors());
    model->clear();
    EXPECT_EQ(errors.size(), 2);
}

TEST_F(IntegrationBindingsTest, SpaceRenamesRenameTheRowsAndRemovedSpacesReadUnknown)
{
    edit([] { addBinding(0, master(20), master(21)); });
    activateWatched();
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    edit([] { Archive::ObjectPtr<Space>::edit(21)->setUserName(QStringLiteral("Lobby")); });
    EXPECT_EQ(model->index(0, 0).data().toString(),
              QStringLiteral("Intensity Master in Hall - Intensity Master in Lobby"));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.last().at(2).value<QVector<int>>(), QVector<int>{Qt::DisplayRole});
    edit([] { Archive::removeObject(45, Archive::ConstObjectPtr<Space>::find(21)); });
    EXPECT_EQ(model->index(0, 0).data().toString(),
              QStringLiteral("Intensity Master in Hall - ???"));
}

} // namespace
