// The page steps' working copy of the touch station configuration: the first station's page set
// and project page names, every station's hidden tag sets, and the models the pages show
// (fixture page tree, child spaces, tag sets, project pages). Writes everything back to every
// station in one transaction.
#pragma once

#include "model/interface/page_set.h"
#include "model/interface/welcome_page_settings.h"

#include "zelkor_core/containers/bitvector.h"

#include <QObject>

#include <map>
#include <set>
#include <vector>

class ActiveFixturePageTemplates;
class CheckableTagSetProxyModel;
class ChildSpaceFilterModel;
class EditableTagSetFilterModel;
class FixturePageModel;
class ProjectPageTemplatesModel;
class TagSortFilterModel;
class TovikAppEngine;

class PageModelCoordinator : public QObject
{
    Q_OBJECT
public:
    // Throws std::runtime_error when the stations are in different spaces.
    PageModelCoordinator(const bitvector& stations, TovikAppEngine& engine,
                         QObject* parent = nullptr);
    ~PageModelCoordinator() override;

    FixturePageModel* fixturePageModel() const { return m_fixturePageModel; }
    ChildSpaceFilterModel* childSpaceModel() const { return m_childSpaceModel; }
    EditableTagSetFilterModel* tagSetModel() const { return m_tagSetModel; }
    ActiveFixturePageTemplates* activeTemplates() const { return m_activeTemplates; }
    ProjectPageTemplatesModel* projectPageTemplates() const { return m_projectPageTemplates; }
    CheckableTagSetProxyModel* checkableTagSets() const { return m_checkableTagSets; }
    const std::vector<PageSet>& pageSets() const { return m_pageSets; }

    // The page set being edited; the default-page selector writes its default page directly.
    PageSet currentPageSet;

    // Drops the unsaved edits of the current page set and the fixture pages.
    void reloadCurrentPageSet();
    void storeCurrentPageSet();
    void applyProjectPageSelection();
    bool setWelcomePageSettings(const Touch::WelcomePageSettings& settings);
    std::set<Touch::FixturePageKey> keysShowingTemplate(Touch::PageTemplateType type) const;
    // Zone index (0 A, 1 B) -> image file of each zone in Image mode of the first page set.
    std::map<std::uint8_t, QString> welcomeZoneImages() const;
    // Pages, names, images and hidden tag sets to every station, in one transaction.
    void applyToStations();

signals:
    void welcomePageOptionsChanged(Touch::WelcomePageSettings welcomePageSettings);

private:
    void loadFromStations();
    void makeCurrent(const PageSet& pageSet);
    void validateDefaultPage();
    void writeStations();

    bitvector m_stations;
    TovikAppEngine& m_engine;
    FixturePageModel* m_fixturePageModel = nullptr;
    ChildSpaceFilterModel* m_childSpaceModel = nullptr;
    TagSortFilterModel* m_sortedTags = nullptr;
    EditableTagSetFilterModel* m_tagSetModel = nullptr;
    ActiveFixturePageTemplates* m_activeTemplates = nullptr;
    ProjectPageTemplatesModel* m_projectPageTemplates = nullptr;
    CheckableTagSetProxyModel* m_checkableTagSets = nullptr;
    std::vector<PageSet> m_pageSets;
};
