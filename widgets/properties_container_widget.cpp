#include "widgets/properties_container_widget.h"

#include "zelkor_widgets/semi_scroll_area.h"

#include <QAction>
#include <QLayout>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

PropertiesContainerWidget::PropertiesContainerWidget(QWidget* view,
                                                     const std::vector<QAction*>& leading,
                                                     const std::vector<QAction*>& trailing,
                                                     std::unique_ptr<QWidget> header, Body body,
                                                     QWidget* parent)
    : QWidget(parent), m_propertiesWidget(view), m_toolBar(new QToolBar(this))
{
    m_toolBar->setFocusPolicy(Qt::ClickFocus);
    fillToolBar(leading, trailing);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    if (header) {
        const QStyle* style = this->style();
        header->setContentsMargins(
            style->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, this), 0,
            style->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, this), 0);
        m_headerWidget = header.release();
        layout->addWidget(m_headerWidget);
    }
    layout->addWidget(body == Body::Scrolling ? makeScrollingBody(view) : view, 1);
}

PropertiesContainerWidget::PropertiesContainerWidget(PropertiesPage page, Body body,
                                                     QWidget* parent)
    : PropertiesContainerWidget(page.view, page.leadingActions, page.trailingActions,
                                std::move(page.header), body, parent)
{
}

void PropertiesContainerWidget::fillToolBar(const std::vector<QAction*>& leading,
                                            const std::vector<QAction*>& trailing)
{
    for (QAction* action : leading) {
        m_toolBar->addAction(action);
        // An action that asks for it names itself beside its icon: a bare check mark beside
        // "Cancel" reads as one button.
        if (action->property(textBesideIconProperty).toBool())
            if (auto* button = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(action)))
                button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    if (trailing.empty())
        return;
    // The spacer takes the free width, which pushes the trailing actions to the right end;
    // added from the last to the first, the first one ends at the edge.
    auto* spacer = new QWidget(m_toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolBar->addWidget(spacer);
    for (auto action = trailing.rbegin(); action != trailing.rend(); ++action)
        m_toolBar->addAction(*action);
}

QWidget* PropertiesContainerWidget::makeScrollingBody(QWidget* view)
{
    m_scrollArea = new SemiScrollArea(Qt::Vertical, this);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setFillViewport(true);
    if (QLayout* own = view->layout())
        own->setContentsMargins(0, 0, 0, 0);
    const QStyle* style = this->style();
    m_scrollArea->setViewportMargins(
        style->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, this),
        style->pixelMetric(QStyle::PM_LayoutTopMargin, nullptr, this),
        style->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, this),
        style->pixelMetric(QStyle::PM_LayoutBottomMargin, nullptr, this));
    m_scrollArea->setWidget(view);
    return m_scrollArea;
}

void PropertiesContainerWidget::scrollWithinContentLater()
{
    if (m_scrollArea)
        QTimer::singleShot(0, this, &PropertiesContainerWidget::scrollWithinContent);
}

void PropertiesContainerWidget::scrollWithinContent()
{
    QWidget* view = m_scrollArea->widget();
    if (!view)
        return;
    if (QLayout* own = view->layout())
        own->activate();
    m_scrollArea->relayout();
    // The area keeps a position beyond the end while content shrinks under the user; a page shown
    // for a new selection starts within its content instead, at the same place where it can.
    QScrollBar* bar = m_scrollArea->verticalScrollBar();
    const int end = std::max(0, view->height() - m_scrollArea->viewport()->height());
    if (bar->value() > end)
        bar->setValue(end);
    m_scrollArea->updateWidgetPosition();
}
