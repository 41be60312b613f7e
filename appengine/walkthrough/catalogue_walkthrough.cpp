#include "appengine/walkthrough/catalogue_walkthrough.h"

#include "appengine/walkthrough/activate_scene_painter.h"
#include "appengine/walkthrough/activate_space_painter.h"
#include "appengine/walkthrough/add_event.h"
#include "appengine/walkthrough/add_fixture.h"
#include "appengine/walkthrough/add_rectangular_space.h"
#include "appengine/walkthrough/add_scene.h"
#include "appengine/walkthrough/add_tag_set.h"
#include "appengine/walkthrough/catalogue_walkthrough_sequence.h"
#include "appengine/walkthrough/configure_tag_set.h"
#include "appengine/walkthrough/drag_fixture.h"
#include "appengine/walkthrough/drop_fixtures_on_patch.h"
#include "appengine/walkthrough/finish_fixture_painter.h"
#include "appengine/walkthrough/finish_space_painter.h"
#include "appengine/walkthrough/highlight_browser.h"
#include "appengine/walkthrough/highlight_canvas.h"
#include "appengine/walkthrough/highlight_home.h"
#include "appengine/walkthrough/highlight_properties.h"
#include "appengine/walkthrough/highlight_simulation.h"
#include "appengine/walkthrough/highlight_tools.h"
#include "appengine/walkthrough/open_configure_tags_helper.h"
#include "appengine/walkthrough/open_scene_tagging_helper.h"
#include "appengine/walkthrough/open_schedule_helper.h"
#include "appengine/walkthrough/project_content_availability.h"
#include "appengine/walkthrough/raise_control_tab.h"
#include "appengine/walkthrough/scene_tag_availability.h"
#include "appengine/walkthrough/select_behaviour.h"
#include "appengine/walkthrough/select_fixture_type.h"
#include "appengine/walkthrough/select_scene.h"
#include "appengine/walkthrough/select_state_availability.h"
#include "appengine/walkthrough/set_scene_tags.h"
#include "appengine/walkthrough/show_fixture_library.h"
#include "appengine/walkthrough/show_painter_widget.h"
#include "appengine/walkthrough/show_scene_library.h"
#include "appengine/walkthrough/walkthrough_preparations.h"
#include "appengine/walkthrough/walkthrough_sequence.h"
#include "appengine/walkthrough/walkthrough_step.h"

#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_machine.h"

#include "model/fixture_instance.h"
#include "model/fixture_model.h"

#include "zelkor_core/zelkor_state.h"

#include <QCoreApplication>

namespace {

template <class Step> std::unique_ptr<WalkthroughStep> makeCatalogueStep(TovikAppEngine& engine)
{
    return std::make_unique<Step>(engine);
}

} // namespace

bool CatalogueWalkthrough::Entry::hasAllSteps() const
{
    for (unsigned index = 0; index < stepCount; ++index) {
        if (index >= steps.size() || !steps[index])
            return false;
    }
    return true;
}

