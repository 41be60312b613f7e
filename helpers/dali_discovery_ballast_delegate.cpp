#include "helpers/dali_discovery_ballast_delegate.h"

#include "appengine/dali_ballast_model.h"
#include "output/channel_highlight_buffer.h"
#include "output/dali_ballast_highlighter.h"
#include "widgets/theme_icons.h"

#include <QAbstractItemView>
#include <QMouseEvent>

DiscoveredDaliBallastDelegate::DiscoveredDaliBallastDelegate(ChannelHighlightBuffer* buffer,
                                                             DaliBallastHighlighter* highlighter,
                                                             QAbstractItemView* view)
    : TovikItemDelegate(view), m_buffer(buffer), m_highlighter(highlighter)
{
    itemTemplate.options |= CardStyle::ShowDecoration | CardStyle::ShowArrow;
    itemTemplate.size = CardStyle::Compact;
    updateIcons();
}

void DiscoveredDaliBallastDelegate::updateIcons()
{
    m_ballastIcon = createThemeIcon(u"fixtures", {{QIcon::Normal, QIcon::Off}});
    m_clashIcon = createThemeIcon(u"fixture_clash", {{QIcon::Normal, QIcon::Off}});
    m_beaconIcon =
        createThemeIcon(u"beacon", {{QIcon::Normal, QIcon::Off}, {QIcon::Normal, QIcon::On}});
}

void DiscoveredDaliBallastDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    TovikItemDelegate::initItem(item, index);
    const bool clash = index.data(DaliBallastModel::ClashRole).toBool();
    item.icon = clash ? m_clashIcon : m_ballastIcon;
    if (clash || !m_highlighter || !m_highlighter->isActive() || !m_buffer)
        return;
    const uint address = index.data(DaliBallastModel::AddressRole).toUInt();
    QStyle::State state = QStyle::State_Enabled;
    if (m_buffer->isHighlighted(address))
        state |= QStyle::State_On;
    item.actions.push_back(CardAction{beaconAction, m_beaconIcon, state});
}

bool DiscoveredDaliBallastDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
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
    return TovikItemDelegate::editorEvent(event, model, option, index);
}

bool DiscoveredDaliBallastDelegate::actionPressed(quint32, const QModelIndex& index)
{
    if (m_buffer)
        m_buffer->toggleHighlighted(index.data(DaliBallastModel::AddressRole).toUInt());
    emit edited(index);
    return true;
}
