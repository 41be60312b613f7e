#include "browser/fixture_list_view.h"

#include "widgets/fixture_painter_access.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/item_under_mouse.h"

#include "zelkor_core/app/archive_object_model.h"

FixtureListView::FixtureListView(TovikAppEngine& engine, QWidget* parent)
    : BrowserItemView<QListView>(engine, parent)
{
    setDragEnabled(true);
}

void FixtureListView::itemHovered(const QModelIndex& index)
{
    if (ItemUnderMouse* hover = engineItemUnderMouse(engine()))
        hover->setFixture(index.data(ArchiveObjectModel::ObjectIdRole).toInt());
}

void FixtureListView::startDrag(Qt::DropActions)
{
    FixturePainterAccess* painter = FixturePainterAccess::of(engine());
    const QModelIndexList selected = selectedIndexes();
    if (!painter || selected.isEmpty())
        return;
    if (selected.size() == 1) {
        bool ok = false;
        const uint id = selected.first().data(ArchiveObjectModel::ObjectIdRole).toUInt(&ok);
        if (ok)
            painter->startDragFromPatch(Archive::ObjectId(id), this);
        return;
    }
    painter->startDragFromBrowser(this);
}
