#include "browser/space_list_view.h"

#include "browser/edit_browser_item_proxy_model.h"
#include "browser/space_browser_item_delegate.h"

#include "plan/plan_engine_services.h"
#include "plan/tovik_plan_scene.h"

#include "models/space_and_group_model.h"
#include "models/space_child_sort_model.h"

#include "widgets/engine_context_menu_host.h"
#include "widgets/util/object_context_menus.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/item_under_mouse.h"
#include "appengine/scene_editor_state.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/tovik_state_machine.h"

#include "model/group.h"

#include "archive/const_object_ptr.h"

#include <QMouseEvent>

SpaceListView::SpaceListView(TovikAppEngine& engine, QWidget* parent)
    : BrowserItemView<QListView>(engine, parent)
{
    m_model = new SpaceAndGroupModel(engine, this);
    m_sort = new SpaceChildSortModel(this);
    m_sort->setPrimaryRole(SpaceAndGroupModel::OrderKeyRole);
    m_sort->setSecondaryRole(SpaceAndGroupModel::IsGroupRole);
    m_sort->setTertiaryRole(SpaceAndGroupModel::UserNumberRole);
    m_sort->setDynamicSortFilter(true);
    m_sort->setSourceModel(m_model);
    m_sort->sort(0, Qt::AscendingOrder);
    m_edit = new EditBrowserItemProxyModel(this);
    m_edit->setSourceModel(m_sort);
    setModel(m_edit);
    m_delegate =
        new SpaceBrowserItemDelegate(engineSpaceMetaData(engine), engine.spaceGroupCache(), this);
    setItemDelegate(m_delegate);
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { onDoubleClicked(index); });
}

std::pair<int, uint> SpaceListView::rowObject(const QModelIndex& index) const
{
    const int kind = index.data(SpaceAndGroupModel::ArrayIdRole).toInt();
    bool ok = false;
    const uint id = index.data(SpaceAndGroupModel::ObjectIdRole).toUInt(&ok);
    if (!ok || (kind != 5 && kind != 45))
        return {0, 0};
    return {kind, id};
}

bool SpaceListView::isSceneEditorActive() const
{
    const auto* state = engine().stateMachine().sceneEditor();
    return state && state->active();
}

void SpaceListView::itemHovered(const QModelIndex& index)
{
    ItemUnderMouse* hover = engineItemUnderMouse(engine());
    const auto [kind, id] = rowObject(index);
    if (!hover || kind == 0)
        return;
    if (kind == 5)
        hover->setGroup(int(id));
    else
        hover->setSpace(int(id));
}

void SpaceListView::onDoubleClicked(const QModelIndex& index)
{
    const auto [kind, id] = rowObject(index);
    if (kind == 5 && !isSceneEditorActive()) {
        if (TovikSelectionManager* selection = engineSelectionManager(engine()))
            selection->selectGroupFixtures(id, SelectionManager::ClearAndSelect);
    } else if (kind == 45) {
        if (TovikPlanScene* scene = enginePlanScene(engine()))
            scene->fitInView(Archive::ObjectId(id));
    }
}

void SpaceListView::mousePressEvent(QMouseEvent* event)
{
    const auto [kind, id] = rowObject(indexAt(event->pos()));
    TovikSelectionManager* selection = engineSelectionManager(engine());
    if (kind == 5 && selection && isSceneEditorActive()) {
        int flags = SelectionManager::ClearAndSelect;
        if (event->modifiers() & Qt::ControlModifier) {
            flags = SelectionManager::Select;
            if (const auto group = Archive::ConstObjectPtr<Group>::find(id)) {
                Group::Bits members(selection->selection(2).size());
                group->collectFixtures(members);
                if (members.any() && members.is_subset_of(selection->selection(2)))
                    flags = SelectionManager::Deselect;
            }
        }
        selection->selectGroupFixtures(id, flags);
    }
    BrowserItemView<QListView>::mousePressEvent(event);
}

void SpaceListView::showContextMenu(const QPoint& globalPos, const QModelIndex& index)
{
    const int kind = rowObject(index).first;
    EngineContextMenuHost host(engine());
    if (kind == 5)
        showGroupContextMenu(host, globalPos);
    else if (kind == 45)
        showSpaceContextMenu(host, globalPos);
}
