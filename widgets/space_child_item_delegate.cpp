#include "widgets/space_child_item_delegate.h"

#include "widgets/colour_list_metatype.h"
#include "widgets/tovik_style.h"

#include "zelkor_core/painting_helpers.h"

#include <QApplication>
#include <QPainter>

#include <vector>

SpaceChildItemDelegate::SpaceChildItemDelegate(QObject* parent) : AbstractTovikItemDelegate(parent)
{
    itemTemplate.size = CardStyle::Compact;
    itemTemplate.options |= CardStyle::ShowLeftColourTag;
}

void SpaceChildItemDelegate::setDepthRole(int role)
{
    m_depthRole = {role, true};
}

void SpaceChildItemDelegate::setColourBarsRole(int role)
{
    m_colourBarsRole = {role, true};
}

void SpaceChildItemDelegate::setStripeColourRole(int role)
{
    m_stripeColourRole = {role, true};
}

void SpaceChildItemDelegate::setHighlightRole(int role)
{
    m_highlightRole = {role, true};
}

void SpaceChildItemDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    item.palette.setBrush(QPalette::All, QPalette::AlternateBase,
                          QApplication::palette().brush(QPalette::AlternateBase));
    if (m_depthRole.enabled) {
        const QVariant depth = index.data(m_depthRole.role);
        bool ok = false;
        const int value = depth.toInt(&ok);
        if (ok && value > 1) {
            const double indent = scaledPixels(10) * (value - 1);
            item.rect.setLeft(item.rect.left() + indent);
        }
    }
    if (m_stripeColourRole.enabled) {
        const QColor colour = index.data(m_stripeColourRole.role).value<QColor>();
        if (colour.isValid())
            item.leftTagBrush = QBrush(colour);
    }
    if (m_highlightRole.enabled && index.data(m_highlightRole.role).toBool())
        item.outlineColour =
            TovikStyle::colourOf(item.style, QPalette::Active, TovikStyle::Positive);
}

void SpaceChildItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    AbstractTovikItemDelegate::paint(painter, option, index);
    if (!m_depthRole.enabled || !m_colourBarsRole.enabled)
        return;
    const QVariant bars = index.data(m_colourBarsRole.role);
    if (!bars.canConvert<std::vector<QColor>>())
        return;
    const std::vector<QColor> colours = bars.value<std::vector<QColor>>();
    const QRect rect = option.rect;
    int left = rect.left() + scaledPixels(4);
    for (const QColor& colour : colours) {
        painter->fillRect(QRect(left, rect.top(), scaledPixels(4), rect.height()), colour);
        left += scaledPixels(10);
    }
}
