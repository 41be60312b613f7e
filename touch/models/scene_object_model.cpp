#include "touch/models/scene_object_model.h"

namespace Touch {

SceneObjectModel::SceneObjectModel(QObject* parent) : QAbstractListModel(parent)
{
    qRegisterMetaType<Scene*>();
    registerTouchMetaTypes();
}

SceneObjectModel::~SceneObjectModel() = default;

void SceneObjectModel::appendScene(SceneId sceneId, const SceneEntry& entry, int spaceId)
{
    auto scene = std::make_shared<Scene>(sceneId, entry, spaceId);
    scene->setModel(this);
    m_scenes.push_back(std::move(scene));
    m_rowById.emplace(sceneId, int(m_scenes.size()) - 1);
}

void SceneObjectModel::addScene(SceneId sceneId, const SceneEntry& entry, int spaceId)
{
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    appendScene(sceneId, entry, spaceId);
    endInsertRows();
}

void SceneObjectModel::addScenes(const std::vector<SceneRecord>& scenes)
{
    if (scenes.empty())
        return;
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + int(scenes.size()) - 1);
    m_scenes.reserve(m_scenes.size() + scenes.size());
    for (const SceneRecord& record : scenes)
        appendScene(record.sceneId, record.entry, record.spaceId);
    endInsertRows();
}

void SceneObjectModel::setScenes(const std::vector<SceneRecord>& scenes)
{
    beginResetModel();
    m_scenes.clear();
    m_rowById.clear();
    m_scenes.reserve(scenes.size());
    for (const SceneRecord& record : scenes)
        appendScene(record.sceneId, record.entry, record.spaceId);
    endResetModel();
}

void SceneObjectModel::clear()
{
    beginResetModel();
    m_scenes.clear();
    m_rowById.clear();
    endResetModel();
}

void SceneObjectModel::setSceneState(SceneId sceneId, SceneState state)
{
    const auto found = m_rowById.find(sceneId);
    if (found != m_rowById.end())
        m_scenes[std::size_t(found->second)]->setState(state);
}

void SceneObjectModel::resetSceneStates()
{
    for (const auto& scene : m_scenes)
        scene->setState(SceneState::Inactive);
}

int SceneObjectModel::rowCount(const QModelIndex& parent) const
{
    // A list: rows have no children.
    return parent.isValid() ? 0 : int(m_scenes.size());
}

std::shared_ptr<Scene> SceneObjectModel::sceneAt(int row) const
{
    if (row < 0 || row >= int(m_scenes.size()))
        return nullptr;
    return m_scenes[std::size_t(row)];
}

QVariant SceneObjectModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    Scene* scene = m_scenes[std::size_t(index.row())].get();
    switch (role) {
    case SceneRole:
        return QVariant::fromValue(scene);
    case NameRole:
        return scene->name();
    case NumberRole:
        return uint(scene->number());
    case SpaceIdRole:
        return uint(scene->spaceId());
    default:
        return {};
    }
}

const Scene* SceneObjectModel::find(SceneId sceneId) const
{
    const auto found = m_rowById.find(sceneId);
    return found == m_rowById.end() ? nullptr : m_scenes[std::size_t(found->second)].get();
}

SpaceId SceneObjectModel::sceneSpaceId(SceneId sceneId) const
{
    const Scene* scene = find(sceneId);
    return scene ? SpaceId(scene->spaceId()) : noId;
}

QString SceneObjectModel::sceneName(SceneId sceneId) const
{
    const Scene* scene = find(sceneId);
    return scene ? scene->name() : QString();
}

} // namespace Touch
