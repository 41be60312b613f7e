#include "browser/scene_list_view.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/item_under_mouse.h"

#include "zelkor_core/app/archive_object_model.h"

void SceneListView::itemHovered(const QModelIndex& index)
{
    if (ItemUnderMouse* hover = engineItemUnderMouse(engine()))
        hover->setScene(index.data(ArchiveObjectModel::ObjectIdRole).toInt());
}