const std::array<CatalogueWalkthrough::Entry, CatalogueWalkthrough::count>&
CatalogueWalkthrough::entries()
{
    const StepFactory showPainter = &makeCatalogueStep<ShowPainterWidget>;
    const StepFactory controlTab = &makeCatalogueStep<RaiseControlTab>;
    using Kind = AvailabilityKind;
    constexpr int action = WalkthroughSequence::ActionDriven;
    constexpr int tour = WalkthroughSequence::Tour;
    static const std::array<Entry, count> table{{
        {"{77AA0E0D-5E1F-4DE5-89FA-1EE2DB263B10}",
         "AddFixtureWalkthrough",
         QT_TRANSLATE_NOOP("AddFixtureWalkthrough", "Add a fixture"),
         Kind::FixtureTypes,
         action,
         5,
         {showPainter, &makeCatalogueStep<ShowFixtureLibrary>,
          &makeCatalogueStep<SelectFixtureType>, &makeCatalogueStep<AddFixture>,
          &makeCatalogueStep<FinishFixturePainter>},
         {&closePainterPopovers, &fitCanvasToScene}},
        {"{DB6B7A89-1D48-4533-82EA-E20586F520DC}",
         "AddSceneWalkthrough",
         QT_TRANSLATE_NOOP("AddSceneWalkthrough", "Add a scene"),
         Kind::SelectState,
         action,
         4,
         {showPainter, &makeCatalogueStep<ShowSceneLibrary>,
          &makeCatalogueStep<ActivateScenePainter>, &makeCatalogueStep<AddScene>},
         {&closePainterPopovers, &fitCanvasToScene}},
        {"{146F029F-8EB6-4B64-8EA4-B993CE54C1AB}",
         "AddSpaceWalkthrough",
         QT_TRANSLATE_NOOP("AddSpaceWalkthrough", "Add a space"),
         Kind::SelectState,
         action,
         4,
         {showPainter, &makeCatalogueStep<ActivateSpacePainter>,
          &makeCatalogueStep<AddRectangularSpace>, &makeCatalogueStep<FinishSpacePainter>},
         {&closePainterPopovers, &fitCanvasToScene}},
        {"{BF616192-1D3C-48DF-A9AB-65EC83DE732B}",
         "AddTagWalkthrough",
         QT_TRANSLATE_NOOP("AddTagWalkthrough", "Add a tag set"),
         Kind::SelectState,
         action,
         5,
         {controlTab, &makeCatalogueStep<OpenConfigureTagsHelper>, &makeCatalogueStep<AddTagSet>,
          &makeCatalogueStep<SelectBehaviour>, &makeCatalogueStep<ConfigureTagSet>},
         {&showToolsPanel}},
        {"{9D1F2A2D-F578-429B-8C94-90E72396DBF6}",
         "GuiTourWalkthrough",
         QT_TRANSLATE_NOOP("GuiTourWalkthrough", "Tour the UI"),
         Kind::SelectState,
         tour,
         6,
         {&makeCatalogueStep<HighlightCanvas>, &makeCatalogueStep<HighlightBrowser>,
          &makeCatalogueStep<HighlightProperties>, &makeCatalogueStep<HighlightTools>,
          &makeCatalogueStep<HighlightSimulation>, &makeCatalogueStep<HighlightHome>},
         {&showTourPanels, &fitCanvasToScene}},
        {"{6BB33B3E-13DC-4AB2-BE8A-475D75E75BC0}",
         "PatchFixtureWalkthrough",
         QT_TRANSLATE_NOOP("PatchFixtureWalkthrough", "Patch a fixture"),
         Kind::FixtureInstances,
         action,
         2,
         {&makeCatalogueStep<DragFixture>, &makeCatalogueStep<DropFixturesOnPatch>},
         {&showToolsPanel, &fitCanvasToScene}},
        {"{6C036C85-071A-4B45-83F0-E13DB1FF9B9A}",
         "ScheduleEventWalkthrough",
         QT_TRANSLATE_NOOP("ScheduleEventWalkthrough", "Schedule an event"),
         Kind::SelectState,
         action,
         3,
         {controlTab, &makeCatalogueStep<OpenScheduleHelper>, &makeCatalogueStep<AddEvent>},
         {&showToolsPanel}},
        {"{E35361A4-ECD3-41C7-911F-3EC449BA4193}",
         "TagSceneWalkthrough",
         QT_TRANSLATE_NOOP("TagSceneWalkthrough", "Tag scenes"),
         Kind::ScenesAndTags,
         action,
         4,
         {controlTab, &makeCatalogueStep<OpenSceneTaggingHelper>, &makeCatalogueStep<SelectScene>,
          &makeCatalogueStep<SetSceneTags>},
         {&showToolsPanel, &clearSceneAndSpaceSelections}},
    }};
    return table;
}

CatalogueWalkthrough::CatalogueWalkthrough(TovikAppEngine& engine, const Entry& entry,
                                           QObject* parent)
    : Walkthrough(createAvailability(engine, entry.availability), parent), m_engine(engine),
      m_entry(entry), m_id(QString::fromLatin1(entry.id))
{
}

CatalogueWalkthrough::~CatalogueWalkthrough() = default;

QString CatalogueWalkthrough::title() const
{
    return QCoreApplication::translate(m_entry.name, m_entry.title);
}

std::unique_ptr<WalkthroughSequence> CatalogueWalkthrough::createSequence()
{
    if (!isAvailable() || !m_entry.hasAllSteps())
        return nullptr;
    return std::make_unique<CatalogueWalkthroughSequence>(m_engine, m_entry);
}

std::unique_ptr<WalkthroughAvailability>
CatalogueWalkthrough::createAvailability(TovikAppEngine& engine, AvailabilityKind kind)
{
    TovikStateMachine& machine = engine.stateMachine();
    switch (kind) {
    case AvailabilityKind::SelectState:
        return std::make_unique<SelectStateAvailability>(machine.select());
    case AvailabilityKind::FixtureTypes:
        return std::make_unique<ProjectContentAvailability>(
            getArrayIdForType<FixtureModel>(), machine.projectOpen(), machine.select());
    case AvailabilityKind::FixtureInstances:
        return std::make_unique<ProjectContentAvailability>(
            getArrayIdForType<FixtureInstance>(), machine.projectOpen(), machine.select());
    case AvailabilityKind::ScenesAndTags:
        return std::make_unique<SceneTagAvailability>(machine.projectOpen(), machine.select());
    }
    return nullptr;
}
