// Base of the user-interface mode states. Entering one pushes it on the machine's state stack
// and enables its tool-bar actions; leaving it removes it and disables them. The painters and
// editors that run a mode attach through the entry and exit hooks (or the state's signals), so
// the states exist and switch without them.
#pragma once

#include "zelkor_core/zelkor_state.h"

#include <QAction>
#include <QPointer>

#include <functional>
#include <vector>

class QToolBar;
class TovikStateStack;
class TovikStateText;

class TovikState : public ZelkorState
{
public:
    using Hook = std::function<void(TovikState& state)>;

    TovikState(TovikStateStack* stack, const QString& name, QState* parent);
    ~TovikState() override;

    // The title and tip of the mode; never null.
    virtual TovikStateText* stateText() = 0;
    // Sets the mode's user texts and action texts.
    virtual void retranslate();

    // Run after the state's own entry or exit work; an empty hook removes it.
    void setEntryHook(Hook hook);
    void setExitHook(Hook hook);

    // The text object of the component that runs the mode, for the states that show its texts
    // rather than their own; until one is given, and after it is destroyed, they show an empty
    // text.
    void setToolStateText(TovikStateText* text);

    // In tool-bar order.
    const std::vector<QAction*>& actions() const { return m_actions; }
    void addAction(QAction* action);
    void setActionsEnabled(bool enabled);
    // Adds the actions in order; each action's tool-bar widget takes the action's object name
    // (style sheets address the finish button as "finishAction").
    void addActionsToToolBar(QToolBar* toolBar) const;

    TovikStateStack* stateStack() const { return m_stack; }

protected:
    void onEntry(QEvent* event) override;
    void onExit(QEvent* event) override;
    virtual void onStateEntered();
    virtual void onStateExited();

    // The text object given with setToolStateText, or an empty one of the state's own.
    TovikStateText* toolStateText();

private:
    TovikStateStack* m_stack;
    std::vector<QAction*> m_actions;
    Hook m_entryHook;
    Hook m_exitHook;
    QPointer<TovikStateText> m_toolText;
    TovikStateText* m_emptyText = nullptr;
};
