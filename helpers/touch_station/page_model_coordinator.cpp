#include "helpers/touch_station/page_model_coordinator.h"

#include "helpers/touch_station/active_fixture_page_templates.h"
#include "helpers/touch_station/checkable_tag_set_proxy_model.h"
#include "helpers/touch_station/fixture_page_model.h"
#include "helpers/touch_station/project_page_templates_model.h"

#include "models/child_space_filter_model.h"
#include "models/item_model_engine_services.h"
#include "models/space_model.h"
#include "models/tags/editable_tag_set_filter_model.h"
#include "models/tags/engine_tag_model.h"
#include "models/tags/tag_sort_filter_model.h"

#include "operations/id_set_walks.h"
#include "operations/station_page_operations.h"

#include "project/pendax_project_resource_manager.h"

#include "model/touch_station.h"

#include "zelkor_widgets/archive_command.h"

#include "archive/archive_exception.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <algorithm>
#include <stdexcept>

namespace {

// The tag set bits a station's Tags page reads.
constexpr std::size_t loadedTagSetBits = 40;

} // namespace

PageModelCoordinator::PageModelCoordinator(const bitvector& stations, TovikAppEngine& engine,
                                           QObject* parent)
    : QObject(parent), m_stations(stations), m_engine(engine)
{
    m_activeTemplates = new ActiveFixturePageTemplates(this);
    m_fixturePageModel = new FixturePageModel(m_activeTemplates, engine, this);
    m_childSpaceModel = new ChildSpaceFilterModel(engineSpaceModel(engine), this);
    m_sortedTags = new TagSortFilterModel(this);
    m_sortedTags->setTagModel(engineTagModel(engine));
    m_tagSetModel = new EditableTagSetFilterModel(this);
    m_tagSetModel->setSourceModel(m_sortedTags);
    m_checkableTagSets = new CheckableTagSetProxyModel(this);
    m_checkableTagSets->setSourceModel(m_tagSetModel);
    m_projectPageTemplates = new ProjectPageTemplatesModel(this);
    if (m_stations.none())
        return;
    const PendaxOperations::CommonLocation location =
        PendaxOperations::commonStationSpace(m_stations);
    if (location.state == PendaxOperations::CommonLocation::DifferentSpaces)
        throw std::runtime_error("The selected devices are in different spaces.");
    if (location.state == PendaxOperations::CommonLocation::NoObject)
        return;
    m_fixturePageModel->setRootSpace(location.spaceId);
    loadFromStations();
    m_childSpaceModel->setParentSpace(std::int32_t(location.spaceId));
}

PageModelCoordinator::~PageModelCoordinator() = default;

void PageModelCoordinator::loadFromStations()
{
    // The pages come from the first station there is: a deleted station of the set must not
    // make the others load, and then be written, the default pages instead of their own.
    bool loaded = false;
    CheckableTagSetProxyModel::ExcludedTagSets excluded;
    for (const std::size_t id : Zelkor::setBitIds(m_stations)) {
        const auto station = Archive::findCurrentObject<TouchStation>(std::uint32_t(id));
        if (!station)
            continue;
        if (!loaded) {
            m_pageSets = station->pageSets();
            makeCurrent(m_pageSets.empty() ? PageSet() : m_pageSets.front());
            m_projectPageTemplates->loadFromStation(*station);
            loaded = true;
        }
        bitvector hidden = station->visibleTagSets();
        hidden.resize(loadedTagSetBits);
        excluded[std::uint32_t(id)] = hidden;
    }
    m_checkableTagSets->excludedTagSets = excluded;
}

void PageModelCoordinator::makeCurrent(const PageSet& pageSet)
{
    currentPageSet = pageSet;
    m_activeTemplates->setPageTemplates(currentPageSet.fixturePages);
}

void PageModelCoordinator::reloadCurrentPageSet()
{
    makeCurrent(m_pageSets.empty() ? PageSet() : m_pageSets.front());
}

