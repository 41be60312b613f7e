// The frame of one page of the properties panel around its property widget: a tool bar with the
// widget's leading actions at the left and its trailing actions at the right end (the first
// trailing action at the edge), the widget's optional header, and the widget itself, either in a
// vertical-only scroll area or placed directly. Built once per property widget, which it never
// gives back.
#pragma once

#include "widgets/properties_page_factory.h"

#include "zelkor_widgets/properties_view.h"

#include <QWidget>

#include <memory>
#include <vector>

class QAction;
class QToolBar;
class SemiScrollArea;

class PropertiesContainerWidget : public QWidget
{
public:
    // How the property widget is held: scrolled vertically, or as the body itself.
    enum class Body { Scrolling, Direct };

    template <class W>
    PropertiesContainerWidget(PropertiesView<W>* view, Body body, QWidget* parent = nullptr)
        : PropertiesContainerWidget(view, view->leadingActions(), view->trailingActions(),
                                    view->createHeaderWidget(), body, parent)
    {
    }

    // A view built elsewhere, with its lists as the page describes them.
    PropertiesContainerWidget(PropertiesPage page, Body body, QWidget* parent = nullptr);

    QWidget* propertiesWidget() const { return m_propertiesWidget; }
    QToolBar* toolBar() const { return m_toolBar; }
    // Null unless the header asked for one.
    QWidget* headerWidget() const { return m_headerWidget; }
    // Null for a directly placed widget.
    SemiScrollArea* scrollArea() const { return m_scrollArea; }

    // Brings a scrolled body back within its content once the widget has laid out what it shows
    // now: a page filled for another selection may be shorter than the position the area kept,
    // which would show an empty body. Runs after the events already posted.
    void scrollWithinContentLater();

private:
    PropertiesContainerWidget(QWidget* view, const std::vector<QAction*>& leading,
                              const std::vector<QAction*>& trailing,
                              std::unique_ptr<QWidget> header, Body body, QWidget* parent);

    void fillToolBar(const std::vector<QAction*>& leading, const std::vector<QAction*>& trailing);
    QWidget* makeScrollingBody(QWidget* view);
    void scrollWithinContent();

    QWidget* m_propertiesWidget;
    QToolBar* m_toolBar;
    QWidget* m_headerWidget = nullptr;
    SemiScrollArea* m_scrollArea = nullptr;
};
