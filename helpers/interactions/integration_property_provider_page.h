// The second endpoint selection page: the objects that provide the chosen kind (a controller, a
// DALI interface, a space, a tag set). A click reports the provider; the helper applies it.
#pragma once

#include "widgets/util/helper/helper_list_page.h"

#include "model/integrations/integration_property_library.h"

class IntegrationBindingEditor;
class IntegrationBindingEditorModels;
class IntegrationBindingWaypointWidget;

class IntegrationPropertyProviderPage : public HelperListPage
{
    Q_OBJECT

public:
    using Translate = QString (*)(const char*, const char*, int);

    IntegrationPropertyProviderPage(QWidget* helper, IntegrationBindingEditor* editor,
                                    IntegrationBindingEditorModels* models);

    void retranslate() override;
    void updateTitle();

    IntegrationBindingWaypointWidget* waypoints() const { return m_waypoints; }

    // The title of the provider and instance pages for the models' kind and end, translated by
    // the page's own class.
    static QString endpointTitle(const IntegrationBindingEditorModels& models, Translate translate);
    // A row's provider; a value that does not convert gives (0, 0).
    static IntegrationPropertyProvider providerOf(const QVariant& value);

signals:
    void propertyProviderActivated(IntegrationPropertyProvider provider);

private:
    IntegrationBindingEditorModels* m_models;
    IntegrationBindingWaypointWidget* m_waypoints;
};
