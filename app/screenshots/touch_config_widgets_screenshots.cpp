#include "touch_config_widgets_screenshots.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "helpers/touch_station/active_fixture_page_templates.h"
#include "helpers/touch_station/available_skins_widget.h"
#include "helpers/touch_station/checkable_tag_set_proxy_model.h"
#include "helpers/touch_station/fixture_page_model.h"
#include "helpers/touch_station/fixture_page_property_model.h"
#include "helpers/touch_station/fixture_page_property_widget.h"
#include "helpers/touch_station/page_model_coordinator.h"
#include "helpers/touch_station/preview_station_widget.h"
#include "helpers/touch_station/project_page_card_delegate.h"
#include "helpers/touch_station/project_page_templates_model.h"
#include "helpers/touch_station/select_default_page_widget.h"
#include "helpers/touch_station/select_fixture_page_widget.h"
#include "helpers/touch_station/select_skin_tag_widget.h"
#include "helpers/touch_station/tag_set_view_widget.h"
#include "helpers/touch_station/theme_model_coordinator.h"
#include "helpers/touch_station/touch_station_access_code_widget.h"
#include "helpers/touch_station/welcome_zone_edit_widget.h"

#include "property_models/touch_station_property_model.h"

#include "touch/appengine/theme_library_model.h"
#include "touch/appengine/touch_engine_services.h"
#include "touch/base/theme_library.h"

#include "appengine/selection_engine_services.h"
#include "appengine/station_library.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/usage_tracker.h"

#include "operations/tag_creation.h"

#include "model/group.h"
#include "model/space.h"
#include "model/tag.h"
#include "model/tag_set.h"
#include "model/touch_station.h"

#include "archive/const_object_ptr.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include "zelkor_core/containers/bitvector.h"

#include <QApplication>
#include <QListView>
#include <QPolygonF>
#include <QUndoStack>
#include <QVBoxLayout>

#include <cstdio>
#include <exception>
#include <memory>

namespace {

using PageType = Touch::PageTemplateType;

template <class T> Archive::ObjectId add(Archive::ObjectPtr<T> object)
{
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(getArrayIdForType<T>(), id, object);
    return id;
}

Archive::ObjectId addSpace(const QString& name, std::uint32_t number, QRgb colour)
{
    auto space = Archive::ObjectPtr<Space>::create();
    space->setOutline(QPolygonF(QRectF(0, 0, 100, 100)));
    space->setLocation(SpaceLocation(0, QPointF(10, 10)));
    space->setUserId(UserObjectId(number, name));
    space->setColour(colour);
    const Archive::ObjectId id = add(space);
    // As the space operations do: the usage tracker's space tree learns of it at once.
    UsageTracker::addSpace(*Archive::ConstObjectPtr<Space>::findCurrent(id));
    return id;
}

Archive::ObjectId addGroup(Archive::ObjectId space, const QString& name, std::uint32_t number,
                           QRgb colour)
{
    auto group = Archive::ObjectPtr<Group>::create(Group::Space);
    group->setSpaceId(space);
    group->setUserId(UserObjectId(number, name));
    group->setColour(colour);
    return add(group);
}

Archive::ObjectId addTagSet(const QString& name, std::uint32_t number, QRgb colour,
                            const QStringList& tags)
{
    auto tagSet = Archive::ObjectPtr<TagSet>::create();
    tagSet->setUserObjectId(UserObjectId(number, name));
    tagSet->setEditableByControlPanel(true);
    tagSet->setColour(colour);
    const Archive::ObjectId id = add(tagSet);
    // As the tag creation does: numbered from the set's pool, listed by the set and recorded
    // with the usage records, whose owner the tag model reads to show the tag below its set.
    for (const QString& tagName : tags) {
        auto tag = Archive::ObjectPtr<Tag>::create();
        tag->setUserObjectId(UserObjectId(0, tagName));
        const Archive::ObjectId tagId = add(tag);
        TagOperations::addTagToTagSet(*Archive::editObject<Tag>(tagId), id);
    }
    return id;
}

struct Project
{
    Archive::ObjectId foyer = Archive::INVALID_OBJECT;
    Archive::ObjectId gallery = Archive::INVALID_OBJECT;
    Archive::ObjectId foyerGroup = Archive::INVALID_OBJECT;
    Archive::ObjectId moods = Archive::INVALID_OBJECT;
    Archive::ObjectId station = Archive::INVALID_OBJECT;
};

// The spaces, groups, tag sets and the station, committed as another editor would.
Project fillProject(TovikAppEngine& engine, const QUuid& theme)
{
    Project project;
    {
        Archive::EditTransaction transaction(0);
        project.foyer = addSpace(QStringLiteral("Foyer"), 41, 0xFF2A7FD4);
        project.gallery = addSpace(QStringLiteral("Gallery"), 42, 0xFFE8A317);
        project.foyerGroup =
            addGroup(project.foyer, QStringLiteral("Foyer downlights"), 41, 0xFF3CB371);
        addGroup(project.gallery, QStringLiteral("Gallery spots"), 42, 0xFFB03060);
        project.moods = addTagSet(QStringLiteral("Moods"), 41, 0xFF7B68EE,
                                  {QStringLiteral("Calm"), QStringLiteral("Party")});
        addTagSet(QStringLiteral("Seasons"), 42, 0u, {QStringLiteral("Winter")});
        PageSet pages;
        pages.fixturePages[Touch::FixturePageKey(Touch::FixturePageKey::SpaceOwner,
                                                 project.foyer)] = {
            PageTemplateEntry(PageType::SceneRecall, Touch::SceneRecallShowIntensityMaster),
            PageTemplateEntry(PageType::IntensityMaster, {})};
        pages.fixturePages[Touch::FixturePageKey(Touch::FixturePageKey::GroupOwner,
                                                 project.foyerGroup)] = {
            PageTemplateEntry(PageType::ColourOverride, {})};
        pages.projectPages = {PageTemplateEntry(PageType::Welcome, {}),
                              PageTemplateEntry(PageType::Tags, {})};
        pages.defaultPage.setFixturePage(
            PageType::SceneRecall,
            Touch::FixturePageKey(Touch::FixturePageKey::SpaceOwner, project.foyer));
        auto station = Archive::ObjectPtr<TouchStation>::create();
        // A touch panel of the catalogue: its settings offer the access code and the shortcut.
        if (const StationModel* panel = engine.stationLibrary().entryAt(0))
            station->setModel(*panel);
        station->setSpaceLocation(SpaceLocation(0, QPointF(20, 20)));
        station->setPageSets({pages});
        station->setTheme({theme, 1});
        station->setDefaultSkin(1);
        station->setSkinTagSetId(project.moods);
        station->setAccessCode(QStringLiteral("2580"));
        station->setAccessCodeRequired(true);
        project.station = add(station);
        transaction.commit();
    }
    QApplication::processEvents();
    engine.afterArchiveEdit();
    return project;
}

// The widget alone in a window of the size.
bool writeAlone(QWidget* widget, const QSize& size, const QString& path)
{
    QWidget frame;
    auto* layout = new QVBoxLayout(&frame);
    layout->setContentsMargins(16, 16, 16, 16);
    widget->setParent(&frame);
    layout->addWidget(widget);
    frame.resize(size);
    return writeWindowImage(frame, path);
}

} // namespace

