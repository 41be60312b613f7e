#include "helpers/suggestion_library.h"

#include "helpers/add_fixture_suggestion.h"
#include "helpers/add_scene_suggestion.h"
#include "helpers/add_space_suggestion.h"
#include "helpers/add_tag_suggestion.h"
#include "helpers/patch_fixture_suggestion.h"
#include "helpers/schedule_event_suggestion.h"
#include "helpers/tag_scene_suggestion.h"

#include "commands/mark_suggestion_as_done_command.h"
#include "commands/set_suggestion_ignored_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/theme_icons.h"

#include "appengine/gui_features_manager.h"
#include "appengine/tovik_app_engine.h"

#include "output/patch_cache.h"

#include "archive/database.h"
#include "archive/object_access.h"

#include "zelkor_core/software_version.h"
#include "zelkor_core/versioned_settings.h"

namespace {

constexpr int suggestionTagsFeature = 42;
constexpr int suggestionSchedulingFeature = 43;
// The id role of the walkthrough library's rows.
constexpr int walkthroughLibraryIdRole = Qt::UserRole + 1;

} // namespace

SuggestionLibrary::SuggestionLibrary(TovikAppEngine& engine, QAbstractItemModel* walkthroughLibrary)
    : GuiFeatureListener(engine.guiFeaturesManager()), m_engine(engine),
      m_walkthroughLibrary(walkthroughLibrary),
      m_settings(std::make_unique<VersionedSettings>(SoftwareVersion(0, 0, 0)))
{
    qRegisterMetaType<SuggestionState>("SuggestionState");
    if (m_walkthroughLibrary) {
        connect(m_walkthroughLibrary, &QAbstractItemModel::dataChanged, this,
                [this] { announceAllRows({WalkthroughIdRole}); });
    }
}

SuggestionLibrary::~SuggestionLibrary() = default;

QString SuggestionLibrary::ignoredSettingsKey(const QUuid& id)
{
    return QStringLiteral("Suggestion/") + id.toString() + QStringLiteral("/Ignored");
}

int SuggestionLibrary::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant SuggestionLibrary::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const int row = index.row();
    const Entry& entry = m_entries[static_cast<std::size_t>(row)];
    switch (role) {
    case Qt::DisplayRole:
        return entry.suggestion->title();
    case Qt::DecorationRole:
        return entry.ignoredInAllProjects || entry.ignoredInProject ? m_ignoredIcon
                                                                    : m_completeIcon;
    case IdRole:
        return entry.suggestion->id();
    case DescriptionRole:
        return entry.suggestion->description();
    case StateRole:
        return QVariant::fromValue(state(row));
    case IgnoredInAllProjectsRole:
        return entry.ignoredInAllProjects;
    case IgnoredInProjectRole:
        return entry.ignoredInProject;
    case DoneRole:
        return entry.done;
    case WalkthroughIdRole:
        return walkthroughId(row);
    default:
        return QVariant();
    }
}

void SuggestionLibrary::projectOpened()
{
    fetchOnboardingState();
    beginResetModel();
    fill();
    endResetModel();
    setFeatureWatched(suggestionTagsFeature, true);
    setFeatureWatched(suggestionSchedulingFeature, true);
}

void SuggestionLibrary::projectClosed()
{
    setFeatureWatched(suggestionTagsFeature, false);
    setFeatureWatched(suggestionSchedulingFeature, false);
    beginResetModel();
    m_entries.clear();
    endResetModel();
    m_onboardingState = Archive::ConstObjectPtr<OnboardingState>();
}

void SuggestionLibrary::featuresChanged()
{
    if (Archive::Database::defaultId() == -1)
        return;
    beginResetModel();
    m_entries.clear();
    fill();
    endResetModel();
}

void SuggestionLibrary::onSuggestionStateChanged()
{
    fetchOnboardingState();
    for (Entry& entry : m_entries) {
        const QUuid& id = entry.suggestion->id();
        entry.ignoredInProject = m_onboardingState && m_onboardingState->isIgnored(id);
        entry.done = m_onboardingState && m_onboardingState->isCompleted(id);
    }
    announceAllRows({Qt::DecorationRole, StateRole, IgnoredInProjectRole, DoneRole});
}

void SuggestionLibrary::updateIcons()
{
    // Off: the plain variant; on (a complete row): the active variant.
    m_completeIcon =
        createThemeIcon(u"checkmark", {{QIcon::Normal, QIcon::Off}, {QIcon::Normal, QIcon::On}});
    m_ignoredIcon = createThemeIcon(u"suggestion_ignored", {{QIcon::Normal, QIcon::Off}});
}

void SuggestionLibrary::setIgnoredInAllProjects(const QUuid& id, bool ignored)
{
    for (std::size_t row = 0; row < m_entries.size(); ++row) {
        Entry& entry = m_entries[row];
        if (entry.suggestion->id() != id)
            continue;
        entry.ignoredInAllProjects = ignored;
        m_settings->setValue(ignoredSettingsKey(id), ignored);
        const QModelIndex changed = index(static_cast<int>(row));
        emit dataChanged(changed, changed, {StateRole});
        return;
    }
}

