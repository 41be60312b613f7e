#include "scheduling/views/page_view.h"

#include "scheduling/views/page.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace Scheduling::Calendar {

PageView::PageView(Page* page, QWidget* parent) : QWidget(parent), m_page(page)
{
    connectPage();
}

void PageView::connectPage()
{
    if (!m_page)
        return;
    connect(m_page, &Page::update, this, [this](const QRect& region) {
        if (region.isNull())
            update();
        else
            update(region);
    });
    connect(m_page, &Page::minimumSizeChanged, this,
            [this](const QSize& size) { setMinimumSize(size); });
}

void PageView::setPage(Page* page)
{
    if (page == m_page)
        return;
    if (m_page) {
        disconnect(m_page, nullptr, this, nullptr);
        m_page->clearHover();
    }
    m_page = page;
    connectPage();
    update();
}

void PageView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_page)
        m_page->setSize(size());
}

void PageView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_page)
        m_page->setSize(size());
}

void PageView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_page)
        m_page->mouseMoved(event->localPos());
}

void PageView::mousePressEvent(QMouseEvent* event)
{
    if (m_page)
        m_page->mousePressed(event->localPos());
}

void PageView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (m_page)
        m_page->clearHover();
}

void PageView::paintEvent(QPaintEvent* event)
{
    if (!m_page)
        return;
    QPainter painter(this);
    m_page->paint(&painter, event->rect());
}

} // namespace Scheduling::Calendar
