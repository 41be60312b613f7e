// The "Configure Interactions" helper: the project's interactions listed, created, edited and
// deleted over seven pages that share one binding editor and one set of endpoint choice models.
// The helper turns the pages' choices into editor calls and moves between them; everything done
// while it is open becomes one undo step, and cancelling reverts it.
#pragma once

#include "helpers/interactions/integration_binding_editor.h"
#include "helpers/interactions/integration_binding_editor_models.h"

#include "widgets/util/helper/helper_widget.h"

#include "integrations/integration_transform_library.h"

class IntegrationBindingsListPage;
class IntegrationBindingSummaryPage;
class IntegrationPropertyInstancePage;
class IntegrationPropertyPage;
class IntegrationPropertyProviderPage;
class IntegrationTransformPage;
class IntegrationTransformPropertiesPage;
class TovikAppEngine;

class ConfigureIntegrationBindingsHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum PageId : HelperPageId {
        BindingsListPage = 0,
        BindingSummaryPage = 1,
        PropertyPage = 2,
        PropertyProviderPage = 3,
        PropertyInstancePage = 4,
        TransformPage = 5,
        EditTransformPage = 6
    };

    explicit ConfigureIntegrationBindingsHelper(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~ConfigureIntegrationBindingsHelper() override;

    void retranslate() override;

    IntegrationBindingEditor& editor() { return m_editor; }
    IntegrationBindingEditorModels& models() { return m_models; }

private:
    void createBindingsListPage();
    void createBindingSummaryPage();
    void createPropertyPage();
    void createPropertyProviderPage();
    void createPropertyInstancePage();
    void createTransformPage();
    void createEditTransformPage();

    // Shows a list page of endpoints at its first row, not where an earlier choice left it.
    void showEndpointList(HelperPageId id);
    void onPropertyActivated(const QUuid& kind);
    void onPropertyProviderActivated(const IntegrationPropertyProvider& provider);
    void applyKey(const IntegrationPropertyKey& key);
    void onTransformActivated(IntegrationTransformId id);

    TovikAppEngine& m_engine;
    IntegrationBindingEditor m_editor;
    IntegrationBindingEditorModels m_models;
};
