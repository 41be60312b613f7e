// What a theme context wraps: the engine's root QML context and the station's models as the
// touch project manager and the schedule view coordinator hand them out. None is owned.
#pragma once

class QQmlContext;

namespace Touch {

class ActiveSkin;
class DateTimeFormat;
class GroupObjectModel;
class ProjectModel;
class SceneObjectModel;
class ScheduleViewCoordinator;
class SpaceObjectModel;
class SystemTimeMonitor;
class TagObjectModel;
class TagSetObjectModel;
class ThemeManager;

struct ThemeContextInputs
{
    QQmlContext* rootContext = nullptr;
    DateTimeFormat* dateTimeFormat = nullptr;
    ProjectModel* projectModel = nullptr;
    ActiveSkin* activeSkin = nullptr;
    ThemeManager* themeManager = nullptr;
    SystemTimeMonitor* systemTimeMonitor = nullptr;
    GroupObjectModel* groupModel = nullptr;
    SceneObjectModel* sceneModel = nullptr;
    SpaceObjectModel* spaceModel = nullptr;
    TagObjectModel* tagModel = nullptr;
    TagSetObjectModel* tagSetModel = nullptr;
    ScheduleViewCoordinator* coordinator = nullptr;
};

} // namespace Touch