bool PageModelCoordinator::setWelcomePageSettings(const Touch::WelcomePageSettings& settings)
{
    if (settings == currentPageSet.welcomePageSettings)
        return false;
    currentPageSet.welcomePageSettings = settings;
    emit welcomePageOptionsChanged(settings);
    return true;
}

void PageModelCoordinator::applyProjectPageSelection()
{
    PageSet::Entries pages;
    for (int code = 200; code <= 204; ++code) {
        const auto type = Touch::PageTemplateType(code);
        if (m_projectPageTemplates->isPageChecked(type))
            pages.emplace_back(type, Touch::PageTemplateOptionFlags());
    }
    currentPageSet.projectPages = pages;
    validateDefaultPage();
}

void PageModelCoordinator::validateDefaultPage()
{
    // Only a project page or an owner's fixture page can lose its page; anything else stays.
    PageIdentifier& page = currentPageSet.defaultPage;
    if (page.isProjectPage() || page.isSpaceFixturePage() || page.isGroupFixturePage()) {
        if (!currentPageSet.isValidPage(page))
            page.clear();
    }
}

void PageModelCoordinator::storeCurrentPageSet()
{
    currentPageSet.fixturePages = m_activeTemplates->pageTemplates();
    validateDefaultPage();
    if (m_pageSets.empty())
        m_pageSets.insert(m_pageSets.begin(), currentPageSet);
    else
        m_pageSets.front() = currentPageSet;
}

std::set<Touch::FixturePageKey>
PageModelCoordinator::keysShowingTemplate(Touch::PageTemplateType type) const
{
    std::set<Touch::FixturePageKey> keys;
    for (const auto& [key, entries] : currentPageSet.fixturePages)
        if (PageSet::holdsType(entries, type))
            keys.insert(key);
    return keys;
}

std::map<std::uint8_t, QString> PageModelCoordinator::welcomeZoneImages() const
{
    if (m_pageSets.empty())
        return {};
    return m_pageSets.front().welcomeImages();
}

void PageModelCoordinator::applyToStations()
{
    const QString what = tr("Error updating pages");
    // Beginning the transaction fails too (inside another one, or while changes are delivered):
    // reported like any fault of the write. An uncommitted transaction rolls back as it ends.
    try {
        Archive::EditTransaction transaction;
        writeStations();
        transaction.commit();
    } catch (const Archive::archive_exception& error) {
        if (ArchiveCommand::archiveErrorHandler)
            ArchiveCommand::archiveErrorHandler(what, error);
    } catch (...) {
        if (ArchiveCommand::errorHandler)
            ArchiveCommand::errorHandler(what);
    }
}

void PageModelCoordinator::writeStations()
{
    const auto resources =
        Archive::editObject<PendaxProjectResourceManager>(PendaxProjectResourceManager::fixedId);
    const std::map<std::uint8_t, QString> images = welcomeZoneImages();
    const std::map<Touch::PageTemplateType, QString> names = m_projectPageTemplates->pageNames();
    for (const std::size_t id : Zelkor::setBitIds(m_stations)) {
        if (!Archive::findCurrentObject<TouchStation>(std::uint32_t(id)))
            continue;
        const auto station = Archive::editObject<TouchStation>(std::uint32_t(id));
        if (!station)
            continue;
        TouchStation::PageNames pageNames = station->getPageNames();
        for (const auto& [type, name] : names) {
            if (name.isEmpty())
                pageNames.erase(std::uint8_t(type));
            else
                pageNames[std::uint8_t(type)] = name;
        }
        station->setPageNames(pageNames);
        if (resources)
            for (const auto& [zone, path] : images)
                PendaxOperations::setStationImage(zone, *station, *resources, path);
        const auto& excluded = m_checkableTagSets->excludedTagSets;
        const auto hidden = excluded.find(std::uint32_t(id));
        if (hidden != excluded.end())
            station->setVisibleTagSets(hidden->second);
    }
    PendaxOperations::setStationPages(m_stations, m_pageSets);
}
