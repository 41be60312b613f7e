// The entry point to the built-in help: the "Help Center" action that opens the help centre
// wizard, the local addresses of the help pages shipped in the "help" folder among the
// application's resources, and the stack of context topics pushed by the modes the user is in.
// Main thread only.
#pragma once

#include <QDir>
#include <QLatin1String>
#include <QObject>
#include <QUrl>

#include <vector>

class QAction;

class HelpCenter : public QObject
{
    Q_OBJECT

public:
    explicit HelpCenter(QObject* parent = nullptr);
    ~HelpCenter() override;

    // Disabled and hidden as made, until the application can show the help centre.
    QAction* helpAction() const { return m_action; }
    // Enables and shows the action (F1 and the menu entries), or disables and hides it again.
    void setOffered(bool offered);

    // Opens the wizard at its home page and waits until the user closes it, then gives the focus
    // back to the widget that had it. A call while the wizard is open does nothing.
    void showHelpCenter();
    bool isShowing() const { return m_showing; }

    // The resources' "help" folder; the current folder when there is none.
    static QDir helpFolder();
    static QUrl pageUrl(const QString& fileName);
    // The page "Default.htm".
    static QUrl homePageUrl();

    void pushContextTopic(QLatin1String topic);
    // Nothing when no topic is pushed.
    void popContextTopic();
    // The last pushed topic; empty when there is none.
    QLatin1String currentContextTopic() const;

private:
    QAction* m_action = nullptr;
    bool m_showing = false;
    std::vector<QLatin1String> m_contextTopics;
};
