#include "widgets/scene_library_delegate.h"

#include "widgets/scene_library_proxy_model.h"
#include "widgets/scene_painter_access.h"

SceneLibraryDelegate::SceneLibraryDelegate(ScenePainterAccess* painter, QObject* parent)
    : TovikItemDelegate(parent), m_painter(painter)
{
    itemTemplate.size = CardStyle::Compact;
}

void SceneLibraryDelegate::initStyleOption(QStyleOptionViewItem* option,
                                           const QModelIndex& index) const
{
    TovikItemDelegate::initStyleOption(option, index);
    keepKeyboardFocusOnly(option);
    if (m_painter &&
        index.data(SceneLibraryProxyModel::sceneTypeRole).toInt() == int(m_painter->sceneType()))
        option->state |= QStyle::State_Selected;
}
