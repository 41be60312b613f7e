#include "helpers/gui_features_helper_page.h"

#include "helpers/gui_features_widget_config.h"

#include "commands/edit_gui_features_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/tovik_app_engine.h"

#include <QGridLayout>
#include <QScrollArea>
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

    auto* scrollArea = new QScrollArea(this);
    scrollArea->setFrameStyle(QFrame::NoFrame);
    scrollArea->setContentsMargins(0, 0, 0, 0);
    scrollArea->setWidgetResizable(true);
    scrollArea->setWidget(m_featuresWidget);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea);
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
