#include "widgets/tovik_tab_widget.h"

#include "widgets/propped_up_tool_bar.h"
#include "zelkor_core/painting_helpers.h"

#include <QActionEvent>
#include <QBoxLayout>
#include <QPainter>
#include <QStackedWidget>
#include <QTabBar>

TovikTabWidget::TovikTabWidget(QWidget* parent)
    : QWidget(parent), m_tabBar(new QTabBar(this)), m_toolBar(new ProppedUpToolBar(this)),
      m_pages(new QStackedWidget(this))
{
    m_tabBar->setDrawBase(false);
    m_tabBar->setExpanding(false);
    const int side = int(scaledPixels(4.0));
    m_pages->setContentsMargins(side, int(scaledPixels(4.0)) + int(scaledPixels(2.0)), side, side);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_tabBar, 0);
    row->addWidget(m_toolBar, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(row);
    column->addWidget(m_pages, 1);

    connect(m_tabBar, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    connect(m_pages, &QStackedWidget::currentChanged, this, [this] { emit currentChanged(); });
    // A page leaves the pages by removeTab, or when it is deleted or given another parent
    // elsewhere; its tab goes with it, so tabs and pages keep corresponding.
    connect(m_pages, &QStackedWidget::widgetRemoved, m_tabBar, [this](int index) {
        if (m_tabBar->count() > m_pages->count())
            m_tabBar->removeTab(index);
    });
}

int TovikTabWidget::addTab(QWidget* page, const QString& text)
{
    if (!page)
        return -1;
    const int index = m_tabBar->addTab(text);
    m_pages->insertWidget(index, page);
    return index;
}

int TovikTabWidget::insertTab(int index, QWidget* page, const QString& text)
{
    if (!page)
        return -1;
    const int real = m_tabBar->insertTab(index, text);
    m_pages->insertWidget(real, page);
    return real;
}

int TovikTabWidget::indexOf(QWidget* page) const
{
    return m_pages->indexOf(page);
}

void TovikTabWidget::removeTab(int index)
{
    // Removing the page removes its tab as well (see the constructor).
    if (QWidget* page = m_pages->widget(index))
        m_pages->removeWidget(page);
    else
        m_tabBar->removeTab(index);
}

QWidget* TovikTabWidget::currentWidget() const
{
    return m_pages->currentWidget();
}

void TovikTabWidget::setCurrentWidget(QWidget* page)
{
    const int index = m_pages->indexOf(page);
    if (index >= 0)
        m_tabBar->setCurrentIndex(index);
}

QWidget* TovikTabWidget::widget(int index) const
{
    return m_pages->widget(index);
}

void TovikTabWidget::setTabText(int index, const QString& text)
{
    m_tabBar->setTabText(index, text);
}

void TovikTabWidget::setTabToolTip(int index, const QString& text)
{
    m_tabBar->setTabToolTip(index, text);
}

QAction* TovikTabWidget::addToolBarWidget(QWidget* widget)
{
    return m_toolBar->addWidget(widget);
}

QAction* TovikTabWidget::addToolBarSeparator()
{
    return m_toolBar->addSeparator();
}

void TovikTabWidget::addToolBarStretch()
{
    auto* stretch = new QWidget(m_toolBar);
    stretch->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolBar->addWidget(stretch);
}

void TovikTabWidget::clearToolBar()
{
    m_toolBar->clear();
}

bool TovikTabWidget::event(QEvent* event)
{
    if (event->type() == QEvent::ActionAdded)
        m_toolBar->addAction(static_cast<QActionEvent*>(event)->action());
    else if (event->type() == QEvent::ActionRemoved)
        m_toolBar->removeAction(static_cast<QActionEvent*>(event)->action());
    return QWidget::event(event);
}

void TovikTabWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const double w = scaledPixels(2.0);
    painter.setPen(QPen(palette().color(QPalette::AlternateBase), w, Qt::SolidLine, Qt::SquareCap,
                        Qt::BevelJoin));
    const QRect pages = m_pages->geometry();
    const double y = pages.top() + w / 2;
    painter.drawLine(QPointF(pages.left(), y), QPointF(pages.right(), y));
}
