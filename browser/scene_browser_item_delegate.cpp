#include "browser/scene_browser_item_delegate.h"

#include "models/scene_model.h"

#include "widgets/engine_context_menu_host.h"
#include "widgets/theme_icons.h"
#include "widgets/tovik_style.h"
#include "widgets/util/scene_state_brush.h"

#include "appengine/project_simulation_state.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_machine.h"

#include "zelkor_core/app/archive_object_model.h"

#include <QMouseEvent>

namespace {
constexpr quint32 playActionId = 0;
} // namespace

SceneBrowserItemDelegate::SceneBrowserItemDelegate(TovikAppEngine& engine, QObject* parent)
    : SpaceChildItemDelegate(parent), m_engine(engine)
{
    if (ProjectSimulationState* simulation = engine.stateMachine().projectSimulationActive()) {
        QObject::connect(simulation, &QState::entered, this, [this] { m_simulating = true; });
        QObject::connect(simulation, &QState::exited, this, [this] { m_simulating = false; });
    }
    reloadIcons();
}

void SceneBrowserItemDelegate::reloadIcons()
{
    m_playIcon = createThemeIcon(u"media_play", {{QIcon::Normal, QIcon::Off}});
}

void SceneBrowserItemDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    SpaceChildItemDelegate::initItem(item, index);
    const QVariant state = index.data(SceneModel::SceneStateRole);
    if (state.canConvert<PlaybackAPI::SceneState>()) {
        const QBrush brush = sceneStateBrush(state.value<PlaybackAPI::SceneState>(), item.style,
                                             item.devicePixelRatio);
        if (brush.style() != Qt::NoBrush) {
            item.rightTagBrush = brush;
            item.options |= CardStyle::ShowRightColourTag;
        }
    }
    if (m_simulating)
        item.actions.push_back({playActionId, m_playIcon, QStyle::State_Enabled});
}

bool SceneBrowserItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                           const QStyleOptionViewItem& option,
                                           const QModelIndex& index)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return handleMouseEvent(static_cast<QMouseEvent*>(event), createItem(option, index), index);
    default:
        return SpaceChildItemDelegate::editorEvent(event, model, option, index);
    }
}

bool SceneBrowserItemDelegate::actionPressed(quint32, const QModelIndex&)
{
    return true;
}

bool SceneBrowserItemDelegate::actionClicked(quint32, const QModelIndex& index)
{
    bool ok = false;
    const int sceneId = index.data(ArchiveObjectModel::ObjectIdRole).toInt(&ok);
    if (ok)
        EngineContextMenuHost(m_engine).startScene(sceneId);
    return true;
}
