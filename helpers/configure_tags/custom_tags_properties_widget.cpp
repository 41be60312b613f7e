#include "helpers/configure_tags/custom_tags_properties_widget.h"

#include "helpers/configure_tags/components/form_component.h"

#include "widgets/tovik_gui.h"

CustomTagsPropertiesWidget::CustomTagsPropertiesWidget(TovikAppEngine& engine, QWidget* parent)
    : TagSetPropertiesWidget(engine,
                             {Row::Description, Row::Enable, Row::ManualOverrides,
                              Row::ScheduleEdits, Row::ScheduleDefaultTag, Row::FadeTime,
                              Row::Timeout},
                             {}, true, parent)
{
    // The timeout is a developer's setting.
    component(Row::Timeout)->setVisible(TovikGui::isDeveloperMode());
}
