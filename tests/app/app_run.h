// One in-process run of the application object for the tests: the command line kept alive for
// the application's lifetime, a user interface that answers the save and open dialogs with
// chosen paths and records its messages, an answer to the modal new-project helper (Finish,
// unless the test gives another), and a bounded wait that turns the event loop.
#pragma once

#include "app/tovik_app.h"

#include "appengine/tovik_app_engine.h"

#include "helpers/new_project_helper.h"

#include "support/recording_user_interface.h"

#include "zelkor_widgets/archive_command.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QPointer>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

// Recording user interface whose save dialog answers savePath once.
class SavingUserInterface : public RecordingUserInterface
{
public:
    struct SaveRequest
    {
        QString caption, typeName, suffix, proposedPath, settingsKey;
        int flags = 0;
    };

    QString getSaveFilePath(const QString& caption, const QString& typeName, const QString& suffix,
                            const QString& proposedPath, const QString& settingsKey, int flags,
                            int* outcome) override
    {
        saveRequests.push_back({caption, typeName, suffix, proposedPath, settingsKey, flags});
        const QString path = savePath;
        savePath.clear();
        if (outcome)
            *outcome = path.isEmpty() ? Cancelled : Accepted;
        return path;
    }
    struct OpenRequest
    {
        QString settingsKey, startFolder, caption, filter;
    };

    QString getOpenFilePath(const QString& settingsKey, const QString& startFolder,
                            const QString& caption, const QString& filter) override
    {
        openRequests.push_back({settingsKey, startFolder, caption, filter});
        const QString path = openPath;
        openPath.clear();
        return path;
    }

    void showMessage(Icon icon, const QString& title, const QString& text,
                     const QString& informativeText) override
    {
        RecordingUserInterface::showMessage(icon, title, text, informativeText);
        if (onMessage)
            onMessage();
    }

    // Whether the base's edit hooks reach the undo commands as in the program (the edits of
    // commands then mark the project modified); off by default.
    void installEditHooks(const EditHooks& hooks) override
    {
        if (!takesEditHooks)
            return;
        ArchiveCommand::executedHook = hooks.executedHook;
        ArchiveCommand::archiveErrorHandler = hooks.archiveErrorHandler;
        ArchiveCommand::errorHandler = hooks.errorHandler;
        ArchiveCommand::cleanStateHook = hooks.cleanStateHook;
        ArchiveCommand::editsRevertedHook = hooks.editsRevertedHook;
    }

    bool takesEditHooks = false;
    // Runs after each message is shown, as the user reads it (while the program waits).
    std::function<void()> onMessage;
    QString savePath;
    std::vector<SaveRequest> saveRequests;
    QString openPath;
    std::vector<OpenRequest> openRequests;
};

// Plays the user of every new-project helper the application shows: once it is shown, the
// answer runs from the helper's event loop. The default answer clicks Finish.
class NewProjectHelperUser : public QObject
{
public:
    using Answer = std::function<void(NewProjectHelper&)>;

    static void finish(NewProjectHelper& helper)
    {
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    }

    Answer answer = &NewProjectHelperUser::finish;
    int helpersShown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* helper = qobject_cast<NewProjectHelper*>(watched)) {
                ++helpersShown;
                const QPointer<NewProjectHelper> shown(helper);
                const Answer reply = answer;
                QTimer::singleShot(0, helper, [shown, reply] {
                    if (shown && reply)
                        reply(*shown);
                });
            }
        }
        return false;
    }
};

class AppRun
{
public:
    // Whether the undo commands' edits mark the project modified, as in the program.
    enum Edits { EditsUnmarked, EditsMarkModified };

    explicit AppRun(const QStringList& arguments, Edits edits = EditsUnmarked)
    {
        m_storage.push_back(QByteArrayLiteral("tessaro"));
        for (const QString& argument : arguments)
            m_storage.push_back(argument.toLocal8Bit());
        for (QByteArray& argument : m_storage)
            m_argv.push_back(argument.data());
        m_argv.push_back(nullptr);
        m_argc = int(m_storage.size());
        auto userInterface = std::make_unique<SavingUserInterface>();
        userInterface->takesEditHooks = edits == EditsMarkModified;
        ui = userInterface.get();
        app = std::make_unique<TovikApp>(m_argc, m_argv.data(), std::move(userInterface));
        app->installEventFilter(&helperUser);
    }
    ~AppRun()
    {
        if (app)
            app->removeEventFilter(&helperUser);
        app.reset();
    }

    // Turns the event loop until the condition holds or the time is up; whether it holds.
    static bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 60000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition()) {
            if (timer.elapsed() > timeoutMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(5);
        }
        return true;
    }

    bool waitForLaunch()
    {
        return waitUntil([this] { return app->isLaunched(); });
    }

    // The project is open with its engine active.
    bool projectActive() const
    {
        return app->engine() && app->engine()->hasActiveProject() && app->project();
    }

    // The project is open with its engine active and its transponders in place.
    bool hasOpenProject() const
    {
        return app->engine() && app->engine()->hasActiveProject() && app->project() &&
               app->objectTransponderCount() > 0;
    }

    NewProjectHelperUser helperUser;
    // Makes a new project through the base's flows and saves it at the path.
    static bool makeProjectFile(const QString& path)
    {
        AppRun run({});
        if (!run.waitForLaunch())
            return false;
        if (!run.app->newProject())
            return false;
        run.ui->savePath = path;
        const bool saved = run.app->saveProject();
        return saved && run.app->closeCurrentProject() && QFileInfo::exists(path);
    }

    // The built program, beside the test executable's folder in the build tree.
    static QString programPath()
    {
        const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
        return QFileInfo(self).dir().absoluteFilePath(QStringLiteral("../../app/tessaro"));
    }

    // The built program's environment for a run in a network namespace: offscreen, as in CI, its
    // settings and working folders under the folder given, the network scope left to the caller.
    static QProcessEnvironment programEnvironment(const QString& folder)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.remove(QStringLiteral("TESSARO_NETWORK_SCOPE"));
        environment.insert(QStringLiteral("CI"), QStringLiteral("true"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), folder + QStringLiteral("/data"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), folder + QStringLiteral("/cache"));
        return environment;
    }

    std::unique_ptr<TovikApp> app;
    SavingUserInterface* ui = nullptr;

private:
    std::vector<QByteArray> m_storage;
    std::vector<char*> m_argv;
    int m_argc = 0;
};
