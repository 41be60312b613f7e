#include "event_editor_screenshots.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "helpers/delete_event_widget.h"
#include "helpers/edit_end_time_widget.h"
#include "helpers/edit_recurrences_widget.h"
#include "helpers/edit_start_time_widget.h"

#include "tests/support/daily_schedule_event.h"

#include "commands/operations/tag_set_operations.h"

#include "operations/schedule_generator_kind.h"

#include "appengine/tovik_app_engine.h"

#include "model/auto_scheduled_object.h"
#include "model/tag.h"
#include "model/tag_set.h"

#include "archive/const_object_ptr.h"
#include "archive/edit_transaction.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cstdio>

namespace {

void settleEventEditorEngine(TovikAppEngine& engine)
{
    QApplication::processEvents();
    engine.afterArchiveEdit();
    QApplication::processEvents();
}

bool writePanels(TovikAppEngine& engine, Archive::ObjectId eventId, const QString& path)
{
    const auto event = Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(eventId);
    if (!event)
        return false;
    const std::uint8_t kind = generatorKindOf(*event);
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* start = new EditStartTimeWidget(engine, &window);
    auto* end = new EditEndTimeWidget(engine, &window);
    auto* recurrence = new EditRecurrencesWidget(engine, &window);
    for (QWidget* panel : std::initializer_list<QWidget*>{start, end, recurrence}) {
        auto* column = new QVBoxLayout;
        column->addWidget(panel);
        column->addStretch(1);
        layout->addLayout(column, 1);
    }
    start->setEvent(eventId, kind, QDate());
    end->setEvent(eventId, kind, QDate());
    recurrence->setEvent(eventId, kind, QDate());
    window.resize(1080, 560);
    return writeWindowImage(window, path);
}

} // namespace

bool writeEventEditorImages(TovikApp& app, const QString& folder)
{
    TovikAppEngine* engine = app.engine();
    if (!engine || !engine->hasActiveProject() || !engine->flavour()) {
        std::fprintf(stderr, "no project is open for event-editor-user.png\n");
        return false;
    }
    Archive::ObjectId userEvent = Archive::INVALID_OBJECT;
    std::uint32_t dayNight = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(0);
        userEvent = addDailyScheduleEvent(
            48, 0, QDateTime(QDate(2026, 2, 9), QTime(18, 30), Qt::UTC), 150, 5);
        dayNight = TovikOperations::createTagSet(TagSet::Type::DayNight, *engine->flavour());
        transaction.commit();
    }
    settleEventEditorEngine(*engine);
    const auto set = Archive::ConstObjectPtr<TagSet>::find(dayNight);
    const auto tag =
        Archive::ConstObjectPtr<Tag>::find(set ? set->tagAt(1) : Archive::INVALID_OBJECT);
    const auto* generated = dynamic_cast<const AutoScheduledObject*>(tag.get());
    const Archive::ObjectId dayEvent =
        generated ? generated->scheduledEventId() : Archive::INVALID_OBJECT;

    bool ok = writePanels(*engine, userEvent, folder + QStringLiteral("/event-editor-user.png"));
    ok = writePanels(*engine, dayEvent, folder + QStringLiteral("/event-editor-day-night.png")) &&
         ok;
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* popover = new DeleteEventWidget(&window);
        popover->setGeneratedFromTagRules(true);
        layout->addWidget(popover);
        window.resize(360, 200);
        ok = writeWindowImage(window, folder + QStringLiteral("/delete-generated-event.png")) && ok;
    }
    return ok;
}
