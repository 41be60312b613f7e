#include "widgets/scene_library_view.h"

#include "widgets/scene_library_proxy_model.h"
#include "widgets/scene_painter_access.h"

namespace {

std::uint8_t sceneTypeOf(const QModelIndex& index)
{
    return std::uint8_t(index.data(SceneLibraryProxyModel::sceneTypeRole).toInt());
}

} // namespace

SceneLibraryView::SceneLibraryView(TovikAppEngine& engine, QWidget* parent)
    : PainterLibraryView(parent), m_painter(ScenePainterAccess::of(engine))
{
    if (m_painter)
        connect(m_painter->painterObject(), SIGNAL(sceneTypeChanged(int)), viewport(),
                SLOT(update()));
}

void SceneLibraryView::indexClicked(const QModelIndex& index)
{
    if (!index.isValid() || !m_painter)
        return;
    const std::uint8_t type = sceneTypeOf(index);
    m_painter->setSceneType(m_painter->sceneType() == type ? ScenePainterAccess::noSceneType
                                                           : type);
}

void SceneLibraryView::startIndexDrag(const QModelIndex& index)
{
    if (!index.isValid() || !m_painter)
        return;
    m_painter->startDrag(sceneTypeOf(index), this);
}
