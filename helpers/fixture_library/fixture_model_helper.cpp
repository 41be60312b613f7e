#include "helpers/fixture_library/fixture_model_helper.h"

#include "helpers/fixture_library/fixture_model_helper_module.h"

#include "commands/add_and_remove_fixture_models_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "model/gui_features.h"

namespace {

// Types named only by UUID (custom fixture types) never reach the project.
std::vector<FixtureModelKey> keepFixtureModelKeys(const std::vector<GlobalFixtureModelKey>& keys)
{
    std::vector<FixtureModelKey> kept;
    for (const GlobalFixtureModelKey& key : keys)
        if (const auto* modelKey = std::get_if<FixtureModelKey>(&key))
            kept.push_back(*modelKey);
    return kept;
}

} // namespace

FixtureModelHelper::FixtureModelHelper(TovikAppEngine& engine, QWidget* parent)
    : HelperWidget(parent), m_engine(engine)
{
    const auto features = findGuiFeatures();
    m_module = new FixtureModelHelperModule(this, engine, 1, features.get());
    m_module->selection().resetFromProject();
    m_module->showSelectPage();
}

FixtureModelHelper::~FixtureModelHelper() = default;

void FixtureModelHelper::retranslate()
{
    setTitle(tr("Configure the fixture library"));
    HelperWidget::retranslate();
}

bool FixtureModelHelper::canFinish()
{
    const std::vector<FixtureModelKey> added = keepFixtureModelKeys(m_module->keysToAdd());
    const std::vector<FixtureModelKey> removed = keepFixtureModelKeys(m_module->keysToRemove());
    if (added.empty() && removed.empty())
        return true;
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (!undo)
        return false;
    auto command = std::make_unique<AddAndRemoveFixtureModelsCommand>(added, removed, m_engine);
    return undo->push(command);
}
