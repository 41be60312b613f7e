// SimulatorActions: the five actions that drive every simulation (Play, Pause, Backward,
// Forward, Stop), by kind 0 to 4. Play and Pause share Shift+Space; exactly one of them is
// visible at a time and hidden actions take no shortcuts, so the key toggles between them.
#pragma once

#include <array>
#include <memory>

class QAction;
class QObject;
class QToolBar;
class QWidget;

class SimulatorActions
{
public:
    enum Kind : int { Play = 0, Pause = 1, Backward = 2, Forward = 3, Stop = 4, KindCount = 5 };

    // All disabled, Pause hidden.
    SimulatorActions();
    ~SimulatorActions();
    SimulatorActions(const SimulatorActions&) = delete;
    SimulatorActions& operator=(const SimulatorActions&) = delete;

    // Null for a kind outside 0 to 4; the other operations ignore such kinds.
    QAction* action(int kind) const;
    // Showing Play hides Pause and the reverse.
    void setVisible(int kind, bool visible);
    void setEnabled(int kind, bool enabled);
    void disableAll();
    void disconnectAll(const QObject* receiver);
    void addTo(int kind, QWidget* widget);
    QWidget* toolBarWidget(int kind, QToolBar* toolBar) const;
    void retranslate();
    void updateIcons();

private:
    std::array<std::unique_ptr<QAction>, KindCount> m_actions;
};
