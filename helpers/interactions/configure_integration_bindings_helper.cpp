#include "helpers/interactions/configure_integration_bindings_helper.h"

#include "helpers/interactions/integration_binding_summary_page.h"
#include "helpers/interactions/integration_bindings_list_page.h"
#include "helpers/interactions/integration_property_instance_page.h"
#include "helpers/interactions/integration_property_page.h"
#include "helpers/interactions/integration_property_provider_page.h"
#include "helpers/interactions/integration_transform_page.h"
#include "helpers/interactions/integration_transform_properties_page.h"

#include "widgets/util/helper/helper_list_page.h"
#include "widgets/util/helper/helper_undo_manager.h"

#include "integrations/integration_transform_library.h"
#include "integrations/integration_transform_library_sort_filter_model.h"

#include "appengine/tovik_app_engine.h"

#include <QListView>

#include <memory>

namespace {

// The navigation buttons: back only; finish and cancel.
constexpr int backOnly = 1;
constexpr int finishAndCancel = 12;

void setButtons(HelperPage* page, int mask)
{
    page->setButtonMask(HelperNavigationMask(QFlag(mask)));
}

} // namespace

ConfigureIntegrationBindingsHelper::ConfigureIntegrationBindingsHelper(TovikAppEngine& engine,
                                                                       QWidget* parent)
    : HelperWidget(parent, std::make_unique<HelperUndoManager>(engine)), m_engine(engine),
      m_editor(engine), m_models(engine.flavour())
{
    createBindingsListPage();
    createBindingSummaryPage();
    createPropertyPage();
    createPropertyProviderPage();
    createPropertyInstancePage();
    createTransformPage();
    createEditTransformPage();
    connect(&m_editor, &IntegrationBindingEditor::editStarted, this,
            [this] { showPage(BindingSummaryPage); });
    connect(&m_editor, &IntegrationBindingEditor::error, this,
            [this](const QString& message) { execNotice(this, message, QString(), tr("Ok")); });
    // No page is entered until the helper shows, when it enters its lowest page, the list.
}

// The pages go before the editor and the models they show.
ConfigureIntegrationBindingsHelper::~ConfigureIntegrationBindingsHelper()
{
    qDeleteAll(findChildren<HelperPage*>());
}

void ConfigureIntegrationBindingsHelper::retranslate()
{
    const QString text = tr("Configure Interactions");
    setTitle(text);
    if (undoManager())
        undoManager()->setText(text);
    HelperWidget::retranslate();
}

void ConfigureIntegrationBindingsHelper::createBindingsListPage()
{
    auto* page = new IntegrationBindingsListPage(this, m_engine, &m_editor);
    addPage(BindingsListPage, page);
    setButtons(page, finishAndCancel);
    page->setCancelHandler([this] {
        const HelperUndoManager* scope = undoManager();
        return !(scope && scope->canUndo()) || confirmDiscardChanges(this);
    });
}

void ConfigureIntegrationBindingsHelper::createBindingSummaryPage()
{
    auto* page = new IntegrationBindingSummaryPage(this, &m_editor);
    addPage(BindingSummaryPage, page);
    setButtons(page, finishAndCancel);
    connect(page, &IntegrationBindingSummaryPage::sourceClicked, this, [this] {
        m_models.setAccessor(IntegrationSourceList);
        showEndpointList(PropertyPage);
    });
    connect(page, &IntegrationBindingSummaryPage::sinkClicked, this, [this] {
        m_models.setAccessor(IntegrationSinkList);
        showEndpointList(PropertyPage);
    });
    connect(page, &IntegrationBindingSummaryPage::transformClicked, this,
            [this] { showPage(TransformPage); });
    connect(page, &IntegrationBindingSummaryPage::editTransformClicked, this,
            [this] { showPage(EditTransformPage); });
    connect(page, &IntegrationBindingSummaryPage::deleteTransformClicked, this,
            [this] { m_editor.setTransform(nullptr); });
    page->setFinishHandler([this] {
        // A commit that pushes nothing (the interaction is gone) keeps the edit on the page.
        if (m_editor.commit())
            goBackToPage(BindingsListPage);
        return false;
    });
    page->setCancelHandler([this] {
        if (!m_editor.isModified() || confirmDiscardChanges(this)) {
            m_editor.reset();
            goBackToPage(BindingsListPage);
        }
        return false;
    });
}

