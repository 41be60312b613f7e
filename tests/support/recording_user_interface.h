// A user interface that records every message box it is asked to show, for the tests of code that
// reports to the user through AppUserInterface. Questions are answered from a queue (Cancel when
// it is empty); dialogs answer nothing.
#pragma once

#include "zelkor_core/app/app_user_interface.h"

#include <QList>
#include <QString>

#include <deque>

struct RecordedMessage
{
    AppUserInterface::Icon icon = AppUserInterface::NoIcon;
    QString title;
    QString text;
    QString informativeText;
    QList<AppUserInterface::Button> buttons;
    QWidget* parent = nullptr;
};

class RecordingUserInterface : public AppUserInterface
{
public:
    Button ask(const Choice& choice) override
    {
        messages.push_back({choice.icon, choice.title, choice.text, choice.informativeText,
                            choice.buttons, choice.parent});
        if (answers.empty())
            return Cancel;
        const Button answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void showMessage(Icon icon, const QString& title, const QString& text,
                     const QString& informativeText) override
    {
        messages.push_back({icon, title, text, informativeText, {Ok}});
    }
    QString getSaveFilePath(const QString&, const QString&, const QString&, const QString&,
                            const QString&, int, int* outcome) override
    {
        if (outcome)
            *outcome = Cancelled;
        return QString();
    }
    QString getOpenFilePath(const QString&, const QString&, const QString&, const QString&) override
    {
        return QString();
    }
    void setActionShortcut(QAction*, const QKeySequence&, const QString&) override {}
    void installEditHooks(const EditHooks&) override {}

    std::deque<Button> answers;
    QList<RecordedMessage> messages;
};
