// The base of the property widgets: two lists of actions that the properties panel turns into the
// page's tool bar (the leading ones at the left in insertion order, the trailing ones at the right
// end) and an optional header shown between the tool bar and the scrolled content. The view only
// lists the actions; the model or editor that made them owns them. The container reads the lists
// once, when it is built.
#pragma once

#include <QAction>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

// The action property that asks the panel's tool bar to name the action beside its icon (a bare
// icon beside a neighbour's text reads as part of that neighbour).
constexpr const char* textBesideIconProperty = "textBesideIcon";

inline void showTextBesideIcon(QAction* action)
{
    action->setProperty(textBesideIconProperty, true);
}

template <class W> class PropertiesView : public W
{
public:
    template <class... Args>
    explicit PropertiesView(Args&&... args) : W(std::forward<Args>(args)...)
    {
    }

    // The widget's own action list stays reachable beside the two-list form.
    using W::addAction;

    // Lists the action at the right end when trailing, else at the left, and adds it to the
    // widget, so that its shortcut works while the panel has focus.
    void addAction(QAction* action, bool trailing)
    {
        (trailing ? m_trailingActions : m_leadingActions).push_back(action);
        W::addAction(action);
    }

    const std::vector<QAction*>& leadingActions() const { return m_leadingActions; }
    const std::vector<QAction*>& trailingActions() const { return m_trailingActions; }

    // A widget shown between the tool bar and the content; none by default.
    virtual std::unique_ptr<QWidget> createHeaderWidget() { return nullptr; }

private:
    std::vector<QAction*> m_leadingActions;
    std::vector<QAction*> m_trailingActions;
};
