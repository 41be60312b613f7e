#include "appengine/simulation/simulator_actions.h"

#include "appengine/style_hooks.h"
#include "appengine/theme_icon_hook.h"

#include <QAction>
#include <QCoreApplication>
#include <QToolBar>

namespace {

bool isKind(int kind)
{
    return kind >= 0 && kind < SimulatorActions::KindCount;
}

} // namespace

SimulatorActions::SimulatorActions()
{
    for (auto& action : m_actions) {
        action = std::make_unique<QAction>();
        action->setEnabled(false);
    }
    const QKeySequence toggle(Qt::SHIFT + Qt::Key_Space);
    m_actions[Play]->setShortcut(toggle);
    m_actions[Pause]->setShortcut(toggle);
    m_actions[Pause]->setVisible(false);
}

SimulatorActions::~SimulatorActions() = default;

QAction* SimulatorActions::action(int kind) const
{
    return isKind(kind) ? m_actions[kind].get() : nullptr;
}

void SimulatorActions::setVisible(int kind, bool visible)
{
    if (!isKind(kind))
        return;
    m_actions[kind]->setVisible(visible);
    if (visible && kind == Play)
        m_actions[Pause]->setVisible(false);
    else if (visible && kind == Pause)
        m_actions[Play]->setVisible(false);
}

void SimulatorActions::setEnabled(int kind, bool enabled)
{
    if (isKind(kind))
        m_actions[kind]->setEnabled(enabled);
}

void SimulatorActions::disableAll()
{
    for (auto& action : m_actions)
        action->setEnabled(false);
}

void SimulatorActions::disconnectAll(const QObject* receiver)
{
    for (auto& action : m_actions)
        QObject::disconnect(action.get(), nullptr, receiver, nullptr);
}

void SimulatorActions::addTo(int kind, QWidget* widget)
{
    if (isKind(kind) && widget)
        widget->addAction(m_actions[kind].get());
}

QWidget* SimulatorActions::toolBarWidget(int kind, QToolBar* toolBar) const
{
    if (!isKind(kind) || !toolBar)
        return nullptr;
    return toolBar->widgetForAction(m_actions[kind].get());
}

void SimulatorActions::retranslate()
{
    const auto text = [](const char* source) {
        return QCoreApplication::translate("SimulatorActions", source);
    };
    StyleHooks::setActionText(m_actions[Play].get(), text("Play"), text("Start simulation"));
    StyleHooks::setActionText(m_actions[Pause].get(), text("Pause"), text("Pause simulation"));
    StyleHooks::setActionText(m_actions[Backward].get(), text("Backward"),
                              text("Jump back 10 seconds"));
    StyleHooks::setActionText(m_actions[Forward].get(), text("Forward"),
                              text("Jump forward 10 seconds"));
    StyleHooks::setActionText(m_actions[Stop].get(), text("Stop"), text("Stop simulation"));
}

void SimulatorActions::updateIcons()
{
    const ThemeIconHook::Variants normal = {{QIcon::Normal, QIcon::Off}};
    const ThemeIconHook::Variants withDisabled = {{QIcon::Normal, QIcon::Off},
                                                  {QIcon::Disabled, QIcon::Off}};
    m_actions[Play]->setIcon(ThemeIconHook::icon(QStringLiteral("media_play"), normal));
    m_actions[Pause]->setIcon(ThemeIconHook::icon(QStringLiteral("media_pause"), normal));
    m_actions[Backward]->setIcon(
        ThemeIconHook::icon(QStringLiteral("media_fast_backward"), withDisabled));
    m_actions[Forward]->setIcon(
        ThemeIconHook::icon(QStringLiteral("media_fast_forward"), withDisabled));
    m_actions[Stop]->setIcon(ThemeIconHook::icon(QStringLiteral("media_stop"), withDisabled));
}
