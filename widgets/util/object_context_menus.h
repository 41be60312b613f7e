// The context menus that the plan canvas and the browser lists open for the same kinds of
// object, each built from the actions that the kind's property model owns, run modally at a
// global screen position and destroyed afterwards.
#pragma once

#include "archive/object_base.h"

#include <functional>

class ObjectContextMenuHost;
class QAction;
class QMenu;
class QPoint;

// Runs a menu and answers the chosen action (already triggered), or null. The default runs
// QMenu::exec at the position.
using ContextMenuExec = std::function<QAction*(QMenu& menu, const QPoint& globalPos)>;
// Replaces the way menus run; an empty function restores QMenu::exec.
void setContextMenuExec(ContextMenuExec exec);

// Each of these shows its menu only while the "Select" state is active.
void showControllerContextMenu(ObjectContextMenuHost& host, const QPoint& globalPos);
// From a list (fromList true) the menu leaves out "Combine", "Change space", "Align" and
// "Remove from canvas". The fixture id and the instance id travel as the data of the
// combining and aligning actions while the menu runs.
void showFixtureContextMenu(ObjectContextMenuHost& host, const QPoint& globalPos, bool fromList,
                            Archive::ObjectId fixtureId, Archive::ObjectId fixtureInstanceId);
void showGroupContextMenu(ObjectContextMenuHost& host, const QPoint& globalPos);
// Stations and remote devices.
void showItemContextMenu(ObjectContextMenuHost& host, const QPoint& globalPos);
void showSpaceContextMenu(ObjectContextMenuHost& host, const QPoint& globalPos);

// These show their menu only when it holds an entry.
void showMediaClipContextMenu(ObjectContextMenuHost& host, const QPoint& globalPos);
void showSceneContextMenu(ObjectContextMenuHost& host, const QPoint& globalPos,
                          Archive::ObjectId sceneId);
