// What a person sees of the integration bindings in the running application: a new project's
// Control tab shows no attention dot on its interactions card; a binding without an input, once
// committed, lights it, and deleting that binding puts it out again.
#include "app/tovik_app.h"
#include "app_run.h"
#include "models/item_model_engine_services.h"
#include "widgets/card_button.h"
#include "widgets/card_style.h"
#include "widgets/control_context_widget.h"
#include "widgets/tovik_gui.h"
#include "zelkor_core/app/archive_project.h"

#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

#include "model/integrations/integration_binding.h"
#include "model/integrations/tessaro_integration.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <gtest/gtest.h>

namespace {

bool bindingProjectShown(const AppRun& run)
{
    return run.app->engine() && run.app->engine()->hasActiveProject() && run.app->project() &&
           run.app->mainWindow() && run.app->mainWindow()->isVisible() &&
           run.app->objectTransponderCount() > 0;
}

TEST(AppBindingErrors, ABindingWithoutInputLightsTheInteractionsDot)
{
    registerItemModelEngineServices();
    {
        AppRun run({});
        ASSERT_TRUE(run.waitForLaunch());
        ASSERT_TRUE(run.app->newProject());
        ASSERT_TRUE(AppRun::waitUntil([&] { return bindingProjectShown(run); }));
        auto* control = run.app->mainWindow()->findChild<ControlContextWidget*>();
        ASSERT_NE(control, nullptr);
        const auto dot = [control] {
            return control->interactionsButton()->cardStyle().options.testFlag(
                CardStyle::ShowHotspot);
        };
        EXPECT_FALSE(dot());

        const int dbId = run.app->project()->databaseId();
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        {
            Archive::EditTransaction transaction(dbId);
            auto binding = Archive::ObjectPtr<IntegrationBinding>::create();
            binding->setSink(IntegrationPropertyKey(TessaroIntegration::Emergency, 19, 0));
            Archive::addObject(53, id, binding, dbId);
            transaction.commit();
        }
        EXPECT_TRUE(AppRun::waitUntil(dot, 10000));
        {
            Archive::EditTransaction transaction(dbId);
            Archive::removeObject(53, Archive::findObject(53, id, dbId), dbId);
            transaction.commit();
        }
        EXPECT_TRUE(AppRun::waitUntil([&] { return !dot(); }, 10000));
    }
    EngineServiceFactories::clearAll();
}

} // namespace
