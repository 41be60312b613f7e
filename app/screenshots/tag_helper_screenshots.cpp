#include "tag_helper_screenshots.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "helpers/configure_tags/annual_event_tag_widget.h"
#include "helpers/configure_tags/configure_tags_helper_pages.h"
#include "helpers/configure_tags/day_or_night_tags_widget.h"
#include "helpers/configure_tags/days_of_week_tag_widget.h"

#include "commands/set_day_in_day_of_week_tag_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "commands/operations/tag_set_operations.h"

#include "appengine/tovik_app_engine.h"

#include "model/astro_or_actual_time_tag.h"
#include "model/tag_set.h"

#include "archive/const_object_ptr.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <QApplication>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>

namespace {

void settleEngine(TovikAppEngine& engine)
{
    QApplication::processEvents();
    engine.afterArchiveEdit();
    QApplication::processEvents();
}

// The editor alone in a helper-sized window.
bool writeEditorImage(QWidget& editor, const QString& path)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    editor.setParent(&window);
    layout->addWidget(&editor);
    window.resize(520, 420);
    const bool ok = writeWindowImage(window, path);
    editor.setParent(nullptr);
    return ok;
}

} // namespace

bool writeTagHelperImages(TovikApp& app, const QString& folder)
{
    TovikAppEngine* engine = app.engine();
    if (!engine || !engine->hasActiveProject() || !engine->flavour()) {
        std::fprintf(stderr, "no project is open for tag-sets-page.png\n");
        return false;
    }
    std::uint32_t typeOfDay = Archive::INVALID_OBJECT;
    std::uint32_t season = Archive::INVALID_OBJECT;
    std::uint32_t dayNight = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(0);
        typeOfDay = TovikOperations::createTagSet(TagSet::Type::TypeOfDay, *engine->flavour());
        season = TovikOperations::createTagSet(TagSet::Type::Season, *engine->flavour());
        dayNight = TovikOperations::createTagSet(TagSet::Type::DayNight, *engine->flavour());
        // Daytime at 20:00 starts after Night-time at sunset.
        const std::uint32_t daytime =
            Archive::ConstObjectPtr<TagSet>::findCurrent(dayNight)->tagAt(1);
        Archive::editObject<AstroOrActualTimeTag>(daytime)->setActualTime(QTime(20, 0));
        transaction.commit();
    }
    settleEngine(*engine);
    const std::uint32_t working = Archive::ConstObjectPtr<TagSet>::find(typeOfDay)->tagAt(1);
    // Wednesday belongs to no tag.
    if (TovikUndoManager* undo = engineUndoManager(*engine)) {
        auto command = std::make_unique<SetDayInDayOfWeekTagCommand>(working, 3, false);
        undo->push(command);
    }
    settleEngine(*engine);

    bool ok = true;
    {
        QWidget helper;
        auto* layout = new QVBoxLayout(&helper);
        auto* page = new TagSetsPage(&helper, *engine);
        layout->addWidget(page);
        helper.resize(520, 640);
        ok = writeWindowImage(helper, folder + QStringLiteral("/tag-sets-page.png")) && ok;
    }
    {
        DaysOfWeekTagWidget editor(*engine);
        editor.selectTag(std::int32_t(working));
        ok = writeEditorImage(editor, folder + QStringLiteral("/type-of-day-tag.png")) && ok;
    }
    {
        AnnualEventTagWidget editor(*engine);
        editor.selectTag(std::int32_t(Archive::ConstObjectPtr<TagSet>::find(season)->tagAt(0)));
        ok = writeEditorImage(editor, folder + QStringLiteral("/season-tag.png")) && ok;
    }
    {
        DayOrNightTagsWidget widget(*engine);
        widget.selectTagSet(std::int32_t(dayNight));
        widget.canFinish();
        ok = writeEditorImage(widget, folder + QStringLiteral("/day-night-warning.png")) && ok;
    }
    return ok;
}
