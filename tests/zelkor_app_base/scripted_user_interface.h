// The application's user interface seam answered from a script: queued button answers and
// dialog results, and a record of everything shown. An exhausted script answers Cancel.
#pragma once

#include "zelkor_core/app/app_user_interface.h"

#include <QAction>
#include <QList>
#include <QStringList>
#include <deque>

struct ShownBox
{
    QString title;
    QString text;
    QString informativeText;
    QList<AppUserInterface::Button> buttons;
};

struct SaveRequest
{
    QString caption;
    QString typeName;
    QString suffix;
    QString proposedPath;
    QString settingsKey;
    int flags = 0;
};

class ScriptedUserInterface : public AppUserInterface
{
public:
    Button ask(const Choice& choice) override
    {
        asked.push_back({choice.title, choice.text, choice.informativeText, choice.buttons});
        if (answers.empty())
            return Cancel;
        const Button answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void showMessage(Icon, const QString& title, const QString& text,
                     const QString& informativeText) override
    {
        messages.push_back({title, text, informativeText, {Ok}});
    }
    QString getSaveFilePath(const QString& caption, const QString& typeName, const QString& suffix,
                            const QString& proposedPath, const QString& settingsKey, int flags,
                            int* outcome) override
    {
        saveRequests.push_back({caption, typeName, suffix, proposedPath, settingsKey, flags});
        QString path;
        int result = Cancelled;
        if (!savePaths.empty()) {
            path = savePaths.front().first;
            result = savePaths.front().second;
            savePaths.pop_front();
        }
        if (outcome)
            *outcome = result;
        return result == Accepted ? path : QString();
    }
    QString getOpenFilePath(const QString& settingsKey, const QString&, const QString& caption,
                            const QString& filter) override
    {
        openRequests.push_back(caption + QLatin1Char('|') + filter + QLatin1Char('|') +
                               settingsKey);
        if (openPaths.empty())
            return QString();
        const QString path = openPaths.front();
        openPaths.pop_front();
        return path;
    }
    void setActionShortcut(QAction* action, const QKeySequence&, const QString& toolTip) override
    {
        const QString tip = toolTip.isEmpty() ? action->toolTip() : toolTip;
        action->setToolTip(action->shortcut().isEmpty()
                               ? tip
                               : tip + QStringLiteral("   ") + action->shortcut().toString());
    }

    // Kept process-wide, as the widget kit keeps them, so they can be looked at after the
    // application that installed them is gone.
    void installEditHooks(const EditHooks& hooks) override { installedHooks = hooks; }

    void answer(Button button) { answers.push_back(button); }
    void choosePath(const QString& path, int outcome = Accepted)
    {
        savePaths.emplace_back(path, outcome);
    }

    std::deque<Button> answers;
    std::deque<std::pair<QString, int>> savePaths;
    std::deque<QString> openPaths;
    QList<ShownBox> asked;
    QList<ShownBox> messages;
    QList<SaveRequest> saveRequests;
    QStringList openRequests;
    static inline EditHooks installedHooks;
};
