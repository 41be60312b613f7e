#include "widgets/scene/preset/preset_template_library_list_view.h"

#include <QScrollBar>

#include <algorithm>

PresetTemplateLibraryWidget::Popup::ListView::ListView(QWidget* parent)
    : ShrinkWrappedListView(parent)
{
}

PresetTemplateLibraryWidget::Popup::ListView::~ListView() = default;

void PresetTemplateLibraryWidget::Popup::ListView::scrollTo(const QModelIndex& index,
                                                            ScrollHint hint)
{
    if (hint != EnsureVisible || index.parent() != rootIndex() || index.column() != modelColumn()) {
        ShrinkWrappedListView::scrollTo(index, hint);
        return;
    }
    const QRect rect = visualRect(index).adjusted(0, -ensureVisibleMargin, 0, ensureVisibleMargin);
    const QRect area = viewport()->rect();
    if (area.contains(rect)) {
        viewport()->update(rect);
        return;
    }
    QScrollBar* bar = verticalScrollBar();
    if (rect.top() < area.top())
        bar->setValue(bar->value() + rect.top() - spacing());
    else if (rect.bottom() > area.bottom())
        bar->setValue(bar->value() +
                      std::min(rect.top() - spacing(),
                               area.top() + rect.bottom() + spacing() - area.bottom()));
}
