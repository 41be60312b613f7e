#include "helpers/helper_launch_actions.h"

#include "helpers/configure_canvas_helper.h"
#include "helpers/configure_outputs_helper.h"
#include "helpers/configure_simple_ethernet_api_helper.h"
#include "helpers/configure_tags/configure_tags_helper.h"
#include "helpers/fixture_library/fixture_model_helper.h"
#include "helpers/gui_feature_helper.h"
#include "helpers/interactions/configure_integration_bindings_helper.h"
#include "helpers/project_properties_helper.h"
#include "helpers/scene_tagging/scene_tagging_helper.h"
#include "helpers/schedule_helper.h"
#include "helpers/set_location_helper.h"

#include "property_models/property_model_engine_services.h"
#include "widgets/theme_icons.h"

#include "appengine/style_hooks.h"
#include "appengine/tovik_app_engine.h"

#include "model/gui_feature.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>

namespace {

enum ActionIndex {
    LaunchConfigureCanvas = 0,
    LaunchFixtureModels = 1,
    LaunchGuiFeatures = 2,
    LaunchInteractions = 3,
    LaunchConfigureOutputs = 4,
    LaunchConfigureTags = 5,
    LaunchProjectProperties = 6,
    LaunchSchedule = 7,
    LaunchSetLocation = 8,
    LaunchTagSelectedScenes = 9,
    LaunchTagSelectedSpaces = 10,
    LaunchTagScenes = 11,
    LaunchSimpleEthernetApi = 12,
};

struct ActionTexts
{
    const char* text;
    const char* description;
    const char* icon;
};

// By index; a null entry leaves the text, tool tip or icon empty.
constexpr ActionTexts actionTexts[HelperLaunchActions::actionCount] = {
    {QT_TRANSLATE_NOOP("HelperLaunchActions", "Configure..."),
     QT_TRANSLATE_NOOP("HelperLaunchActions", "Modify canvas properties and settings"), "settings"},
    {QT_TRANSLATE_NOOP("HelperLaunchActions", "Configure fixture library..."),
     QT_TRANSLATE_NOOP("HelperLaunchActions", "Add or remove fixture types used in the project"),
     "configure_fixture_models"},
    {nullptr, nullptr, nullptr},
    {QT_TRANSLATE_NOOP("HelperLaunchActions", "Configure Interactions..."),
     QT_TRANSLATE_NOOP("HelperLaunchActions", "Manage controller responses to inputs and messages "
                                              "with other hardware and systems"),
     "configure_interactions"},
    {QT_TRANSLATE_NOOP("HelperLaunchActions", "Configure outputs"),
     QT_TRANSLATE_NOOP("HelperLaunchActions", "Select which lighting protocols to output"),
     "settings"},
    {QT_TRANSLATE_NOOP("HelperLaunchActions", "Configure Tags..."),
     QT_TRANSLATE_NOOP("HelperLaunchActions", "Add and modify tags to initiate lighting changes"),
     "configure_tags"},
    {QT_TRANSLATE_NOOP("HelperLaunchActions", "Edit Project Properties..."), nullptr, nullptr},
    {QT_TRANSLATE_NOOP("HelperLaunchActions", "Configure Schedule..."),
     QT_TRANSLATE_NOOP("HelperLaunchActions", "Set the project schedule in a calendar view"),
     "configure_schedule"},
    {QT_TRANSLATE_NOOP("HelperLaunchActions", "Set Location..."),
     QT_TRANSLATE_NOOP("HelperLaunchActions", "Set the installation location used to calculate "
                                              "local time, sunrise and sunset"),
     "set_location"},
    {QT_TRANSLATE_NOOP("HelperLaunchActions", "Tag Scenes..."),
     QT_TRANSLATE_NOOP("HelperLaunchActions", "Apply tags to scenes"), "tag"},
    {QT_TRANSLATE_NOOP("HelperLaunchActions", "Tag Scenes..."),
     QT_TRANSLATE_NOOP("HelperLaunchActions", "Apply tags to scenes"), "tag"},
    {QT_TRANSLATE_NOOP("HelperLaunchActions", "Tag Scenes..."),
     QT_TRANSLATE_NOOP("HelperLaunchActions", "Apply tags to scenes"), "tag"},
    {QT_TRANSLATE_NOOP("HelperLaunchActions", "Configure Simple Ethernet API..."), nullptr,
     nullptr},
};

QString launchActionText(const char* text)
{
    return text ? QCoreApplication::translate("HelperLaunchActions", text) : QString();
}

} // namespace

