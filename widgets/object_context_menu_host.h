// What the object context menus need of the application: the user-interface states, the
// property models whose actions fill the menus, the fixture model's list of spaces, starting a
// scene and opening a scene for editing.
#pragma once

#include "archive/object_base.h"

#include <QString>

class AbstractPropertyModel;
class QAbstractItemModel;

class ObjectContextMenuHost
{
public:
    // The object kinds with a property model of their own.
    enum class ModelKind {
        Controller,
        Fixture,
        Group,
        MediaClip,
        RemoteDevice,
        Scene,
        Space,
        Station,
    };

    virtual ~ObjectContextMenuHost() = default;

    // Whether the state of the user-interface state machine with that object name is active;
    // false for a name it does not have.
    virtual bool isStateActive(const QString& name) const = 0;
    // The property model of the kind; null while there is none.
    virtual AbstractPropertyModel* propertyModel(ModelKind kind) const = 0;
    // The fixture model's spaces: display text, decoration icon and the space id in
    // Qt::UserRole + 1; null while there is none.
    virtual QAbstractItemModel* fixtureSpaceModel() const = 0;
    // Starts the scene with its own fade at the current playback time.
    virtual void startScene(int sceneIndex) = 0;
    // Makes the scene the one being edited in the scene editor.
    virtual void editScene(Archive::ObjectId sceneId) = 0;
};
