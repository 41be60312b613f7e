#include "configure_tags_helper_screenshots.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "helpers/configure_tags/configure_tags_helper.h"
#include "helpers/configure_tags/configure_tags_helper_pages.h"
#include "helpers/configure_tags/select_behaviour_page.h"

#include "widgets/object_view_widget.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_segmented_control.h"

#include "commands/open_period_commands.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "commands/operations/tag_set_operations.h"

#include "appengine/tovik_app_engine.h"

#include "model/opening_times_tag_set.h"

#include "zelkor_core/containers/bitvector.h"

#include "archive/const_object_ptr.h"
#include "archive/edit_transaction.h"

#include <QAction>
#include <QApplication>

#include <cstdio>
#include <memory>

namespace {

bool writeTagsHelperPage(ConfigureTagsHelper& helper, QWidget& frame, HelperPageId page,
                         const char* name, const QString& folder)
{
    QApplication::processEvents();
    if (helper.currentPageId() != page) {
        std::fprintf(stderr, "configure tags helper: page %d was not reached for %s\n", page,
                     name);
        return false;
    }
    return writeWindowImage(frame, folder + QLatin1Char('/') + QLatin1String(name));
}

// A new opening-times set keeps three of its weekday periods.
std::uint32_t openingTimesWithThreePeriods(TovikAppEngine& engine)
{
    std::uint32_t id = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(0);
        id = TovikOperations::createTagSet(TagSet::Type::OpeningTimes, *engine.flavour());
        transaction.commit();
    }
    QApplication::processEvents();
    engine.afterArchiveEdit();
    const auto tagSet = Archive::ConstObjectPtr<OpeningTimesTagSet>::find(id);
    TovikUndoManager* undo = engineUndoManager(engine);
    if (!tagSet || !undo || tagSet->openPeriods().size() < 5)
        return id;
    bitvector dropped(std::size_t(tagSet->openPeriods()[4].id) + 1);
    dropped.set(tagSet->openPeriods()[1].id);
    dropped.set(tagSet->openPeriods()[3].id);
    auto command = std::make_unique<DeleteOpenPeriodCommand>(dropped, id);
    undo->push(command);
    QApplication::processEvents();
    engine.afterArchiveEdit();
    return id;
}

} // namespace

bool writeConfigureTagsHelperImages(TovikApp& app, const QString& folder)
{
    TovikAppEngine* engine = app.engine();
    if (!engine || !app.mainWindow() || !app.isProjectOpen() || !engine->flavour()) {
        std::fprintf(stderr, "no project is open for the configure tags images\n");
        return false;
    }
    const std::uint32_t openingTimes = openingTimesWithThreePeriods(*engine);
    QWidget& frame = *app.mainWindow();
    QWidget* previousParent = HelperWidget::defaultParent;
    HelperWidget::defaultParent = &frame;
    auto helper = std::make_unique<ConfigureTagsHelper>(*engine, nullptr);
    helper->open();

    bool ok = writeTagsHelperPage(*helper, frame, ConfigureTagsHelper::TagSetsPageId,
                                  "configure-tags-list.png", folder);
    helper->tagSetsPage()->list()->action(ObjectViewWidget::Add)->trigger();
    ok = writeTagsHelperPage(*helper, frame, ConfigureTagsHelper::SelectBehaviourPageId,
                             "configure-tags-behaviour.png", folder) &&
         ok;
    helper->onBehaviourSelected(QVariant::fromValue(TagSet::Type::DayNight));
    ok = writeTagsHelperPage(*helper, frame, ConfigureTagsHelper::TagSetPageId,
                             "configure-tags-day-night.png", folder) &&
         ok;
    helper->tagSetPage()->tabControl()->setCurrentIndex(1);
    ok = writeTagsHelperPage(*helper, frame, ConfigureTagsHelper::TagSetPageId,
                             "configure-tags-day-night-properties.png", folder) &&
         ok;
    helper->goBackToPage(ConfigureTagsHelper::TagSetsPageId);
    helper->onEditTagSet(openingTimes);
    ok = writeTagsHelperPage(*helper, frame, ConfigureTagsHelper::TagSetPageId,
                             "configure-tags-opening-times.png", folder) &&
         ok;
    // Back on the list, Finish keeps what was made and closes without a question.
    helper->goBackToPage(ConfigureTagsHelper::TagSetsPageId);
    helper->accept();
    helper.reset();
    HelperWidget::defaultParent = previousParent;
    QApplication::processEvents();
    return ok;
}
