// The common form of the tag set page's Properties widgets: a column of form components, each
// loaded from the shown tag set and committing its own edits. A hidden component is still made
// and loaded; only its caption and editor are hidden. A long column may sit in a scroll area.
#pragma once

#include "helpers/configure_tags/configure_tag_set_widget.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

class FormComponent;

class TagSetPropertiesWidget : public ConfigureTagSetWidget
{
    Q_OBJECT
public:
    // The settings a component shows, in the units the components exchange.
    enum class Row {
        Description,
        Enable,
        ManualOverrides,
        ScheduleEdits,
        ScheduleDefaultTag,
        FadeTime,
        Timeout,
        OccupancyTimeout,
        BlinkWarning,
        EnteringEmergencyFadeTime,
        ExitingEmergencyFadeTime,
        TimeOfDay,
    };

    ~TagSetPropertiesWidget() override;

    void retranslate() override;
    void setTagSet(std::int32_t tagSetId) override;
    void refresh(std::int32_t tagSetId) override;

    // Null for a row the widget does not have.
    FormComponent* component(Row row) const;

protected:
    // The rows top to bottom; the first one's editor takes the focus.
    TagSetPropertiesWidget(TovikAppEngine& engine, std::initializer_list<Row> rows,
                           std::initializer_list<Row> hidden, bool scrolls, QWidget* parent);

private:
    std::vector<std::pair<Row, std::unique_ptr<FormComponent>>> m_components;
};