void ConfigureIntegrationBindingsHelper::createPropertyPage()
{
    auto* page = new IntegrationPropertyPage(this, &m_editor, &m_models);
    addPage(PropertyPage, page);
    setButtons(page, backOnly);
    connect(page, &IntegrationPropertyPage::propertyActivated, this,
            &ConfigureIntegrationBindingsHelper::onPropertyActivated);
}

void ConfigureIntegrationBindingsHelper::createPropertyProviderPage()
{
    auto* page = new IntegrationPropertyProviderPage(this, &m_editor, &m_models);
    addPage(PropertyProviderPage, page);
    setButtons(page, backOnly);
    connect(page, &IntegrationPropertyProviderPage::propertyProviderActivated, this,
            &ConfigureIntegrationBindingsHelper::onPropertyProviderActivated);
}

void ConfigureIntegrationBindingsHelper::createPropertyInstancePage()
{
    auto* page = new IntegrationPropertyInstancePage(this, &m_editor, &m_models);
    addPage(PropertyInstancePage, page);
    setButtons(page, backOnly);
    connect(page, &IntegrationPropertyInstancePage::propertyProviderActivated, this,
            [this](const IntegrationPropertyKey& key) {
                // A row without a key of a kind (a value that did not convert) changes nothing.
                if (key.propertyId.isNull())
                    return;
                applyKey(key);
                goBackToPage(BindingSummaryPage);
            });
}

void ConfigureIntegrationBindingsHelper::createTransformPage()
{
    auto* page = new IntegrationTransformPage(this, &m_editor);
    page->setModel(m_editor.transformFilter());
    addPage(TransformPage, page);
    setButtons(page, backOnly);
    connect(page, &IntegrationTransformPage::transformActivated, this,
            &ConfigureIntegrationBindingsHelper::onTransformActivated);
}

void ConfigureIntegrationBindingsHelper::createEditTransformPage()
{
    auto* page = new IntegrationTransformPropertiesPage(this, m_engine, &m_editor);
    addPage(EditTransformPage, page);
    setButtons(page, finishAndCancel);
    const auto backToSummary = [this] {
        goBackToPage(BindingSummaryPage);
        return false;
    };
    page->setFinishHandler(backToSummary);
    page->setCancelHandler(backToSummary);
}

void ConfigureIntegrationBindingsHelper::showEndpointList(HelperPageId id)
{
    // The pages keep one view each for inputs and outputs alike.
    if (auto* list = dynamic_cast<HelperListPage*>(page(id)))
        list->view()->scrollToTop();
    showPage(id);
}

void ConfigureIntegrationBindingsHelper::onPropertyActivated(const QUuid& kind)
{
    if (kind.isNull())
        return;
    m_models.setPropertyId(kind);
    m_models.setProvider({});
    const auto [provider, unique] = m_models.uniqueProvider();
    if (unique)
        onPropertyProviderActivated(provider);
    else
        showEndpointList(PropertyProviderPage);
}

void ConfigureIntegrationBindingsHelper::onPropertyProviderActivated(
    const IntegrationPropertyProvider& provider)
{
    if (provider == IntegrationPropertyProvider{})
        return;
    m_models.setProvider(provider);
    const auto [key, unique] = m_models.uniqueKey();
    if (unique) {
        applyKey(key);
        goBackToPage(BindingSummaryPage);
    } else {
        showEndpointList(PropertyInstancePage);
    }
}

void ConfigureIntegrationBindingsHelper::applyKey(const IntegrationPropertyKey& key)
{
    if (m_models.accessor() == IntegrationSinkList)
        m_editor.setSink(key);
    else
        m_editor.setSource(key);
}

void ConfigureIntegrationBindingsHelper::onTransformActivated(IntegrationTransformId id)
{
    // An id the library does not hold creates nothing: the interaction keeps its transform.
    std::unique_ptr<IntegrationTransformDefinition> created =
        m_editor.transformLibrary().create(id);
    if (!created)
        return;
    m_editor.setTransform(std::move(created));
    showPage(EditTransformPage);
}
