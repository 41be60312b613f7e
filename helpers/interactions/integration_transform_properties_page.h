// The transform properties page of the interactions helper: the settings widget of the
// interaction's transform over a working copy of its definition, which Finish makes the
// interaction's transform and Cancel drops. One widget per definition class, found by the
// class's metadata record, so that kinds sharing a name keep their own widgets.
#pragma once

#include "widgets/util/helper/helper_page.h"

#include "model/integrations/integration_transform_definition.h"

#include <QMetaObject>

#include <map>

class IntegrationBindingEditor;
class IntegrationBindingWaypointWidget;
class IntegrationTransformPropertiesWidget;
class QStackedWidget;
class TovikAppEngine;
class TovikTitleLabel;

class IntegrationTransformPropertiesPage : public HelperPage
{
    Q_OBJECT

public:
    IntegrationTransformPropertiesPage(QWidget* helper, TovikAppEngine& engine,
                                       IntegrationBindingEditor* editor);

    void retranslate() override;
    bool isValid() const override;
    void enter() override;
    bool leave(HelperLeaveReason reason) override;

    void registerWidget(const IntegrationTransformDefinition::MetaData& metaData,
                        IntegrationTransformPropertiesWidget* widget);
    // The widget for the working definition's class, or null.
    IntegrationTransformPropertiesWidget* widgetFor() const;

    TovikTitleLabel* title() const { return m_title; }
    QStackedWidget* stack() const { return m_stack; }
    IntegrationBindingWaypointWidget* waypoints() const { return m_waypoints; }

private:
    void selectWidget();
    void updateTitle();

    IntegrationBindingEditor* m_editor;
    TovikTitleLabel* m_title;
    QStackedWidget* m_stack;
    std::map<const IntegrationTransformDefinition::MetaData*, IntegrationTransformPropertiesWidget*>
        m_widgets;
    QMetaObject::Connection m_validityConnection;
    IntegrationBindingWaypointWidget* m_waypoints;
};
