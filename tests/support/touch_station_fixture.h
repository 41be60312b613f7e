// A touch station as its host runs it: a QQuickWidget whose shell holds the "contentContainer"
// item, one Touch::AppEngine over the widget's QML engine, recording comms and schedule
// channels, and the project data of a small fixture station:
//   spaces   1 Building > 2 Hall (scene recall, intensity master and override),
//            3 Office (scene recall, intensity master)
//   groups   10 Wash in Hall (intensity override)
//   scenes   Hall: 21 "Bright" 3, 20 "Off" 0, 22 "Warm" 1; Office: 23 "Focus" 1, 24 "Off" 0
//   tag sets 3 Seasons (Summer 30, Winter 31), 8 Days (Workday 80, Holiday 81)
//   events   1 recalls scene 21, 2 activates tag 31
// Shared by the touch engine tests, the screenshot program and the engine benchmark.
#pragma once

#include "tests/support/visible_item.h"
#include "tests/touch/models/recording_schedule_comms.h"
#include "tests/touch/models/sends_recording_comms.h"

#include "touch/appengine/app_engine.h"
#include "touch/base/project_data.h"
#include "touch/base/project_data_package.h"
#include "touch/base/theme_library.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QUuid>

#include <memory>

inline const QUuid& standardThemeId()
{
    static const QUuid id(QStringLiteral("{5f1c2a7e-3b9d-4e60-8a24-71d0c6b3e915}"));
    return id;
}

inline Touch::SpaceEntry fixtureSpace(int number, const char* name,
                                      std::map<Touch::SceneId, Touch::SceneEntry> scenes,
                                      std::set<Touch::SpaceId> children = {})
{
    Touch::SpaceEntry entry;
    entry.userNumber = number;
    entry.sortOrder = number;
    entry.name = QString::fromUtf8(name);
    entry.colour = 0xff3d8fe0u;
    entry.scenes = std::move(scenes);
    entry.childSpaces = std::move(children);
    return entry;
}

inline Touch::TagSetEntry fixtureTagSet(Touch::TagSetId id, const char* name, int number,
                                        std::uint32_t colour, std::vector<Touch::TagEntry> tags)
{
    Touch::TagSetEntry entry;
    entry.id = id;
    entry.name = QString::fromUtf8(name);
    entry.userNumber = number;
    entry.colour = colour;
    entry.manualOverrideAllowed = true;
    entry.tags = std::move(tags);
    return entry;
}

inline std::unique_ptr<Touch::ProjectData>
fixtureStationData(const QUuid& theme = standardThemeId())
{
    using T = Touch::PageTemplateType;
    const auto entries = [](std::initializer_list<T> types) {
        PageSet::Entries out;
        for (T type : types)
            out.emplace_back(type, Touch::PageTemplateOptionFlags());
        return out;
    };
    auto data = std::make_unique<Touch::ProjectData>();
    data->theme = theme;
    data->rootSpace = 1;
    data->spaces[1] = fixtureSpace(1, "Building", {}, {2, 3});
    data->spaces[2] =
        fixtureSpace(2, "Hall", {{21, {3, "Bright"}}, {20, {0, "Off"}}, {22, {1, "Warm"}}});
    data->spaces[2].groups = {10};
    data->spaces[3] = fixtureSpace(3, "Office", {{23, {1, "Focus"}}, {24, {0, "Off"}}});
    data->groups[10] = Touch::GroupEntry{1, QStringLiteral("Wash"), 0xffe07030u};
    PageSet pages;
    pages.fixturePages[{Touch::FixturePageKey::SpaceOwner, 2}] =
        entries({T::SceneRecall, T::IntensityMaster, T::IntensityOverride});
    pages.fixturePages[{Touch::FixturePageKey::SpaceOwner, 3}] =
        entries({T::SceneRecall, T::IntensityMaster});
    pages.fixturePages[{Touch::FixturePageKey::GroupOwner, 10}] = entries({T::IntensityOverride});
    pages.projectPages = entries({T::Welcome, T::Spaces, T::Tags, T::Schedule});
    data->pageSets.push_back(pages);
    data->tagSets = {
        fixtureTagSet(3, "Seasons", 1, 0xff40b070u, {{30, "Summer", 1}, {31, "Winter", 2}}),
        fixtureTagSet(8, "Days", 2, 0xffd0a030u, {{80, "Workday", 1}, {81, "Holiday", 2}})};
    data->visibleTagSets = Touch::IdBits(9);
    data->events = {{1, Touch::EventDisplayRecord::sceneTarget, 21, true},
                    {2, Touch::EventDisplayRecord::otherTarget, 31, false}};
    return data;
}

// The host's shell: the theme window goes into its "contentContainer".
struct TouchStationHost
{
    explicit TouchStationHost(const Touch::ThemeLibrary* themes, QSize size = QSize(1024, 600))
    {
        static const bool software =
            (QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software), true);
        Q_UNUSED(software)
        view = std::make_unique<QQuickWidget>();
        view->resize(size);
        // As a station window does: the engine first, then the shell.
        engine = std::make_unique<Touch::AppEngine>(*view->engine(), themes);
        engine->setCommsInterface(comms, scheduleComms);
        QQmlComponent component(view->engine());
        component.setData("import QtQuick 2.12\n"
                          "Rectangle { color: \"black\"\n"
                          "  Item { objectName: \"contentContainer\"; anchors.fill: parent } }\n",
                          QUrl(QStringLiteral("file:///touch_station_shell.qml")));
        shell.reset(qobject_cast<QQuickItem*>(component.create()));
        if (shell) {
            shell->setParentItem(view->quickWindow()->contentItem());
            shell->setSize(size);
            container = shell->findChild<QQuickItem*>(QStringLiteral("contentContainer"));
        }
        engine->setContentContainer(container);
    }
    ~TouchStationHost()
    {
        engine.reset();
        shell.reset();
        view.reset();
    }

    bool load(std::unique_ptr<Touch::ProjectData> data, const QByteArray& raw = QByteArray())
    {
        Touch::ProjectDataPackage package{std::move(data), raw};
        return engine->loadProjectData(package, raw);
    }

    std::shared_ptr<SendsRecordingComms> comms = std::make_shared<SendsRecordingComms>();
    std::shared_ptr<RecordingScheduleComms> scheduleComms =
        std::make_shared<RecordingScheduleComms>();
    std::unique_ptr<QQuickWidget> view;
    std::unique_ptr<Touch::AppEngine> engine;
    std::unique_ptr<QQuickItem> shell;
    QQuickItem* container = nullptr;
};
