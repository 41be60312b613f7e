#include "appengine/walkthrough/raise_control_tab.h"

#include <QEvent>
#include <QMouseEvent>
#include <QTabBar>

RaiseControlTab::RaiseControlTab(TovikAppEngine& engine, QObject* parent) : WalkthroughStep(parent)
{
    QWidget* window = mainWindow(engine);
    m_controlPage = findNamed(window, QStringLiteral("controlContextWidget"));
    QWidget* tabs = findNamed(window, QStringLiteral("selectionContextTabWidget"));
    if (!tabs || !tabs->inherits("TovikTabWidget"))
        return;
    m_tabBar = tabs->findChild<QTabBar*>();
    if (!m_tabBar || !m_controlPage)
        return;
    // The tab widget lives above the engine: its page index is asked through its meta-object.
    int index = -1;
    QMetaObject::invokeMethod(tabs, "indexOf", Qt::DirectConnection, Q_RETURN_ARG(int, index),
                              Q_ARG(QWidget*, m_controlPage.data()));
    if (index >= 0)
        m_tabRect = m_tabBar->tabRect(index);
}

RaiseControlTab::~RaiseControlTab() = default;

QWidget* RaiseControlTab::targetWidget() const
{
    return m_tabBar.data();
}

QRect RaiseControlTab::targetRect() const
{
    return m_tabRect;
}

QString RaiseControlTab::title() const
{
    return tr("Click Control.");
}

WalkthroughAlignment RaiseControlTab::toolTipAlignment() const
{
    return WalkthroughAlign::pack(WalkthroughAlign::Centre, WalkthroughAlign::End);
}

WalkthroughAlignment RaiseControlTab::targetAnchor() const
{
    return WalkthroughAlign::pack(WalkthroughAlign::Centre, WalkthroughAlign::Start);
}

bool RaiseControlTab::handleEvent(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::Show && m_controlPage && receiver == m_controlPage.data())
        emit completed();
    // With the control page current already, a click on its tab shows nothing new: the click
    // itself is what the step asks for.
    if (event->type() == QEvent::MouseButtonRelease && m_tabBar && receiver == m_tabBar.data() &&
        m_controlPage && m_controlPage->isVisible()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && m_tabRect.contains(mouse->pos()))
            emit completed();
    }
    return false;
}
