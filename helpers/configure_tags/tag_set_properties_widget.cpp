#include "helpers/configure_tags/tag_set_properties_widget.h"

#include "helpers/configure_tags/components/allow_manual_overrides_component.h"
#include "helpers/configure_tags/components/allow_schedule_edits_component.h"
#include "helpers/configure_tags/components/blink_warning_question_component.h"
#include "helpers/configure_tags/components/description_component.h"
#include "helpers/configure_tags/components/enable_component.h"
#include "helpers/configure_tags/components/entering_emergency_fade_time_component.h"
#include "helpers/configure_tags/components/exiting_emergency_fade_time_component.h"
#include "helpers/configure_tags/components/fade_time_component.h"
#include "helpers/configure_tags/components/occupancy_timeout_component.h"
#include "helpers/configure_tags/components/schedule_default_tag_component.h"
#include "helpers/configure_tags/components/time_of_day_component.h"
#include "helpers/configure_tags/components/timeout_component.h"

#include "zelkor_widgets/semi_scroll_area.h"

#include "model/custom_tag_set.h"
#include "model/daily_update_tag_set.h"
#include "model/emergency_tag_set.h"
#include "model/occupancy_tag_set.h"

#include "archive/const_object_ptr.h"

#include <QVBoxLayout>

#include <algorithm>

namespace {

using Row = TagSetPropertiesWidget::Row;

std::unique_ptr<FormComponent> makeComponent(Row row)
{
    switch (row) {
    case Row::Description:
        return std::make_unique<DescriptionComponent>();
    case Row::Enable:
        return std::make_unique<EnableComponent>();
    case Row::ManualOverrides:
        return std::make_unique<AllowManualOverridesComponent>();
    case Row::ScheduleEdits:
        return std::make_unique<AllowScheduleEditsComponent>();
    case Row::ScheduleDefaultTag:
        return std::make_unique<ScheduleDefaultTagComponent>();
    case Row::FadeTime:
        return std::make_unique<FadeTimeComponent>();
    case Row::Timeout:
        return std::make_unique<TimeoutComponent>();
    case Row::OccupancyTimeout:
        return std::make_unique<OccupancyTimeoutComponent>();
    case Row::BlinkWarning:
        return std::make_unique<BlinkWarningQuestionComponent>();
    case Row::EnteringEmergencyFadeTime:
        return std::make_unique<EnteringEmergencyFadeTimeComponent>();
    case Row::ExitingEmergencyFadeTime:
        return std::make_unique<ExitingEmergencyFadeTimeComponent>();
    case Row::TimeOfDay:
        return std::make_unique<TimeOfDayComponent>();
    }
    return nullptr;
}

constexpr qint64 millisecondsPerSecond = 1000;

// The stored value of the row; invalid where the set has no such setting.
QVariant storedValue(const TagSet& tagSet, Row row)
{
    const auto* custom = dynamic_cast<const CustomTagSet*>(&tagSet);
    const auto* occupancy = dynamic_cast<const OccupancyTagSet*>(&tagSet);
    const auto* emergency = dynamic_cast<const EmergencyTagSet*>(&tagSet);
    const auto* daily = dynamic_cast<const DailyUpdateTagSet*>(&tagSet);
    switch (row) {
    case Row::Description:
        return custom ? QVariant(custom->getDescription()) : QVariant();
    case Row::Enable:
        return tagSet.isEnabled();
    case Row::ManualOverrides:
        return tagSet.canControlPanelEdit();
    case Row::ScheduleEdits:
        return tagSet.canCalendarEdit();
    case Row::ScheduleDefaultTag:
        return tagSet.isDefaultTagVisibleOnSchedule();
    case Row::FadeTime:
        return qint64(tagSet.getFadeTime().count());
    case Row::Timeout:
        return qint64(tagSet.getTimeout().count() * millisecondsPerSecond);
    case Row::OccupancyTimeout:
        return int(tagSet.getTimeout().count() / 60);
    case Row::BlinkWarning:
        return occupancy ? QVariant(occupancy->isBlinkWarningOn()) : QVariant();
    case Row::EnteringEmergencyFadeTime:
        // Whole seconds of the set's fade time.
        return emergency
                   ? QVariant(qint64(emergency->getEnterFadeTime().count() * millisecondsPerSecond))
                   : QVariant();
    case Row::ExitingEmergencyFadeTime:
        return emergency
                   ? QVariant(qint64(emergency->getExitFadeTime().count() * millisecondsPerSecond))
                   : QVariant();
    case Row::TimeOfDay:
        return daily ? QVariant(daily->updateTime()) : QVariant();
    }
    return {};
}

} // namespace

TagSetPropertiesWidget::TagSetPropertiesWidget(TovikAppEngine& engine,
                                               std::initializer_list<Row> rows,
                                               std::initializer_list<Row> hidden, bool scrolls,
                                               QWidget* parent)
    : ConfigureTagSetWidget(engine, parent)
{
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    for (const Row row : rows) {
        std::unique_ptr<FormComponent> component = makeComponent(row);
        component->setUndoManager(undoManager());
        component->addToColumn(column);
        if (std::find(hidden.begin(), hidden.end(), row) != hidden.end())
            component->setVisible(false);
        m_components.emplace_back(row, std::move(component));
    }
    if (!m_components.empty())
        setFocusProxy(m_components.front().second->editor());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!scrolls) {
        layout->addLayout(column);
        layout->addStretch(1);
    } else {
        auto* inner = new QWidget;
        auto* innerLayout = new QVBoxLayout(inner);
        innerLayout->setContentsMargins(0, 0, 0, 0);
        innerLayout->addLayout(column);
        innerLayout->addStretch(1);
        auto* scrollArea = new SemiScrollArea(Qt::Vertical, this);
        scrollArea->setFrameShape(QFrame::NoFrame);
        scrollArea->setFillViewport(true);
        scrollArea->setWidget(inner);
        layout->addWidget(scrollArea, 1);
    }
    retranslate();
}

TagSetPropertiesWidget::~TagSetPropertiesWidget() = default;

FormComponent* TagSetPropertiesWidget::component(Row row) const
{
    for (const auto& [kind, component] : m_components)
        if (kind == row)
            return component.get();
    return nullptr;
}

void TagSetPropertiesWidget::retranslate()
{
    for (const auto& entry : m_components)
        entry.second->retranslate();
}

void TagSetPropertiesWidget::setTagSet(std::int32_t tagSetId)
{
    for (const auto& entry : m_components)
        entry.second->setObjectId(tagSetId);
    refresh(tagSetId);
}

void TagSetPropertiesWidget::refresh(std::int32_t tagSetId)
{
    if (tagSetId < 0)
        return;
    const auto tagSet = Archive::ConstObjectPtr<TagSet>::find(std::uint32_t(tagSetId));
    if (!tagSet || tagSet->type() != tagSetType())
        return;
    for (const auto& [row, component] : m_components)
        component->setValue(storedValue(*tagSet, row));
}
