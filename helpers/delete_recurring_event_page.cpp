#include "helpers/delete_recurring_event_page.h"

#include "operations/schedule_generator_kind.h"

#include "scheduling/scheduling_event.h"

#include "archive/const_object_ptr.h"

DeleteRecurringEventPage::DeleteRecurringEventPage(QWidget* helper) : HelperMenuPage(helper)
{
    const auto option = [](const QString& text, Option value) {
        return Entry{text, QString(), 0, QVariant::fromValue(value)};
    };
    setOptions({option(tr("Delete all events in this series"), AllEvents),
                option(tr("Delete this event only"), ThisEventOnly),
                option(tr("Delete this and all future events"), ThisAndFutureEvents)});
}

DeleteRecurringEventPage::~DeleteRecurringEventPage() = default;

void DeleteRecurringEventPage::enter()
{
    const auto event = Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(eventId);
    const bool generated = event && generatorKindOf(*event) != userEventKind;
    setOptionEnabled(QVariant::fromValue(AllEvents), !generated);
    setOptionEnabled(QVariant::fromValue(ThisAndFutureEvents), !generated);
    setOptionEnabled(QVariant::fromValue(ThisEventOnly), true);
}

bool DeleteRecurringEventPage::leave(HelperLeaveReason)
{
    eventId = Archive::INVALID_OBJECT;
    instanceDate = QDate();
    return true;
}