bool writeTouchConfigWidgetImages(TovikApp& app, const QString& folder)
{
    TovikAppEngine* engine = app.engine();
    const Touch::ThemeLibrary* themes = engine ? engineThemeLibrary(*engine) : nullptr;
    ThemeLibraryModel* library = engine ? engineThemeLibraryModel(*engine) : nullptr;
    if (!engine || !app.isProjectOpen() || !themes || !library) {
        std::fprintf(stderr, "no open project with a theme library for touch-config-*.png\n");
        return false;
    }
    const QUuid theme = themes->defaultThemeId();
    const Project project = fillProject(*engine, theme);
    bitvector stations(std::size_t(project.station) + 1);
    stations.set(project.station);
    std::unique_ptr<PageModelCoordinator> pages;
    try {
        pages = std::make_unique<PageModelCoordinator>(stations, *engine);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "the page coordinator did not open: %s\n", error.what());
        return false;
    }
    TouchStationPropertyModel properties(stations, *engine);
    ThemeModelCoordinator themeCoordinator(stations, &properties, *engine);
    const auto file = [&](const char* name) {
        return folder + QStringLiteral("/touch-config-") + QLatin1String(name) +
               QStringLiteral(".png");
    };
    bool ok = true;

    {
        auto* view = new QListView;
        auto* delegate = new ProjectPageCardDelegate(view);
        view->setItemDelegate(delegate);
        view->setModel(pages->projectPageTemplates());
        ok = writeAlone(view, QSize(420, 360), file("cards")) && ok;
    }
    {
        auto* tree =
            new SelectFixturePageWidget(engineSpaceMetaData(*engine), engine->spaceGroupCache());
        tree->setModel(pages->fixturePageModel());
        ok = writeAlone(tree, QSize(420, 560), file("space-tree")) && ok;
    }
    {
        auto* carousel = new PreviewStationWidget;
        carousel->setTextRole(ThemeLibraryModel::NameRole);
        carousel->setImageRole(ThemeLibraryModel::PreviewRole);
        carousel->setModel(library);
        ok = writeAlone(carousel, QSize(640, 420), file("carousel")) && ok;
    }
    {
        auto* skins = new AvailableSkinsWidget(library);
        skins->setThemeId(theme);
        skins->setSkin(1);
        ok = writeAlone(skins, QSize(640, 420), file("skins")) && ok;
    }
    ok = writeAlone(new SelectSkinTagWidget(&themeCoordinator), QSize(420, 300),
                    file("tag-skins")) &&
         ok;
    ok = writeAlone(new TagSetViewWidget(pages->checkableTagSets()), QSize(420, 300),
                    file("tag-sets")) &&
         ok;
    {
        auto* defaultPage = new SelectDefaultPageWidget(pages.get());
        defaultPage->refresh();
        ok = writeAlone(defaultPage, QSize(520, 140), file("default-page")) && ok;
    }
    {
        QUndoStack stack;
        FixturePagePropertyModel fixturePages(pages->activeTemplates(), &stack);
        fixturePages.setSelectedKeys(
            {Touch::FixturePageKey(Touch::FixturePageKey::SpaceOwner, project.foyer)});
        ok = writeAlone(new FixturePagePropertyWidget(&fixturePages), QSize(520, 900),
                        file("fixture-editor")) &&
             ok;
    }
    {
        auto* accessCode = new TouchStationAccessCodeWidget;
        accessCode->setModel(&properties);
        ok = writeAlone(accessCode, QSize(420, 220), file("access-code")) && ok;
    }
    {
        auto* zone = new WelcomeZoneEditWidget(pages.get());
        zone->setZoneSettings(
            Touch::WelcomePageZoneSettings(Touch::WelcomePageZoneMode::ScenesPanel, project.foyer));
        ok = writeAlone(zone, QSize(520, 80), file("welcome-zone")) && ok;
    }
    return ok;
}
