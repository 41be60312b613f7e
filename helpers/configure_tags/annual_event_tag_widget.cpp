#include "helpers/configure_tags/annual_event_tag_widget.h"

#include "helpers/configure_tags/day_month_widget.h"

#include "helpers/configure_tags/components/tag_name_component.h"

#include "commands/set_annual_event_tag_date_command.h"
#include "commands/tovik_undo_manager.h"

#include "model/annual_event_tag.h"

#include "archive/const_object_ptr.h"

#include <QLabel>
#include <QVBoxLayout>

#include <memory>

AnnualEventTagWidget::AnnualEventTagWidget(TovikAppEngine& engine, QWidget* parent)
    : ConfigureTagWidget(engine, true, parent), m_label(new QLabel(this)),
      m_date(new DayMonthWidget(this))
{
    mainLayout()->addWidget(m_label);
    mainLayout()->addWidget(m_date);
    mainLayout()->addStretch(0);
    setFocusProxy(nameComponent()->editor());
    connect(m_date, &DayMonthWidget::dateChanged, this,
            [this](int day, Zelkor::Month month) { onDateChanged(day, month); });
    retranslate();
}

void AnnualEventTagWidget::retranslate()
{
    ConfigureTagWidget::retranslate();
    m_label->setText(tr("Set when this season starts each year"));
}

void AnnualEventTagWidget::setTag(std::int32_t tagId)
{
    bindNameAndNumber(tagId);
    refresh(tagId);
}

void AnnualEventTagWidget::refresh(std::int32_t tagId)
{
    refreshNameAndNumber(tagId);
    if (tagId < 0)
        return;
    const auto tag = Archive::ConstObjectPtr<AnnualEventTag>::find(std::uint32_t(tagId));
    if (!tag)
        return;
    m_date->setDay(tag->day());
    if (tag->monthIndex() != int(m_date->month()))
        m_date->setMonth(Zelkor::Month(tag->monthIndex()));
}

void AnnualEventTagWidget::onDateChanged(int day, Zelkor::Month month)
{
    TovikUndoManager* undo = undoManager();
    if (!undo || tagId() < 0)
        return;
    auto command =
        std::make_unique<SetAnnualEventTagDateCommand>(std::uint32_t(tagId()), day, int(month));
    undo->push(command);
}
