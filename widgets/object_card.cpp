#include "widgets/object_card.h"

#include "programming/presets/name_lookup.h"
#include "programming/presets/ordered_subset_of_object_ids.h"
#include "widgets/theme_icons.h"
#include "widgets/tovik_style.h"
#include "zelkor_widgets/drag_box_layout_change_event.h"

#include <QStyleOptionFrame>

ObjectCard::ObjectCard(OrderedSubsetOfObjectIds* subset, NameLookup* nameLookup, QWidget* parent)
    : CardStyledWidget<QFrame>(parent), m_subset(subset), m_nameLookup(nameLookup)
{
    cardStyle().size = CardStyle::Compact;
    updateGeometry();
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    loadIcons();
}

void ObjectCard::loadIcons()
{
    const ThemeIconVariant plain{QIcon::Normal, QIcon::Off};
    m_dragHandleIcon = createThemeIcon(u"drag_handle", {plain});
    m_addIcon = createThemeIcon(u"add", {plain});
    m_deleteIcon = createThemeIcon(u"delete", {plain});
}

void ObjectCard::initCardStyle(CardStyle& card) const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    card.rect = QRectF(option.rect);
    card.style = qobject_cast<TovikStyle*>(style());
    card.palette = option.palette;
    card.state = option.state;
    card.title = m_nameLookup ? m_nameLookup->name(objectId) : QString();
    const bool member = m_subset && m_subset->isInSubset(objectId);
    if (card.state & QStyle::State_MouseOver)
        card.actions = {CardAction{0, member ? m_deleteIcon : m_addIcon, QStyle::State_Enabled}};
    if (member) {
        card.options |= CardStyle::ShowDecoration;
        card.icon = m_dragHandleIcon;
        const int side = style()->pixelMetric(QStyle::PM_ListViewIconSize, nullptr, this);
        card.iconSize = QSize(side, side);
        card.opacity = m_dragging ? 0.5 : 1.0;
    } else {
        // A candidate has no hover look, only its add button.
        card.backgroundColour = option.palette.color(QPalette::Current, QPalette::Window);
        card.state &= ~QStyle::State_MouseOver;
    }
}

bool ObjectCard::actionPressed(quint32)
{
    if (m_subset)
        m_subset->setInSubset(objectId, !m_subset->isInSubset(objectId));
    return true;
}

void ObjectCard::mousePressEvent(QMouseEvent* event)
{
    CardStyle card = cardStyle();
    initCardStyle(card);
    handleMouseEvent(event, card);
}

bool ObjectCard::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange) {
        loadIcons();
    } else if (event->type() == DragBoxLayoutChangeEvent::eventType()) {
        m_dragging = static_cast<DragBoxLayoutChangeEvent*>(event)->change() ==
                     DragBoxLayoutChangeEvent::PickedUp;
        update();
    }
    return CardStyledWidget<QFrame>::event(event);
}
