#include "fixture_panel_uid.h"

#include "app/app_run.h"

#include "property_models/panels/fixture_property_widget.h"

#include "widgets/tovik_gui.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_context_manager.h"
#include "appengine/tovik_selection_manager.h"

#include "model/fixture.h"

#include "protocols/rdm_uid.h"

#include "archive/const_object_ptr.h"
#include "zelkor_core/app/selection_manager.h"

#include <QLabel>

namespace EndToEnd {

std::set<QString> fixtureUidTexts(std::uint32_t fixtureId, int dbId)
{
    std::set<QString> texts;
    if (const auto fixture = Archive::ConstObjectPtr<Fixture>::find(fixtureId, dbId))
        for (std::uint64_t uid : fixture->rdmUids())
            texts.insert(Rdm::uidToString(Rdm::DeviceId::fromFixtureUid(uid)));
    return texts;
}

QString shownFixtureUid(TovikAppEngine& engine, TovikGui& window, std::uint32_t fixtureId,
                        const QString& expected)
{
    engineSelectionManager(engine)->selectFixture(fixtureId, SelectionManager::ClearAndSelect);
    // The fixtures' context, whose panel shows the selected fixture's properties.
    constexpr int fixturesContext = 1;
    engine.contextManager().setContext(fixturesContext);
    const auto shown = [&] {
        for (FixturePropertyWidget* panel : window.findChildren<FixturePropertyWidget*>())
            if (panel->isVisible() && panel->uidLabel()->isVisible())
                return panel->uidLabel()->text();
        return QString();
    };
    AppRun::waitUntil([&] { return shown() == expected; }, 10000);
    return shown();
}

} // namespace EndToEnd
