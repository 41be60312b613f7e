#include "widgets/selection_context_widget.h"

#include "widgets/control_context_widget.h"
#include "widgets/engine_model_action.h"
#include "widgets/home_page_factory.h"
#include "widgets/panel_factories.h"
#include "widgets/placeholder_widget.h"
#include "widgets/simulated_absolute_time_widget.h"
#include "widgets/tovik_tab_widget.h"

#include "appengine/selection_manager_access.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/style_hooks.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_machine.h"
#include "model/media_clip.h"
#include "model/space.h"
#include "output/live_output_manager.h"
#include "zelkor_core/app/archive_object_event.h"
#include "zelkor_core/app/selection_manager.h"
#include "zelkor_widgets/action_tool_tip.h"

#include <QAbstractState>
#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QToolBar>

SelectionContextWidget::SelectionContextWidget(TovikAppEngine& engine, QWidget* parent)
    : TranslatableWidget(parent), m_engine(engine), m_tabs(new TovikTabWidget(this)),
      m_home(createHomePage(engine, nullptr)),
      m_patch(createPanel(PanelSlot::PatchTab, engine, nullptr)),
      m_control(new ControlContextWidget(engine)),
      m_network(createPanel(PanelSlot::NetworkTab, engine, nullptr))
{
    m_tabs->setObjectName(QStringLiteral("selectionContextTabWidget"));
    m_control->setObjectName(QStringLiteral("controlContextWidget"));
    if (!m_home) {
        m_homePlaceholder = new PlaceholderWidget(QString());
        m_home = m_homePlaceholder;
    }
    if (!m_patch)
        m_patch = m_patchPlaceholder = new PlaceholderWidget(QString());
    if (!m_network)
        m_network = m_networkPlaceholder = new PlaceholderWidget(QString());
    for (QWidget* page : {m_home, static_cast<QWidget*>(m_patch), static_cast<QWidget*>(m_control),
                          static_cast<QWidget*>(m_network)})
        m_tabs->addTab(page, QString());
    buildToolBar();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tabs);

    connect(m_tabs, &TovikTabWidget::currentChanged, this,
            &SelectionContextWidget::onCurrentTabChanged);
    connect(&m_engine.contextManager(), &TovikContextManager::contextChanged, this,
            &SelectionContextWidget::followContext);

    const auto* simulation = m_engine.stateMachine().findChild<QAbstractState*>(
        QStringLiteral("ProjectSimulationActive"));
    if (simulation) {
        connect(simulation, &QAbstractState::activeChanged, this, [this](bool active) {
            m_simulationSeparator->setVisible(active);
            m_simulatedClock->setVisible(active);
            placeLiveOutput();
        });
    }
    retranslate();
}

void SelectionContextWidget::buildToolBar()
{
    m_tabs->addToolBarSeparator();
    if (SimulationController* simulation = m_engine.simulationController()) {
        SimulatorActions& actions = simulation->actions();
        // Backward is left out here.
        for (int kind : {SimulatorActions::Play, SimulatorActions::Pause, SimulatorActions::Forward,
                         SimulatorActions::Stop})
            m_tabs->addAction(actions.action(kind));
    }
    m_liveSeparator = m_tabs->addToolBarSeparator();
    if (LiveOutputManager* live = m_engine.liveOutputManager()) {
        m_liveOutput = live->liveOutputAction();
        m_tabs->addAction(m_liveOutput);
    }

    m_simulationSeparator = m_tabs->addToolBarSeparator();
    // Without a simulation an empty widget keeps the clock's place.
    // The tool bar takes the widget over.
    QWidget* clock = nullptr;
    if (SimulationController* simulation = m_engine.simulationController()) {
        clock = new SimulatedAbsoluteTimeWidget(simulation->clock());
        clock->setObjectName(QStringLiteral("simulatedAbsoluteTimeWidget"));
    } else {
        clock = new QWidget;
    }
    m_simulatedClock = m_tabs->addToolBarWidget(clock);
    if (QWidget* bar = clock->parentWidget())
        bar->installEventFilter(this);
    m_simulationSeparator->setVisible(false);
    m_simulatedClock->setVisible(false);

    m_tabs->addToolBarStretch();
    // The controller model's upload; a disabled stand-in without it.
    m_upload = engineModelAction(m_engine, controllerPropertyModelMember, uploadProjectAction);
    if (!m_upload) {
        m_upload = new QAction(this);
        m_upload->setEnabled(false);
    }
    m_tabs->addAction(m_upload);
}

bool SelectionContextWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize)
        placeLiveOutput();
    return QWidget::eventFilter(watched, event);
}

void SelectionContextWidget::placeLiveOutput()
{
    auto* bar = m_liveOutput ? qobject_cast<QToolBar*>(m_liveSeparator->parent()) : nullptr;
    if (!bar)
        return;
    // The bar's size hint is that of all its shown entries in any order.
    const bool behind = m_simulatedClock->isVisible() && bar->width() < bar->sizeHint().width();
    if (behind == m_liveOutputBehindClock)
        return;
    m_liveOutputBehindClock = behind;
    const QList<QAction*> entries = bar->actions();
    const int clock = entries.indexOf(m_simulatedClock);
    QAction* before = behind ? entries.value(clock + 1) : m_simulationSeparator;
    bar->removeAction(m_liveSeparator);
    bar->removeAction(m_liveOutput);
    bar->insertAction(before, m_liveSeparator);
    bar->insertAction(before, m_liveOutput);
}