HelperLaunchActions::HelperLaunchActions(TovikAppEngine& engine)
    : GuiFeatureListener(engine.guiFeaturesManager()), m_engine(engine)
{
    createDefaultAction<ConfigureIntegrationBindingsHelper>(LaunchInteractions);
    // The canvas helper edits the engine's canvas model; without one it cannot run.
    if (engineProjectCanvasModel(engine))
        createDefaultAction<ConfigureCanvasHelper>(LaunchConfigureCanvas);
    else
        createUnavailableAction(LaunchConfigureCanvas);
    createDefaultAction<FixtureModelHelper>(LaunchFixtureModels);
    createDefaultAction<GuiFeatureHelper>(LaunchGuiFeatures);
    createDefaultAction<ConfigureOutputsHelper>(LaunchConfigureOutputs);
    createDefaultAction<ConfigureTagsHelper>(LaunchConfigureTags);
    createDefaultAction<ProjectPropertiesHelper>(LaunchProjectProperties);
    createDefaultAction<ScheduleHelper>(LaunchSchedule);
    createDefaultAction<SetLocationHelper>(LaunchSetLocation);
    createSceneTaggingAction(LaunchTagSelectedScenes, selectedScenes);
    createSceneTaggingAction(LaunchTagSelectedSpaces, selectedSpaces);
    createSceneTaggingAction(LaunchTagScenes, selectedScenesOrSpaces);
    createDefaultAction<ConfigureSimpleEthernetApiHelper>(LaunchSimpleEthernetApi);

    for (int feature : {int(FeatureTags), int(FeatureScheduling), int(FeatureInteractions)})
        setFeatureWatched(feature, true);
    retranslate();
    updateIcons();
    hideProjectActions();
}

HelperLaunchActions::~HelperLaunchActions()
{
    for (int index = actionCount - 1; index >= 0; --index)
        m_actions[std::size_t(index)].reset();
}

QAction* HelperLaunchActions::action(int index) const
{
    if (index < 0 || index >= actionCount)
        return nullptr;
    return m_actions[std::size_t(index)].get();
}

bool HelperLaunchActions::isAvailable(int index) const
{
    return index >= 0 && index < actionCount && m_available[std::size_t(index)];
}

QAction* HelperLaunchActions::addAction(int index, bool available)
{
    auto& slot = m_actions[std::size_t(index)];
    slot = std::make_unique<QAction>();
    m_available[std::size_t(index)] = available;
    slot->setEnabled(available);
    m_creationOrder.push_back(index);
    return slot.get();
}

template <class Helper> void HelperLaunchActions::createDefaultAction(int index)
{
    QAction* action = addAction(index, true);
    TovikAppEngine* engine = &m_engine;
    QObject* context =
        engine->applicationObject() ? engine->applicationObject() : QCoreApplication::instance();
    // Queued, so that the helper runs once the menu that triggered the action has closed.
    QObject::connect(
        action, &QAction::triggered, context,
        [engine, sender = QPointer<QAction>(action)] {
            if (!sender)
                return;
            Helper helper(*engine, nullptr);
            helper.exec();
        },
        Qt::QueuedConnection);
}

void HelperLaunchActions::createUnavailableAction(int index)
{
    addAction(index, false);
}

void HelperLaunchActions::createSceneTaggingAction(int index, int selectionKind)
{
    QAction* action = addAction(index, true);
    TovikAppEngine* engine = &m_engine;
    QObject* context =
        engine->applicationObject() ? engine->applicationObject() : QCoreApplication::instance();
    // Queued, as the other helpers; the helper reads the selection of this kind when it opens.
    QObject::connect(
        action, &QAction::triggered, context,
        [engine, selectionKind, sender = QPointer<QAction>(action)] {
            if (!sender)
                return;
            SceneTaggingHelper helper(selectionKind, *engine, nullptr);
            helper.exec();
        },
        Qt::QueuedConnection);
}

void HelperLaunchActions::retranslate()
{
    const QString unavailable =
        QCoreApplication::translate("HelperLaunchActions", "Not available in this version yet.");
    for (int index = 0; index < actionCount; ++index) {
        QAction* action = m_actions[std::size_t(index)].get();
        const ActionTexts& texts = actionTexts[index];
        if (texts.text) {
            const QString text = launchActionText(texts.text);
            StyleHooks::setActionText(action, text, launchActionText(texts.description));
            if (text.endsWith(QLatin1String("...")))
                action->setIconText(text);
        }
        if (!m_available[std::size_t(index)])
            action->setToolTip(unavailable);
    }
}

void HelperLaunchActions::updateIcons()
{
    for (int index = 0; index < actionCount; ++index) {
        const char* name = actionTexts[index].icon;
        QIcon icon;
        if (name && index == LaunchConfigureCanvas)
            icon = createThemeIcon(QString::fromLatin1(name),
                                   {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}});
        else if (name)
            icon = createThemeIcon(QString::fromLatin1(name), {{QIcon::Normal, QIcon::Off}});
        m_actions[std::size_t(index)]->setIcon(icon);
    }
}

void HelperLaunchActions::setProjectActionsVisible(bool visible)
{
    m_actions[LaunchProjectProperties]->setVisible(visible);
    m_actions[LaunchSimpleEthernetApi]->setVisible(visible);
}

void HelperLaunchActions::featuresChanged()
{
    const bool tags = !isFeatureDisabled(FeatureTags);
    m_actions[LaunchConfigureTags]->setVisible(tags);
    m_actions[LaunchTagScenes]->setVisible(tags);
    // The selected-scenes and selected-spaces actions follow "Tags" both ways, so that they come
    // back with the feature instead of staying hidden.
    m_actions[LaunchTagSelectedScenes]->setVisible(tags);
    m_actions[LaunchTagSelectedSpaces]->setVisible(tags);

    const bool scheduling = !isFeatureDisabled(FeatureScheduling);
    m_actions[LaunchSchedule]->setVisible(scheduling);
    m_actions[LaunchSetLocation]->setVisible(scheduling);

    m_actions[LaunchInteractions]->setVisible(!isFeatureDisabled(FeatureInteractions));
}
