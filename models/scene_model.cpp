#include "models/scene_model.h"

#include "models/colour_list_metatype.h"
#include "models/object_model_rename.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/item_under_mouse.h"
#include "appengine/selection_engine_services.h"
#include "appengine/space_meta_data.h"
#include "appengine/tovik_app_engine.h"

#include "output/scene_state_monitor.h"

#include "model/object_display_names.h"
#include "model/programming/scene.h"

#include "archive/const_object_ptr.h"
#include "archive/object_iterator.h"

#include <QCoreApplication>

#include <list>

namespace {

constexpr int sceneArray = 48;

} // namespace

SceneModel::SceneModel(TovikAppEngine& engine) : ArchiveObjectModel(nullptr), m_engine(engine)
{
    qRegisterMetaType<PlaybackAPI::SceneState>("PlaybackAPI::SceneState");
    connectEngine();
    connect(&engine.sceneStateMonitor(), &SceneStateMonitor::sceneStateChanged, this,
            [this](Archive::ObjectId sceneId, PlaybackAPI::SceneState) {
                emitSceneStateChanged(sceneId);
            });
}

void SceneModel::connectEngine()
{
    if (!m_spaces && (m_spaces = engineSpaceMetaData(m_engine))) {
        connect(m_spaces, &SpaceMetaData::coloursChanged, this,
                [this] { emitSpaceColoursChanged(); });
        connect(m_spaces, &SpaceMetaData::orderChanged, this, [this] { emitOrderChanged(); });
    }
    if (!m_hover && (m_hover = engineItemUnderMouse(m_engine)))
        connect(m_hover, &ItemUnderMouse::changed, this, [this] { emitHoverChanged(); });
}

QString SceneModel::nameOf(unsigned sceneId)
{
    return sceneListName(sceneId);
}

void SceneModel::reload()
{
    connectEngine();
    reloadRows<Scene>(&SceneModel::nameOf);
}

void SceneModel::clear()
{
    clearRows();
}

void SceneModel::onSceneArrayChanged(const Archive::ArrayChangeSignal& change)
{
    applyArrayChange(change, &SceneModel::nameOf, {});
}

void SceneModel::onSpaceArrayChanged()
{
    for (int position = 0; position < rowCount(); ++position) {
        const Row* row = rowAt(position);
        const Archive::ConstObjectPtr<Scene> scene(row->object);
        if (!scene || scene->type() != Scene::Off)
            continue;
        const QString name = nameOf(row->id);
        if (name == row->name)
            continue;
        setRowName(position, name);
        emit dataChanged(index(position, 0), index(position, 0), {Qt::DisplayRole});
    }
}

void SceneModel::emitSpaceColoursChanged()
{
    emitAllRowsChanged(SpaceColourRole);
}

void SceneModel::emitOrderChanged()
{
    emitAllRowsChanged(SpaceOrderRole);
}

void SceneModel::emitHoverChanged()
{
    emitAllRowsChanged(UnderMouseRole);
}

void SceneModel::emitSceneStateChanged(Archive::ObjectId sceneId)
{
    const int row = rowForObjectId(sceneId);
    if (row >= 0)
        emit dataChanged(index(row, 0), index(row, 0), {SceneStateRole});
}

QVariant SceneModel::data(const QModelIndex& index, int role) const
{
    const Row* row = index.isValid() && index.model() == this ? rowAt(index.row()) : nullptr;
    if (!row)
        return QVariant();
    const Archive::ConstObjectPtr<Scene> scene(row->object);
    const std::uint32_t space = scene ? scene->location().spaceId : Archive::INVALID_OBJECT;
    switch (role) {
    case Qt::EditRole:
        return scene ? QVariant(scene->getUserName()) : QVariant();
    case SpaceOrderIndexRole:
        return QVariant::fromValue(unsigned(m_spaces ? m_spaces->depth(space) : 0));
    case SpaceColoursRole:
        return m_spaces ? QVariant::fromValue(m_spaces->ancestorColours(space))
                        : QVariant::fromValue(std::vector<QColor>());
    case SpaceColourRole:
        return m_spaces ? m_spaces->colour(space) : QColor();
    case SpaceOrderRole:
        return QVariant::fromValue(unsigned(m_spaces ? m_spaces->orderKey(space) : 30));
    case Qt::ToolTipRole:
        // Every space has its own scene named "Off": the tip tells whose it is.
        if (scene && scene->type() == Scene::Off)
            return QCoreApplication::translate("SceneModel", "The Off scene of %1")
                .arg(spaceDisplayName(space));
        // An unnamed scene reads its type and its number, which it shares with the scenes of
        // every type: the first timeline after a static scene reads "Timeline 2".
        if (scene && scene->getUserName().isEmpty())
            return QCoreApplication::translate(
                       "SceneModel", "%1: scene number %2. Static scenes, dynamic scenes and "
                                     "timelines are numbered together.")
                .arg(sceneDisplayName(row->id))
                .arg(scene->userObjectId().number());
        return ArchiveObjectModel::data(index, role);
    case IsOffSceneRole:
        return scene && scene->type() == Scene::Off;
    case UserNumberRole:
        return scene ? QVariant::fromValue(unsigned(scene->userObjectId().number())) : QVariant();
    case SceneStateRole:
        return QVariant::fromValue(m_engine.sceneStateMonitor().state(row->id));
    case UnderMouseRole:
        return m_hover && m_hover->sceneId() == int(row->id);
    case ArrayIdRole:
        return sceneArray;
    default:
        return ArchiveObjectModel::data(index, role);
    }
}

bool SceneModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const Row* row = index.isValid() && index.model() == this ? rowAt(index.row()) : nullptr;
    if (!row || role != Qt::EditRole)
        return false;
    return TovikItemModels::pushRename<Scene>(
        m_engine, row->id, value, QCoreApplication::translate("SceneModel", "Set scene name"));
}
