// The first endpoint selection page of the interactions helper: the kinds of input or output
// that can be chosen, each row ending in a chevron. A click reports the kind's GUID; the helper
// applies it and moves on.
#pragma once

#include "widgets/util/helper/helper_list_page.h"

#include <QUuid>

class IntegrationBindingEditor;
class IntegrationBindingEditorModels;
class IntegrationBindingWaypointWidget;
class QAbstractItemModel;

class IntegrationPropertyPage : public HelperListPage
{
    Q_OBJECT

public:
    IntegrationPropertyPage(QWidget* helper, IntegrationBindingEditor* editor,
                            IntegrationBindingEditorModels* models);

    void retranslate() override;
    void updateTitle();

    IntegrationBindingWaypointWidget* waypoints() const { return m_waypoints; }

    // What the three endpoint pages share: the strip above the header, the source model sorted
    // in natural order, the activation role, the chevron rows, and the strip's step following
    // the end being chosen. Answers the strip.
    static IntegrationBindingWaypointWidget*
    setUpEndpointList(HelperListPage* page, IntegrationBindingEditor* editor,
                      IntegrationBindingEditorModels* models, QAbstractItemModel* source,
                      int activationRole);

signals:
    void propertyActivated(QUuid uuid);

private:
    IntegrationBindingEditorModels* m_models;
    IntegrationBindingWaypointWidget* m_waypoints;
};
