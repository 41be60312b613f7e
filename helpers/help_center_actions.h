// The two choices of the help centre's home page: browsing the local documentation and the list
// of walkthroughs. The help centre owns them and connects their triggers to its pages.
#pragma once

#include <QObject>

class QAction;

class HelpCenterActions : public QObject
{
    Q_OBJECT

public:
    explicit HelpCenterActions(QObject* parent = nullptr);

    QAction* browseAction() const { return m_browseAction; }
    QAction* walkthroughsAction() const { return m_walkthroughsAction; }

    void retranslate();

private:
    QAction* m_browseAction;
    QAction* m_walkthroughsAction;
};
