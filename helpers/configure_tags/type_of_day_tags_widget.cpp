#include "helpers/configure_tags/type_of_day_tags_widget.h"

#include "helpers/configure_tags/tag_list_widget.h"

#include "models/tags/engine_tag_model.h"
#include "models/tags/tag_model.h"

#include "model/days_of_week_tag.h"

#include "zelkor_core/calendar_texts.h"

#include "archive/const_object_ptr.h"

#include <QStringList>

namespace {

constexpr std::uint8_t everyWeekday = 0x7F;

} // namespace

TypeOfDayTagsWidget::TypeOfDayTagsWidget(TovikAppEngine& engine, QWidget* parent)
    : TagListTagsWidget(engine, 0, parent), m_engine(engine)
{
    retranslate();
}

void TypeOfDayTagsWidget::retranslate()
{
    list()->setTitle(tr("Specify your day types and when they occur:"));
}

void TypeOfDayTagsWidget::setTagSet(std::int32_t tagSetId)
{
    TagListTagsWidget::setTagSet(tagSetId);
    m_assignedDaysKnown = false;
}

void TypeOfDayTagsWidget::refresh(std::int32_t tagSetId)
{
    TagListTagsWidget::refresh(tagSetId);
    m_assignedDaysKnown = false;
}

std::uint8_t TypeOfDayTagsWidget::assignedDays() const
{
    if (m_assignedDaysKnown)
        return m_assignedDays;
    m_assignedDays = 0;
    m_assignedDaysKnown = true;
    const TagModel* model = engineTagModel(m_engine);
    const std::vector<int>* tagIds = model ? model->tagIdsOfSet(tagSetId()) : nullptr;
    if (!tagIds)
        return m_assignedDays;
    for (const int tagId : *tagIds) {
        const auto tag = Archive::ConstObjectPtr<Tag>::find(std::uint32_t(tagId));
        if (const auto* days = dynamic_cast<const DaysOfWeekTag*>(tag.get()))
            m_assignedDays |= days->dayMask() & everyWeekday;
    }
    return m_assignedDays;
}

bool TypeOfDayTagsWidget::canFinish()
{
    return assignedDays() == everyWeekday;
}

QString TypeOfDayTagsWidget::unassignedDayNames() const
{
    QStringList names;
    const std::uint8_t days = assignedDays();
    for (int day = 0; day < 7; ++day)
        if (!(days & (1u << day)))
            names << dayName(day);
    return names.join(QStringLiteral(", "));
}

std::pair<QString, QString> TypeOfDayTagsWidget::invalidMessage() const
{
    const std::uint8_t days = assignedDays();
    int missing = 0;
    for (int day = 0; day < 7; ++day)
        if (!(days & (1u << day)))
            ++missing;
    if (missing == 0)
        return {};
    return {
        tr("All days must have an assigned tag."),
        tr("The following day(s) are unassigned: %1.", nullptr, missing).arg(unassignedDayNames())};
}
