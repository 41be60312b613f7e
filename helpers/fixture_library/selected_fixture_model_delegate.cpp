#include "helpers/fixture_library/selected_fixture_model_delegate.h"

#include "widgets/theme_icons.h"

#include "fixture_library/global_fixture_model_key.h"
#include "fixture_library/helper/fixture_model_helper_model.h"

#include <QCoreApplication>
#include <QMouseEvent>

SelectedFixtureModelDelegate::SelectedFixtureModelDelegate(FixtureModelHelperModel* selection,
                                                           QObject* parent)
    : AbstractTovikItemDelegate(parent), m_selection(selection)
{
    itemTemplate.size = CardStyle::Compact;
    updateIcons();
}

void SelectedFixtureModelDelegate::updateIcons()
{
    m_deleteIcon = createThemeIcon(u"delete", {{QIcon::Normal, QIcon::Off}});
}

void SelectedFixtureModelDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    if (index.data(FixtureModelHelperModel::UsedInProjectRole).toBool()) {
        item.detail = QCoreApplication::translate("QStyledItemDelegate", "Used in project");
        item.options |= CardStyle::ShowDetailedText;
        item.orientation = Qt::Horizontal;
        return;
    }
    item.actions.push_back(CardAction{0, m_deleteIcon, QStyle::State_Enabled});
}

bool SelectedFixtureModelDelegate::editorEvent(QEvent* event, QAbstractItemModel*,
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
        return false;
    }
}

bool SelectedFixtureModelDelegate::actionPressed(quint32, const QModelIndex&)
{
    return true;
}

bool SelectedFixtureModelDelegate::actionClicked(quint32, const QModelIndex& index)
{
    const GlobalFixtureModelKey key =
        GlobalFixtureModelKeys::fromVariant(index.data(FixtureModelHelperModel::KeyRole));
    m_selection->setSelected(key, false);
    return true;
}
