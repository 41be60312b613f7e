#include "touch/models/scene_object_model.h"

namespace Touch {

SceneObjectModel::SceneObjectModel(QObject* parent) : QAbstractListModel(parent)
{
    qRegisterMetaType<Scene*>();
    registerTouchMetaTypes();
}

SceneObjectModel::~SceneObjectModel() = default;

void SceneObjectModel::addScene(SceneId sceneId, const SceneEntry& entry, int spaceId)
{
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    m_rows.push_back({{sceneId, entry, spaceId}, SceneState::Inactive, nullptr});
    m_index.insert(sceneId, row);
    endInsertRows();
}

void SceneObjectModel::appendScenes(std::vector<SceneRecord>&& scenes)
{
    m_rows.reserve(m_rows.size() + scenes.size());
    for (SceneRecord& record : scenes) {
        m_index.insert(record.sceneId, int(m_rows.size()));
        m_rows.push_back({std::move(record), SceneState::Inactive, nullptr});
    }
}

void SceneObjectModel::addScenes(std::vector<SceneRecord> scenes)
{
    if (scenes.empty())
        return;
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + int(scenes.size()) - 1);
    appendScenes(std::move(scenes));
    endInsertRows();
}

void SceneObjectModel::setScenes(std::vector<SceneRecord> scenes)
{
    beginResetModel();
    m_rows.clear();
    m_index.clear();
    appendScenes(std::move(scenes));
    endResetModel();
}

void SceneObjectModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_index.clear();
    endResetModel();
}

void SceneObjectModel::setRowState(Row& row, SceneState state)
{
    row.state = state;
    if (row.scene)
        row.scene->setState(state);
}

void SceneObjectModel::setSceneState(SceneId sceneId, SceneState state)
{
    if (Row* row = find(sceneId))
        setRowState(*row, state);
}

void SceneObjectModel::resetSceneStates()
{
    for (Row& row : m_rows)
        setRowState(row, SceneState::Inactive);
}

int SceneObjectModel::rowCount(const QModelIndex& parent) const
{
    // A list: rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

std::shared_ptr<Scene> SceneObjectModel::sceneAt(int row) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return nullptr;
    const Row& found = m_rows[std::size_t(row)];
    if (!found.scene) {
        const SceneRecord& record = found.record;
        found.scene = std::make_shared<Scene>(record.sceneId, record.entry, record.spaceId);
        // Fresh: nothing listens yet, so the state it was given as a row is set quietly.
        found.scene->setState(found.state);
        found.scene->setModel(const_cast<SceneObjectModel*>(this));
    }
    return found.scene;
}

QVariant SceneObjectModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const SceneRecord& record = m_rows[std::size_t(index.row())].record;
    switch (role) {
    case SceneRole:
        return QVariant::fromValue(sceneAt(index.row()).get());
    case NameRole:
        return record.entry.name;
    case NumberRole:
        return uint(record.entry.userNumber);
    case SpaceIdRole:
        return uint(record.spaceId);
    default:
        return {};
    }
}

const SceneObjectModel::Row* SceneObjectModel::find(SceneId sceneId) const
{
    const int* row = m_index.find(sceneId);
    return row ? &m_rows[std::size_t(*row)] : nullptr;
}

SceneObjectModel::Row* SceneObjectModel::find(SceneId sceneId)
{
    return const_cast<Row*>(static_cast<const SceneObjectModel*>(this)->find(sceneId));
}

SpaceId SceneObjectModel::sceneSpaceId(SceneId sceneId) const
{
    const Row* row = find(sceneId);
    return row ? SpaceId(row->record.spaceId) : noId;
}

QString SceneObjectModel::sceneName(SceneId sceneId) const
{
    const Row* row = find(sceneId);
    return row ? row->record.entry.name : QString();
}

} // namespace Touch
