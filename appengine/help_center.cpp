#include "appengine/help_center.h"

#include "appengine/helper_hooks.h"
#include "appengine/style_hooks.h"

#include "project/application_resources.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QPointer>
#include <QWidget>

HelpCenter::HelpCenter(QObject* parent) : QObject(parent)
{
    m_action = new QAction(this);
    m_action->setShortcut(QKeySequence::HelpContents);
    m_action->setShortcutContext(Qt::ApplicationShortcut);
    connect(m_action, &QAction::triggered, this, &HelpCenter::showHelpCenter);
    m_action->setEnabled(false);
    m_action->setVisible(false);
    StyleHooks::setActionText(m_action, tr("Help Center"), QString());
}

HelpCenter::~HelpCenter() = default;

void HelpCenter::setOffered(bool offered)
{
    m_action->setEnabled(offered);
    m_action->setVisible(offered);
}

void HelpCenter::showHelpCenter()
{
    if (m_showing)
        return;
    m_showing = true;
    const QPointer<QWidget> focus = QApplication::focusWidget();
    // The flag is cleared however the wizard ends.
    struct ShowingGuard
    {
        bool& showing;
        ~ShowingGuard() { showing = false; }
    } guard{m_showing};
    HelperHooks::showHelpCenterHelper(QUrl());
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

QDir HelpCenter::helpFolder()
{
    return QDir(applicationResourcePath(QStringLiteral("help/")));
}

QUrl HelpCenter::pageUrl(const QString& fileName)
{
    return QUrl::fromLocalFile(helpFolder().absoluteFilePath(fileName));
}

QUrl HelpCenter::homePageUrl()
{
    return pageUrl(QStringLiteral("Default.htm"));
}

void HelpCenter::pushContextTopic(QLatin1String topic)
{
    m_contextTopics.push_back(topic);
}

void HelpCenter::popContextTopic()
{
    if (!m_contextTopics.empty())
        m_contextTopics.pop_back();
}

QLatin1String HelpCenter::currentContextTopic() const
{
    return m_contextTopics.empty() ? QLatin1String() : m_contextTopics.back();
}
