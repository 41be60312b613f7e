// How the properties panel gets the pages of editors that live in libraries above it (the array
// creation tool's settings): the application installs one factory per editor state's name at
// start-up, and the panel wraps the view that the factory builds in a page when it is built.
// Without a factory the page stays blank.
#pragma once

#include "zelkor_widgets/properties_view.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QWidget;
class TovikAppEngine;

// A properties view with what its page needs of it, read when the view was built.
struct PropertiesPage
{
    template <class W> static PropertiesPage of(PropertiesView<W>* view)
    {
        PropertiesPage page;
        page.view = view;
        if (view) {
            page.leadingActions = view->leadingActions();
            page.trailingActions = view->trailingActions();
            page.header = view->createHeaderWidget();
        }
        return page;
    }

    // Owned by whoever builds its page.
    QWidget* view = nullptr;
    std::vector<QAction*> leadingActions;
    std::vector<QAction*> trailingActions;
    std::unique_ptr<QWidget> header;
};

using PropertiesPageFactory =
    std::function<PropertiesPage(TovikAppEngine& engine, QWidget* parent)>;

// Replaces the state's factory; an empty one uninstalls it.
void installPropertiesPageFactory(const QString& stateName, PropertiesPageFactory factory);
// The view the state's factory builds; an empty page without a factory.
PropertiesPage createPropertiesPage(const QString& stateName, TovikAppEngine& engine,
                                    QWidget* parent);
