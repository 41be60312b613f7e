#include "helpers/scene_tagging/tagging_delegate.h"

#include "models/tags/tagging/tagging_proxy_model.h"

#include "widgets/tovik_style.h"

#include <QApplication>
#include <QModelIndex>

namespace {

constexpr int partialFillAlpha = 100;

} // namespace

TaggingDelegate::TaggingDelegate(QObject* parent) : TaggingItemDelegate(parent) {}

void TaggingDelegate::setTextRole(int role)
{
    m_textRole = role;
    m_textRoleEnabled = role >= 0;
}

void TaggingDelegate::setColourRole(int role)
{
    m_colourRole = role;
    m_colourRoleEnabled = role >= 0;
}

int TaggingDelegate::cellKind(const QModelIndex& index) const
{
    bool ok = false;
    const int kind = index.data(TaggingProxyModel::KindRole).toInt(&ok);
    return ok ? kind : 0;
}

void TaggingDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    const Qt::CheckState state =
        index.data(TaggingProxyModel::CheckStateRole).value<Qt::CheckState>();
    item.checkState = state;
    if (index.data(TaggingProxyModel::HighlightRole).toBool())
        item.outlineColour =
            TovikStyle::colourOf(QApplication::style(), QPalette::Current, TovikStyle::Positive);
    const QColor highlight = item.palette.color(QPalette::Current, QPalette::Highlight);
    if (state == Qt::PartiallyChecked) {
        item.borderColour = highlight;
        QColor fill = highlight;
        fill.setAlpha(partialFillAlpha);
        item.backgroundColour = fill;
    } else if (state == Qt::Checked) {
        item.borderColour = highlight;
        item.backgroundColour = highlight;
        item.titleColour = item.palette.color(QPalette::Current, QPalette::HighlightedText);
    }
    const int kind = cellKind(index);
    if (kind == HeaderCell)
        item.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    else if (kind == TextSizedCell)
        // Hovering shows through the highlight role, so the same tag lights up in every view.
        item.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver);
    if (m_textRoleEnabled) {
        item.size = CardStyle::Normal;
        item.options |= CardStyle::ShowDetailedText;
        item.detail = index.data(m_textRole).toString();
    }
    if (m_colourRoleEnabled) {
        item.options |= CardStyle::ShowLeftColourTag;
        item.leftTagBrush = QBrush(index.data(m_colourRole).value<QColor>());
    }
    item.elideMode = Qt::ElideMiddle;
}