void SelectionContextWidget::showContextTab()
{
    showTabOfContext(m_engine.contextManager().context());
}

void SelectionContextWidget::onProjectOpened()
{
    showContextTab();
    for (QWidget* page : {m_patch, m_network})
        notifyPanel(page, [](PanelHooks& hooks) { hooks.onProjectOpened(); });
}

void SelectionContextWidget::onProjectClosed()
{
    for (QWidget* page : {m_patch, m_network})
        notifyPanel(page, [](PanelHooks& hooks) { hooks.onProjectClosed(); });
}

void SelectionContextWidget::onSelectionChanged(const IdChangeSet& deselected,
                                                const IdChangeSet& selected)
{
    // The patch page first, then the network page.
    for (QWidget* page : {m_patch, m_network})
        notifyPanel(page,
                    [&](PanelHooks& hooks) { hooks.onSelectionChanged(deselected, selected); });
}

void SelectionContextWidget::onObjectCreated(const ArchiveObjectEvent& event)
{
    // The pages hear of the first of the created objects (the network page scrolls to it).
    const std::size_t first = event.ids().find_first();
    if (first == bitvector::npos)
        return;
    for (QWidget* page : {m_patch, m_network})
        notifyPanel(page, [&](PanelHooks& hooks) {
            hooks.onObjectCreated(Archive::ArrayId(event.arrayId()), Archive::ObjectId(first));
        });
}

void SelectionContextWidget::retranslate()
{
    const struct
    {
        QWidget* page;
        QString title;
        QString description;
    } tabs[] = {
        {m_home, tr("Home"), tr("Programming suggestions, walkthroughs and online help")},
        {m_patch, tr("Patch"), tr("Map fixtures on your canvas to physical fixtures")},
        {m_control, tr("Control"), tr("Tools to manage how your lighting is activated")},
        {m_network, tr("Network"), tr("Manage the lighting control hardware")},
    };
    for (const auto& tab : tabs) {
        const int index = m_tabs->indexOf(tab.page);
        m_tabs->setTabText(index, tab.title);
        m_tabs->setTabToolTip(index, makeActionToolTip(tab.title, QKeySequence(), tab.description));
    }
    if (m_homePlaceholder)
        m_homePlaceholder->setText(tr("The home page is not available yet."));
    if (m_patchPlaceholder)
        m_patchPlaceholder->setText(tr("The patch view is not available yet."));
    if (m_networkPlaceholder)
        m_networkPlaceholder->setText(tr("The network view is not available yet."));
    if (m_upload->parent() == this)
        StyleHooks::setActionText(m_upload, tr("Upload project..."), QString());
}

void SelectionContextWidget::onCurrentTabChanged()
{
    TovikContextManager& contexts = m_engine.contextManager();
    const TovikContext current = contexts.context();
    switch (m_tabs->indexOf(m_tabs->currentWidget())) {
    case HomeTab:
        contexts.setContext(0);
        break;
    case PatchTab:
        if (current != 1 && current != 2)
            contexts.setContext(1);
        break;
    case ControlTab:
        if (current == 4 || current == 5 || current == 6)
            break;
        if (anySelected(getArrayIdForType<Space>()))
            contexts.setContext(5);
        else if (anySelected(getArrayIdForType<MediaClip>()))
            contexts.setContext(6);
        else
            contexts.setContext(4);
        break;
    case NetworkTab:
        contexts.setContext(3);
        break;
    default:
        break;
    }
}

void SelectionContextWidget::showTabOfContext(TovikContext context)
{
    QWidget* page = nullptr;
    switch (context) {
    case 0:
        page = m_home;
        break;
    case 1:
    case 2:
        page = m_patch;
        break;
    case 3:
        page = m_network;
        break;
    case 4:
    case 5:
    case 6:
        page = m_control;
        break;
    default:
        // Contexts of no tab leave the tab alone.
        return;
    }
    m_tabs->setCurrentWidget(page);
}

void SelectionContextWidget::followContext(TovikContext context)
{
    QWidget* before = m_tabs->currentWidget();
    showTabOfContext(context);
    // A click on a tab sets the context of that tab, which leaves the tab where it is; behind an
    // editor's panel the move is not seen.
    if (m_tabs->currentWidget() == before || !isVisible())
        return;
    const QString reason = followText(context);
    if (!reason.isEmpty())
        emit tabFollowedContext(reason);
}

QString SelectionContextWidget::followText(TovikContext context)
{
    switch (context) {
    case 1:
        return tr("The Patch tab shows for fixtures; click another tab to change it.");
    case 2:
        return tr("The Patch tab shows for groups; click another tab to change it.");
    case 3:
        return tr("The Network tab shows for devices; click another tab to change it.");
    case 4:
        return tr("The Control tab shows for scenes; click another tab to change it.");
    case 5:
        return tr("The Control tab shows for spaces; click another tab to change it.");
    case 6:
        return tr("The Control tab shows for media; click another tab to change it.");
    default:
        // The home context comes with closing a project and with the walkthroughs, which say
        // why themselves.
        return QString();
    }
}

bool SelectionContextWidget::anySelected(int arrayId) const
{
    auto* selection = m_engine.serviceAs<SelectionManagerAccess>(SelectionManagerAccess::member);
    return selection && selection->selectionManager().isSelected(Archive::ArrayId(arrayId),
                                                                 Archive::INVALID_OBJECT);
}
