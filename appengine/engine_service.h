// A member of the application engine that a later part of the application provides: the theme,
// the main window, painters and editors, property and item models, the controller connections,
// the cloud facade, the trigger, script and IO-module runtimes. The engine holds each under its
// member number (EngineServiceFactories) and calls it exactly where its member takes part:
// activation and deactivation steps, runtime start and stop, committed changes, the flush after
// an edit, selection changes, posted application events, retranslation and theme refresh.
// Every call does nothing by default, so a service overrides only what it takes part in.
#pragma once

#include <QString>

#include <memory>

class AbstractIntegrationEngine;
class AbstractIoModuleRuntime;
class AbstractTriggerManager;
class EngineArrayChange;
class IdChangeSet;
class LiveOutputNodeWatch;
class PendaxTessaroProject;
class QEvent;
class QObject;

namespace Archive {
class ObjectChangeSignal;
}

// What an activation hands its services: the project, its working folder and database, and for
// the IO-module runtime its modules folder ("<folder>/io_modules") and the certificate file it
// serves with (in both of its certificate places).
struct EngineProjectContext
{
    PendaxTessaroProject* project = nullptr;
    QString projectFolder;
    int dbId = -1;
    QString ioModulesFolder;
    QString certificateFile;
};

class EngineService
{
public:
    virtual ~EngineService();

    // Called at each activation step (1 to 32) that names this member, in the step's order; the
    // runtime services are called at step 6 (runtime start). Step 0 is the engine's own
    // lifetime: the node controller (member 28) gets attach(0) with an empty context once every
    // member is built (it starts listening for nodes).
    virtual void attach(int step, const EngineProjectContext& context);
    // Called at each deactivation step (1 to 37) that names this member; the runtime services at
    // step 31 (runtime stop), also when an activation failed and the runtime is stopped again.
    // Step 0: the node controller gets detach(0) first thing in the engine's destructor (it
    // shuts down), and also when the engine's construction fails after it got attach(0).
    virtual void detach(int step);
    // The project's working folder was set or changed (set-up after a save as new). The
    // IO-module runtime (slot 130) is given its modules folder instead ("<folder>/io_modules").
    virtual void setProjectFolder(const QString& folder);

    // A committed change of the watch with that row (1 to 34 of the application's watch table).
    virtual void onObjectChange(int watchRow, const Archive::ObjectChangeSignal& signal);
    virtual void onArrayChange(int watchRow, const EngineArrayChange& change);
    // The once-per-edit flush after every edit of the database.
    virtual void afterArchiveEdit();

    virtual void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);
    // An application-level event the engine forwards (the playback engine's change events, the
    // timeline builder's queue event).
    virtual void onPostedEvent(QEvent& event);
    // Offered every event the application delivers; true consumes it.
    virtual bool filterEvent(QObject* receiver, QEvent* event);

    virtual void retranslate();
    virtual void refreshThemeIcons();

    // The service's Qt object, for connections and for object lookups; may be null.
    virtual QObject* object();

    // What the runtime services hand the playback engine once they are registered.
    virtual AbstractTriggerManager* triggerManager();
    virtual AbstractIoModuleRuntime* ioModuleRuntime();
    virtual std::unique_ptr<AbstractIntegrationEngine> takeIntegrationEngine();
    // What the controller connections hand the live output manager: their watch of the
    // project's controller (a Qt object of its own beside the service's).
    virtual LiveOutputNodeWatch* liveOutputNodeWatch();
};
