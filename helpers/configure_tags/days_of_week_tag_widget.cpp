#include "helpers/configure_tags/days_of_week_tag_widget.h"

#include "helpers/configure_tags/day_check_box_widget.h"

#include "helpers/configure_tags/components/tag_name_component.h"

#include "commands/set_day_in_day_of_week_tag_command.h"
#include "commands/tovik_undo_manager.h"

#include "appengine/usage_tracker.h"

#include "model/days_of_week_tag.h"
#include "model/object_display_names.h"

#include "archive/const_object_ptr.h"

#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include <memory>

DaysOfWeekTagWidget::DaysOfWeekTagWidget(TovikAppEngine& engine, QWidget* parent)
    : ConfigureTagWidget(engine, true, parent), m_question(new QLabel(this))
{
    mainLayout()->addWidget(m_question);
    // Qt counts Monday 1 to Sunday 7; the tags count Sunday 0 to Saturday 6.
    const int first = QLocale().firstDayOfWeek() % 7;
    for (int index = 0; index < 7; ++index) {
        auto* box = new DayCheckBoxWidget(this);
        box->setDay(std::uint8_t((first + index) % 7));
        connect(box, &DayCheckBoxWidget::dayToggled, this,
                [this](std::uint8_t day, bool checked) { onDayToggled(day, checked); });
        mainLayout()->addWidget(box);
        m_days[std::size_t(index)] = box;
    }
    mainLayout()->addStretch(0);
    setFocusProxy(nameComponent()->editor());
    retranslate();
}

void DaysOfWeekTagWidget::retranslate()
{
    ConfigureTagWidget::retranslate();
    m_question->setText(tr("On which days of the week is this tag active?"));
    for (DayCheckBoxWidget* box : m_days)
        box->setDay(box->day());
}

void DaysOfWeekTagWidget::setTag(std::int32_t tagId)
{
    bindNameAndNumber(tagId);
    for (DayCheckBoxWidget* box : m_days) {
        box->clearLabels();
        const std::int32_t owner = UsageTracker::getDayOfWeekTag(box->day());
        m_formerOwners[box->day()] =
            owner < 0 || owner == tagId ? Archive::INVALID_OBJECT : Archive::ObjectId(owner);
    }
    refresh(tagId);
}

void DaysOfWeekTagWidget::refresh(std::int32_t tagId)
{
    refreshNameAndNumber(tagId);
    if (tagId < 0)
        return;
    const auto tag = Archive::ConstObjectPtr<DaysOfWeekTag>::find(std::uint32_t(tagId));
    if (!tag)
        return;
    for (DayCheckBoxWidget* box : m_days) {
        const bool checked = tag->isDaySet(box->day());
        box->setChecked(checked);
        box->clearLabels();
        if (checked)
            continue;
        const std::int32_t owner = UsageTracker::getDayOfWeekTag(box->day());
        if (owner < 0)
            box->setWarningText(tr("Not set"));
        else
            box->setOwnerText(tagDisplayName(std::uint32_t(owner)));
    }
}

void DaysOfWeekTagWidget::onDayToggled(std::uint8_t day, bool checked)
{
    TovikUndoManager* undo = undoManager();
    const auto former = m_formerOwners.find(day);
    if (!undo || tagId() < 0 || former == m_formerOwners.end())
        return;
    std::unique_ptr<SetDayInDayOfWeekTagCommand> command;
    if (checked || former->second == Archive::INVALID_OBJECT)
        command =
            std::make_unique<SetDayInDayOfWeekTagCommand>(std::uint32_t(tagId()), day, checked);
    else
        command = std::make_unique<SetDayInDayOfWeekTagCommand>(former->second, day, true);
    undo->push(command);
}
