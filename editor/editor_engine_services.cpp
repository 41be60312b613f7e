#include "editor/editor_engine_services.h"

#include "editor/editor.h"

#include "appengine/editor_look_access.h"
#include "appengine/engine_array_change.h"
#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"

#include "operations/fixture_lookups.h"

#include "model/fixture.h"
#include "model/fixture_element.h"

#include "archive/array_change.h"

namespace {

constexpr int editorMember = 74;
constexpr int editorActivationStep = 28;
constexpr int editorDeactivationStep = 10;
constexpr int fixturesWatchRow = 13;
constexpr int fixtureElementsWatchRow = 14;

std::uint32_t effectOrderOfElement(std::uint32_t elementId)
{
    return std::uint32_t(PendaxOperations::elementEffectOrder(elementId));
}

class EditorService : public EngineService, public EditorLookAccess
{
public:
    explicit EditorService(TovikAppEngine& engine)
        : m_editor(Editor::createInstance(engineSelectionManager(engine), &effectOrderOfElement))
    {
    }
    void attach(int step, const EngineProjectContext&) override
    {
        if (step == editorActivationStep)
            m_editor->reloadProject();
    }
    void detach(int step) override
    {
        if (step == editorDeactivationStep)
            m_editor->clear();
    }
    void onArrayChange(int watchRow, const EngineArrayChange& change) override
    {
        if (watchRow == fixturesWatchRow) {
            if (const auto* fixtures = change.record<Fixture>())
                m_editor->onFixturesChanged(*fixtures);
            else
                m_editor->onFixturesChanged(Archive::ArrayChange<Fixture>(change.signal()));
        } else if (watchRow == fixtureElementsWatchRow) {
            m_editor->onFixtureElementsChanged(
                Archive::ArrayChange<FixtureElement>(change.signal()));
        }
    }
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected) override
    {
        m_editor->onSelectionChanged(deselected, selected);
    }
    QObject* object() override { return m_editor; }
    bool copyCurrentLook(Look& look) override
    {
        if (!m_editor->hasLookProvider())
            return false;
        m_editor->getLook(look);
        return true;
    }
    Editor* editor() const { return m_editor; }

private:
    Editor* m_editor;
};

} // namespace

void registerEditorEngineServices()
{
    EngineServiceFactories::set(editorMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<EditorService>(engine));
    });
}

Editor* engineEditor(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<EditorService>(editorMember);
    return service ? service->editor() : nullptr;
}
