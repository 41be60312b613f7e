#include "helpers/gui_features_helper_page.h"

#include "helpers/gui_features_widget_config.h"

#include "commands/edit_gui_features_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/tovik_app_engine.h"

#include <QEvent>
#include <QGridLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

GuiFeaturesHelperPage::GuiFeaturesHelperPage(QWidget* helper, TovikAppEngine& engine)
    : HelperPage(helper), m_engine(engine),
      m_featuresWidget(new GuiFeaturesWidget(engine.guiFeaturesManager(),
                                             std::make_unique<GuiFeaturesWidgetConfig>()))
{
    if (QGridLayout* grid = m_featuresWidget->grid())
        grid->setContentsMargins(0, 0, 0, 0);
    connect(m_featuresWidget, &GuiFeaturesWidget::featureStateChanged, this,
            &GuiFeaturesHelperPage::onFeatureStateChanged);
    m_featuresWidget->refresh(findGuiFeatures().get());

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setFrameStyle(QFrame::NoFrame);
    m_scrollArea->setContentsMargins(0, 0, 0, 0);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setWidget(m_featuresWidget);
    fitScrollAreaWidth();
    m_featuresWidget->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scrollArea);
}

bool GuiFeaturesHelperPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_featuresWidget && event->type() == QEvent::LayoutRequest)
        fitScrollAreaWidth();
    return HelperPage::eventFilter(watched, event);
}

void GuiFeaturesHelperPage::fitScrollAreaWidth()
{
    // The scroll area scrolls the rows down, not sideways: it takes the width the switches and
    // their "Active" labels need (also after a change of language), so that none of them is cut
    // at the helper's right edge.
    const int width = m_featuresWidget->minimumSizeHint().width() +
                      m_scrollArea->verticalScrollBar()->sizeHint().width();
    if (m_scrollArea->minimumWidth() != width)
        m_scrollArea->setMinimumWidth(width);
}

GuiFeaturesHelperPage::~GuiFeaturesHelperPage() = default;

void GuiFeaturesHelperPage::onFeatureStateChanged(GuiFeature feature, GuiFeatures::State state)
{
    TovikUndoManager* undoManager = engineUndoManager(m_engine);
    if (!undoManager)
        return;
    auto command = std::make_unique<EditGuiFeaturesCommand>(int(feature), int(state));
    undoManager->push(command);
}
