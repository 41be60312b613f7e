// The page stack of the properties panel: the no-selection page 0, then one container page per
// property widget in the order they were created, and the history of pages to return to when an
// editor that stacked its page on top of another ends.
#pragma once

#include "widgets/properties_container_widget.h"

#include <QStackedWidget>

#include <deque>
#include <map>
#include <memory>
#include <utility>

class NoSelectionLabel;

class PropertiesStackedWidget : public QStackedWidget
{
public:
    explicit PropertiesStackedWidget(QWidget* parent = nullptr);

    // Makes the property widget and its container, which becomes the next page. Returns the
    // widget, which lives as long as its page.
    template <class W, class... Args>
    W* createPropertiesWidget(PropertiesContainerWidget::Body body, Args&&... args)
    {
        auto widget = std::make_unique<W>(std::forward<Args>(args)...);
        auto* container = new PropertiesContainerWidget(widget.get(), body);
        // The container holds the widget now.
        addPropertiesPage(widget.release(), container);
        return static_cast<W*>(container->propertiesWidget());
    }

    // A page for a view built elsewhere; returns the view, which lives as long as its page.
    QWidget* addPropertiesPage(PropertiesPage page, PropertiesContainerWidget::Body body);

    // Forgets the history, then shows the widget's page; an unknown widget leaves the page.
    void showWidget(QWidget* propertiesWidget);
    // Remembers the current page, then shows the widget's page (when it has one).
    void pushWidget(QWidget* propertiesWidget);
    // Back to the page remembered last, or to the no-selection page when none is.
    void popWidget();
    // These two leave the history as it is.
    void setCurrentPropertiesWidget(QWidget* propertiesWidget);
    void showNoSelection();

    NoSelectionLabel* noSelectionPage() const { return m_noSelection; }
    // Null for a widget without a page.
    PropertiesContainerWidget* containerOf(QWidget* propertiesWidget) const;
    // Oldest first.
    const std::deque<QWidget*>& history() const { return m_history; }

private:
    void addPropertiesPage(QWidget* propertiesWidget, PropertiesContainerWidget* container);

    NoSelectionLabel* m_noSelection;
    std::map<QWidget*, PropertiesContainerWidget*> m_containers;
    std::deque<QWidget*> m_history;
};