void SuggestionLibrary::setIgnoredInProject(const QUuid& id, bool ignored)
{
    if (TovikUndoManager* undoManager = engineUndoManager(m_engine)) {
        auto command = std::make_unique<SetSuggestionIgnoredCommand>(id, ignored, m_engine);
        undoManager->push(command);
    }
}

void SuggestionLibrary::setDone(const QUuid& id, bool done)
{
    if (TovikUndoManager* undoManager = engineUndoManager(m_engine)) {
        auto command = std::make_unique<MarkSuggestionAsDoneCommand>(id, done, m_engine);
        undoManager->push(command);
    }
}

Suggestion* SuggestionLibrary::suggestion(int row) const
{
    return m_entries[static_cast<std::size_t>(row)].suggestion.get();
}

bool SuggestionLibrary::isIgnoredInAllProjects(int row) const
{
    return m_entries[static_cast<std::size_t>(row)].ignoredInAllProjects;
}

bool SuggestionLibrary::isIgnoredInProject(int row) const
{
    return m_entries[static_cast<std::size_t>(row)].ignoredInProject;
}

bool SuggestionLibrary::isDone(int row) const
{
    return m_entries[static_cast<std::size_t>(row)].done;
}

SuggestionState SuggestionLibrary::state(int row) const
{
    const Entry& entry = m_entries[static_cast<std::size_t>(row)];
    if (entry.ignoredInAllProjects || entry.ignoredInProject)
        return SuggestionState::Ignored;
    if (entry.done || entry.suggestion->isComplete())
        return SuggestionState::Complete;
    return SuggestionState::Incomplete;
}

QUuid SuggestionLibrary::walkthroughId(int row) const
{
    const QUuid id = m_entries[static_cast<std::size_t>(row)].suggestion->walkthroughId();
    return !id.isNull() && isWalkthroughAvailable(id) ? id : QUuid();
}

QIcon SuggestionLibrary::stateIcon(SuggestionState state) const
{
    const int value = static_cast<int>(state);
    if (value < 0 || value > 3)
        return QIcon();
    return value <= 1 ? m_completeIcon : m_ignoredIcon;
}

void SuggestionLibrary::fill()
{
    GuiFeaturesManager& features = m_engine.guiFeaturesManager();
    addSuggestion<AddFixtureSuggestion>();
    addSuggestion<PatchFixtureSuggestion>(*PatchCache::instance());
    addSuggestion<AddSpaceSuggestion>();
    if (features.isFeatureDisabled(suggestionTagsFeature)) {
        addSuggestion<AddSceneSuggestion>();
    } else {
        addSuggestion<AddTagSuggestion>();
        addSuggestion<AddSceneSuggestion>();
        addSuggestion<TagSceneSuggestion>();
    }
    if (!features.isFeatureDisabled(suggestionSchedulingFeature))
        addSuggestion<ScheduleEventSuggestion>(features);
}

template <class Kind, class... Args> void SuggestionLibrary::addSuggestion(Args&&... args)
{
    Entry entry;
    entry.suggestion = std::make_unique<Kind>(std::forward<Args>(args)...);
    const QUuid& id = entry.suggestion->id();
    entry.ignoredInAllProjects = m_settings->value(ignoredSettingsKey(id), false).toBool();
    entry.ignoredInProject = m_onboardingState && m_onboardingState->isIgnored(id);
    entry.done = m_onboardingState && m_onboardingState->isCompleted(id);
    const int row = static_cast<int>(m_entries.size());
    connect(entry.suggestion.get(), &Suggestion::completeChanged, this, [this, row] {
        const QModelIndex changed = index(row);
        emit dataChanged(changed, changed, {StateRole});
    });
    m_entries.push_back(std::move(entry));
}

void SuggestionLibrary::fetchOnboardingState()
{
    m_onboardingState = Archive::Database::defaultId() == -1
                            ? Archive::ConstObjectPtr<OnboardingState>()
                            : Archive::findObject<OnboardingState>(OnboardingState::singletonId);
}

bool SuggestionLibrary::isWalkthroughAvailable(const QUuid& id) const
{
    if (!m_walkthroughLibrary)
        return false;
    const int rows = m_walkthroughLibrary->rowCount();
    for (int row = 0; row < rows; ++row) {
        const QModelIndex walkthrough = m_walkthroughLibrary->index(row, 0);
        if (walkthrough.data(walkthroughLibraryIdRole).toUuid() == id)
            return m_walkthroughLibrary->flags(walkthrough).testFlag(Qt::ItemIsEnabled);
    }
    return false;
}

void SuggestionLibrary::announceAllRows(const QVector<int>& roles)
{
    if (m_entries.empty())
        return;
    emit dataChanged(index(0), index(static_cast<int>(m_entries.size()) - 1), roles);
}
