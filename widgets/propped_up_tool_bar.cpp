#include "widgets/propped_up_tool_bar.h"

#include <QLayout>
#include <QStyle>
#include <QStyleOptionToolBar>

QSize ProppedUpToolBar::minimumSizeHint() const
{
    QStyleOptionToolBar option;
    initStyleOption(&option);
    option.rect.setSize(iconSize());
    QSize size = style()->sizeFromContents(QStyle::CT_ToolButton, &option, iconSize(), this);
    if (const QLayout* toolBarLayout = layout()) {
        const QMargins margins = toolBarLayout->contentsMargins();
        size += QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    }
    return size;
}
