// The object context menus' view of the application engine: the states of its user-interface
// state machine, found by object name, the property models of its members, the fixture panel's
// space list, the scene editor for editing a scene and the playback engine for starting scenes.
#pragma once

#include "widgets/object_context_menu_host.h"

class QStateMachine;
class TovikAppEngine;

class EngineContextMenuHost : public ObjectContextMenuHost
{
public:
    explicit EngineContextMenuHost(TovikAppEngine& engine);

    bool isStateActive(const QString& name) const override;
    AbstractPropertyModel* propertyModel(ModelKind kind) const override;
    QAbstractItemModel* fixtureSpaceModel() const override;
    void startScene(int sceneIndex) override;
    void editScene(Archive::ObjectId sceneId) override;

    // Whether the machine has an active state of that object name.
    static bool isStateActive(const QStateMachine& machine, const QString& name);

private:
    TovikAppEngine& m_engine;
};
