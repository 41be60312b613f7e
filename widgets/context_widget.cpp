#include "widgets/context_widget.h"

#include "widgets/panel_factories.h"
#include "widgets/placeholder_widget.h"
#include "widgets/selection_context_widget.h"

#include "appengine/engine_service.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_machine.h"

#include <QAbstractState>
#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QStackedWidget>

ContextWidget::ContextWidget(TovikAppEngine& engine, QWidget* parent)
    : QWidget(parent), m_engine(engine),
      m_fixtureOrderEditorContext(new PlaceholderWidget(QString())),
      m_sceneEditorContext(new PlaceholderWidget(QString())),
      m_selectionContext(new SelectionContextWidget(engine)), m_emptyPage(new QWidget),
      m_pages(new QStackedWidget(this))
{
    m_pages->addWidget(m_emptyPage);
    m_pages->addWidget(m_selectionContext);
    m_pages->addWidget(m_fixtureOrderEditorContext);
    m_pages->addWidget(m_sceneEditorContext);
    m_fixtureOrderPanel = createPanel(PanelSlot::FixtureOrderPage, engine, nullptr);
    if (m_fixtureOrderPanel)
        m_pages->addWidget(m_fixtureOrderPanel);
    m_sceneEditorPanel = createPanel(PanelSlot::SceneEditorPanel, engine, nullptr);
    if (m_sceneEditorPanel)
        m_pages->addWidget(m_sceneEditorPanel);
    else
        m_sceneEditorPanel = m_sceneEditorContext;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pages);

    if (!m_fixtureOrderPanel) {
        m_fixtureOrderPanel = m_fixtureOrderEditorContext;
        carryFixtureOrderActions();
    }
    connectStates();
    retranslate();
}

void ContextWidget::carryFixtureOrderActions()
{
    // Until the order editor's own panel comes, its stand-in holds the editor's (member 79)
    // Decrement and Increment actions, so that "-" and "+" reach the editor while it runs.
    EngineService* service = m_engine.service(79);
    QObject* editor = service ? service->object() : nullptr;
    if (!editor)
        return;
    for (const char* name : {"decrementAction", "incrementAction"})
        if (auto* action =
                editor->findChild<QAction*>(QLatin1String(name), Qt::FindDirectChildrenOnly))
            m_fixtureOrderEditorContext->addAction(action);
}

void ContextWidget::onProjectOpened()
{
    m_selectionContext->onProjectOpened();
}

void ContextWidget::onProjectClosed()
{
    m_selectionContext->onProjectClosed();
    notifyPanel(m_sceneEditorPanel, [](PanelHooks& hooks) { hooks.onProjectClosed(); });
}

void ContextWidget::onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    m_selectionContext->onSelectionChanged(deselected, selected);
}

void ContextWidget::onObjectCreated(const ArchiveObjectEvent& event)
{
    m_selectionContext->onObjectCreated(event);
}

void ContextWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void ContextWidget::connectStates()
{
    showPageOn("Select", true, m_selectionContext);
    showPageOn("FixtureArrayPainter", true, m_emptyPage);
    // Ending the array tool does not enter "Select" again, so its exit brings the tabs back.
    showPageOn("FixtureArrayPainter", false, m_selectionContext);
    showPageOn("EditSpaceFixtureSampler", true, m_emptyPage);
    showPageOn("EditFixtureOrder", true, m_fixtureOrderPanel);
    showPageOn("EditScene", true, m_sceneEditorPanel);
}

void ContextWidget::showPageOn(const char* stateName, bool onEntry, QWidget* page)
{
    const auto* state =
        m_engine.stateMachine().findChild<QAbstractState*>(QLatin1String(stateName));
    if (!state)
        return;
    const auto show = [this, page] { m_pages->setCurrentWidget(page); };
    if (onEntry)
        connect(state, &QAbstractState::entered, this, show);
    else
        connect(state, &QAbstractState::exited, this, show);
}

void ContextWidget::retranslate()
{
    m_fixtureOrderEditorContext->setText(
        tr("The fixture order editor's panel is not available yet."));
    m_sceneEditorContext->setText(tr("The scene editor's panel is not available yet."));
}
