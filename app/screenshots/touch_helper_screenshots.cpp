#include "touch_helper_screenshots.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "helpers/touch_station/configure_touch_station_helper.h"
#include "helpers/touch_station/select_skin_tag_widget.h"
#include "helpers/touch_station/set_skin_main_page.h"

#include "widgets/tovik_gui.h"

#include "model/touch_station.h"

#include "archive/const_object_ptr.h"
#include "archive/object_access.h"

#include "zelkor_core/containers/bitvector.h"

#include <QApplication>
#include <QListView>

#include <cstdio>
#include <memory>
#include <utility>

namespace {

using TouchHelper = ConfigureTouchStationHelper;

// The last touch station of the open project (the one the touch configuration widgets' images
// set up on the Standard theme with a skin tag set), or INVALID_OBJECT.
Archive::ObjectId lastTouchStation()
{
    for (Archive::ObjectId id = Archive::arraySlotCount(getArrayIdForType<TouchStation>()); id > 0;
         --id)
        if (Archive::ConstObjectPtr<TouchStation>::find(id - 1))
            return id - 1;
    return Archive::INVALID_OBJECT;
}

bool writeTouchHelperPage(TouchHelper& helper, QWidget& frame, HelperPageId page, const char* name,
                          const QString& folder)
{
    QApplication::processEvents();
    if (helper.pageId(helper.getCurrentPage()) != page) {
        std::fprintf(stderr, "touch helper: page %d was not reached for %s\n", page, name);
        return false;
    }
    return writeWindowImage(frame, folder + QStringLiteral("/touch-helper-") + QLatin1String(name) +
                                       QStringLiteral(".png"));
}

} // namespace

bool writeTouchHelperImages(TovikApp& app, const QString& folder)
{
    TovikAppEngine* engine = app.engine();
    const Archive::ObjectId station =
        app.isProjectOpen() ? lastTouchStation() : Archive::INVALID_OBJECT;
    if (!engine || !app.mainWindow() || station == Archive::INVALID_OBJECT) {
        std::fprintf(stderr, "no open project with a touch station for touch-helper-*.png\n");
        return false;
    }
    QWidget& frame = *app.mainWindow();
    QWidget* previousParent = HelperWidget::defaultParent;
    HelperWidget::defaultParent = &frame;
    bitvector stations(std::size_t(station) + 1);
    stations.set(station);
    auto helper = TouchHelper::createForStations(stations, *engine, nullptr);
    helper->open();
    bool ok = helper->isVisible();
    helper->goToPage(helper->page(TouchHelper::SelectThemePageId));
    // Each page as the helper's own navigation reaches it; the detours go back where they came
    // from, as their Commit and Select do.
    const std::pair<HelperPageId, const char*> pages[] = {
        {TouchHelper::SelectThemePageId, "theme"},
        {TouchHelper::SetSkinMainPageId, "skin"},
        {TouchHelper::SelectTagsetPageId, "tag-set"},
        {TouchHelper::SetDefaultSkinPageId, "default-skin"},
        {TouchHelper::SelectSkinForTagPageId, "tag-skin"},
        {TouchHelper::ConfigureFixturePagesPageId, "fixture-pages"},
        {TouchHelper::SelectProjectPagesPageId, "project-pages"},
        {TouchHelper::WelcomeOptionsPageId, "welcome"},
        {TouchHelper::TagSettingsPageId, "tags"},
        {TouchHelper::RenameProjectPagesPageId, "rename"},
        {TouchHelper::StationSettingsPageId, "settings"},
    };
    for (const auto& [id, name] : pages) {
        if (id == TouchHelper::ConfigureFixturePagesPageId)
            helper->goBackToPage(TouchHelper::SetSkinMainPageId);
        if (id == TouchHelper::TagSettingsPageId || id == TouchHelper::RenameProjectPagesPageId ||
            id == TouchHelper::StationSettingsPageId)
            helper->goBackToPage(TouchHelper::SelectProjectPagesPageId);
        // A tag's skin page opens from a click on the tag in the skin page's list, which names
        // the tag and shows its skin.
        if (id == TouchHelper::SelectSkinForTagPageId) {
            auto* skin =
                static_cast<SetSkinMainPage*>(helper->page(TouchHelper::SetSkinMainPageId));
            QListView* tags = skin->tagWidget()->view();
            const QModelIndex first = tags->model()->index(0, 0, tags->rootIndex());
            if (first.isValid())
                emit tags->clicked(first);
        }
        if (helper->getCurrentPage() != helper->page(id))
            helper->showPage(id);
        ok = writeTouchHelperPage(*helper, frame, id, name, folder) && ok;
    }
    helper->reject();
    helper.reset();
    HelperWidget::defaultParent = previousParent;
    QApplication::processEvents();
    return ok;
}
