#include "helpers/touch_station/configure_fixture_pages_page.h"

#include "helpers/touch_station/fixture_page_model.h"
#include "helpers/touch_station/fixture_page_property_model.h"
#include "helpers/touch_station/fixture_page_property_widget.h"
#include "helpers/touch_station/page_model_coordinator.h"
#include "helpers/touch_station/select_fixture_page_widget.h"

#include "commands/tovik_undo_manager.h"

#include "widgets/tovik_header_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

ConfigureFixturePagesPage::ConfigureFixturePagesPage(QWidget* helper,
                                                     PageModelCoordinator* coordinator,
                                                     const SpaceMetaData* spaceMetaData,
                                                     const SpaceGroupCache& groups,
                                                     TovikUndoManager* undoManager)
    : HelperPage(helper), m_coordinator(coordinator), m_undoManager(undoManager),
      m_propertyModel(
          new FixturePagePropertyModel(coordinator->activeTemplates(), &m_pageUndoStack, this)),
      m_fixturePageSelector(new SelectFixturePageWidget(spaceMetaData, groups, this)),
      m_propertyWidget(new FixturePagePropertyWidget(m_propertyModel, this)),
      m_header(new TovikHeaderLabel(this))
{
    m_header->setHiddenWhenEmpty(TovikHeaderLabel::Title | TovikHeaderLabel::Description, true);
    m_fixturePageSelector->setModel(coordinator->fixturePageModel());
    QSizePolicy policy = m_propertyWidget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    m_propertyWidget->setSizePolicy(policy);
    m_propertyWidget->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    auto* row = new QHBoxLayout;
    row->addWidget(m_fixturePageSelector, 1);
    row->addWidget(m_propertyWidget, 1);
    layout->addLayout(row, 1);
    connect(m_fixturePageSelector, &SelectFixturePageWidget::selectionChanged, this,
            [this](const Touch::FixturePageKeys& keys) {
                m_propertyModel->setSelectedKeys(keys);
                m_propertyWidget->setVisible(!keys.empty());
            });
    retranslate();
}

ConfigureFixturePagesPage::~ConfigureFixturePagesPage()
{
    // The stack must not stay on the application's undo manager after the page has gone.
    if (m_undoManager)
        m_undoManager->popStack(&m_pageUndoStack);
}

void ConfigureFixturePagesPage::enter()
{
    if (m_undoManager)
        m_undoManager->pushStack(&m_pageUndoStack);
}

bool ConfigureFixturePagesPage::leave(HelperLeaveReason reason)
{
    if (m_undoManager)
        m_undoManager->popStack(&m_pageUndoStack);
    m_pageUndoStack.clear();
    if (reason == HelperLeaveReason::Back || reason == HelperLeaveReason::Next)
        m_coordinator->storeCurrentPageSet();
    return true;
}

void ConfigureFixturePagesPage::retranslate()
{
    setFinishButtonText(tr("Commit"));
    m_header->setTitle(tr("Configure pages"));
    m_header->setDescription(tr("The enabled pages will be displayed on this device."));
}
