#include "appengine/walkthrough/catalogue_walkthrough.h"

#include "appengine/walkthrough/project_content_availability.h"
#include "appengine/walkthrough/scene_tag_availability.h"
#include "appengine/walkthrough/select_state_availability.h"
#include "appengine/walkthrough/walkthrough_sequence.h"
#include "appengine/walkthrough/walkthrough_step.h"

#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_machine.h"

#include "model/fixture_instance.h"
#include "model/fixture_model.h"

#include "zelkor_core/zelkor_state.h"

#include <QCoreApplication>

const std::array<CatalogueWalkthrough::Entry, CatalogueWalkthrough::count>&
CatalogueWalkthrough::entries()
{
    using Kind = AvailabilityKind;
    constexpr int action = WalkthroughSequence::ActionDriven;
    constexpr int tour = WalkthroughSequence::Tour;
    static const std::array<Entry, count> table{{
        {"{77AA0E0D-5E1F-4DE5-89FA-1EE2DB263B10}", "AddFixtureWalkthrough",
         QT_TRANSLATE_NOOP("AddFixtureWalkthrough", "Add a fixture"), Kind::FixtureTypes, action,
         5},
        {"{DB6B7A89-1D48-4533-82EA-E20586F520DC}", "AddSceneWalkthrough",
         QT_TRANSLATE_NOOP("AddSceneWalkthrough", "Add a scene"), Kind::SelectState, action, 4},
        {"{146F029F-8EB6-4B64-8EA4-B993CE54C1AB}", "AddSpaceWalkthrough",
         QT_TRANSLATE_NOOP("AddSpaceWalkthrough", "Add a space"), Kind::SelectState, action, 4},
        {"{BF616192-1D3C-48DF-A9AB-65EC83DE732B}", "AddTagWalkthrough",
         QT_TRANSLATE_NOOP("AddTagWalkthrough", "Add a tag set"), Kind::SelectState, action, 5},
        {"{9D1F2A2D-F578-429B-8C94-90E72396DBF6}", "GuiTourWalkthrough",
         QT_TRANSLATE_NOOP("GuiTourWalkthrough", "Tour the UI"), Kind::SelectState, tour, 6},
        {"{6BB33B3E-13DC-4AB2-BE8A-475D75E75BC0}", "PatchFixtureWalkthrough",
         QT_TRANSLATE_NOOP("PatchFixtureWalkthrough", "Patch a fixture"), Kind::FixtureInstances,
         action, 2},
        {"{6C036C85-071A-4B45-83F0-E13DB1FF9B9A}", "ScheduleEventWalkthrough",
         QT_TRANSLATE_NOOP("ScheduleEventWalkthrough", "Schedule an event"), Kind::SelectState,
         action, 3},
        {"{E35361A4-ECD3-41C7-911F-3EC449BA4193}", "TagSceneWalkthrough",
         QT_TRANSLATE_NOOP("TagSceneWalkthrough", "Tag scenes"), Kind::ScenesAndTags, action, 4},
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
    // Unavailable walkthroughs give no sequence; this build has no steps for available ones.
    return nullptr;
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
