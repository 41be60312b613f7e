#include "widgets/properties_stacked_widget.h"

#include "widgets/no_selection_label.h"

PropertiesStackedWidget::PropertiesStackedWidget(QWidget* parent)
    : QStackedWidget(parent), m_noSelection(new NoSelectionLabel(this))
{
    addWidget(m_noSelection);
    setCurrentWidget(m_noSelection);
}

void PropertiesStackedWidget::showWidget(QWidget* propertiesWidget)
{
    m_history.clear();
    setCurrentPropertiesWidget(propertiesWidget);
}

void PropertiesStackedWidget::pushWidget(QWidget* propertiesWidget)
{
    m_history.push_back(currentWidget());
    setCurrentPropertiesWidget(propertiesWidget);
}

void PropertiesStackedWidget::popWidget()
{
    if (m_history.empty()) {
        showNoSelection();
        return;
    }
    QWidget* page = m_history.back();
    m_history.pop_back();
    setCurrentWidget(page);
}

void PropertiesStackedWidget::setCurrentPropertiesWidget(QWidget* propertiesWidget)
{
    if (PropertiesContainerWidget* container = containerOf(propertiesWidget))
        setCurrentWidget(container);
}

void PropertiesStackedWidget::showNoSelection()
{
    setCurrentWidget(m_noSelection);
}

PropertiesContainerWidget* PropertiesStackedWidget::containerOf(QWidget* propertiesWidget) const
{
    const auto found = m_containers.find(propertiesWidget);
    return found == m_containers.end() ? nullptr : found->second;
}

QWidget* PropertiesStackedWidget::addPropertiesPage(PropertiesPage page,
                                                    PropertiesContainerWidget::Body body)
{
    // Without a view the page stays blank.
    if (!page.view)
        page = PropertiesPage::of(new PropertiesView<QWidget>());
    QWidget* view = page.view;
    addPropertiesPage(view, new PropertiesContainerWidget(std::move(page), body));
    return view;
}

void PropertiesStackedWidget::addPropertiesPage(QWidget* propertiesWidget,
                                                PropertiesContainerWidget* container)
{
    addWidget(container);
    // A widget recorded before keeps its first page.
    m_containers.emplace(propertiesWidget, container);
}
