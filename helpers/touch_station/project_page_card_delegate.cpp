#include "helpers/touch_station/project_page_card_delegate.h"

#include "model/interface/page_meta_types.h"

#include "widgets/theme_icons.h"

namespace {

// Role 257 of a project page row.
constexpr int projectPageTypeRole = Qt::UserRole + 1;

} // namespace

ProjectPageCardDelegate::ProjectPageCardDelegate(QObject* parent) : CheckedItemDelegate(parent)
{
    Touch::registerPageMetaTypes();
    updateIcons();
}

void ProjectPageCardDelegate::updateIcons()
{
    CheckedItemDelegate::updateIcons();
    m_settingsIcon = createThemeIcon(u"settings", {{QIcon::Normal, QIcon::Off}});
}

void ProjectPageCardDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    CheckedItemDelegate::initItem(item, index);
    if (!index.data(Qt::CheckStateRole).toBool())
        return;
    const auto type = Touch::pageTemplateTypeFromVariant(index.data(projectPageTypeRole));
    if (type == Touch::PageTemplateType::Tags || type == Touch::PageTemplateType::Welcome)
        item.actions = {CardAction{0, m_settingsIcon, QStyle::State_Enabled}};
}

bool ProjectPageCardDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                          const QStyleOptionViewItem& option,
                                          const QModelIndex& index)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        if (handleMouseEvent(static_cast<QMouseEvent*>(event), createItem(option, index), index))
            return true;
        break;
    default:
        break;
    }
    CheckedItemDelegate::editorEvent(event, model, option, index);
    return false;
}

bool ProjectPageCardDelegate::actionPressed(quint32 id, const QModelIndex& index)
{
    onSettingsPressed(id, index);
    return true;
}

bool ProjectPageCardDelegate::onSettingsPressed(quint32, const QModelIndex& index)
{
    emit settingsClicked(Touch::pageTemplateTypeFromVariant(index.data(projectPageTypeRole)));
    return true;
}
