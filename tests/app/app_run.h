// One in-process run of the application object for the tests: the command line kept alive for
// the application's lifetime, a user interface that answers the save dialog with a chosen path
// and records its messages, and a bounded wait that turns the event loop.
#pragma once

#include "app/tovik_app.h"

#include "support/recording_user_interface.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>
#include <QThread>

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
    QString savePath;
    std::vector<SaveRequest> saveRequests;
};

class AppRun
{
public:
    explicit AppRun(const QStringList& arguments)
    {
        m_storage.push_back(QByteArrayLiteral("tessaro"));
        for (const QString& argument : arguments)
            m_storage.push_back(argument.toLocal8Bit());
        for (QByteArray& argument : m_storage)
            m_argv.push_back(argument.data());
        m_argv.push_back(nullptr);
        m_argc = int(m_storage.size());
        auto userInterface = std::make_unique<SavingUserInterface>();
        ui = userInterface.get();
        app = std::make_unique<TovikApp>(m_argc, m_argv.data(), std::move(userInterface));
    }
    ~AppRun() { app.reset(); }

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

    std::unique_ptr<TovikApp> app;
    SavingUserInterface* ui = nullptr;

private:
    std::vector<QByteArray> m_storage;
    std::vector<char*> m_argv;
    int m_argc = 0;
};
