#include "zelkor_widgets/shrink_wrapped_stacked_widget.h"

#include "zelkor_widgets/layout_helpers.h"

#include <QEvent>

ShrinkWrappedStackedWidget::ShrinkWrappedStackedWidget(QWidget* parent) : QStackedWidget(parent)
{
    connect(this, &QStackedWidget::currentChanged, this, [this] { updateGeometry(); });
}

void ShrinkWrappedStackedWidget::setFullSizeOrientations(Qt::Orientations orientations)
{
    if (orientations == m_fullSizeOrientations)
        return;
    m_fullSizeOrientations = orientations;
    updateGeometry();
}

bool ShrinkWrappedStackedWidget::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QStackedWidget::event(event);
}

QSize ShrinkWrappedStackedWidget::sizeHint() const
{
    const QWidget* page = currentWidget();
    QSize hint = page ? page->sizeHint() : QSize(0, 0);
    if (m_fullSizeOrientations) {
        const QSize full = QStackedWidget::sizeHint();
        if (m_fullSizeOrientations & Qt::Horizontal)
            hint.setWidth(full.width());
        if (m_fullSizeOrientations & Qt::Vertical)
            hint.setHeight(full.height());
    }
    return hint;
}

QSize ShrinkWrappedStackedWidget::minimumSizeHint() const
{
    const QWidget* page = currentWidget();
    QSize hint = page ? effectiveMinimumSize(page) : QSize(0, 0);
    if (m_fullSizeOrientations) {
        const QSize full = QWidget::minimumSizeHint();
        if (m_fullSizeOrientations & Qt::Horizontal)
            hint.setWidth(full.width());
        if (m_fullSizeOrientations & Qt::Vertical)
            hint.setHeight(full.height());
    }
    return hint;
}
