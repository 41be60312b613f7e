// The upload helper's choice when the controller's clock looks wrong: set the clock, or upload
// anyway. While shown, the first option's description gives the controller's current time,
// renewed every half second.
#pragma once

#include "widgets/util/helper/helper_menu_page.h"

#include <QMetaType>

class NodeWatcher;
class QTimer;

enum IncorrectClockAction { SetClockAction = 0, UploadAnywayAction = 1 };

class IncorrectClockPage : public HelperMenuPage
{
    Q_OBJECT

public:
    static constexpr int refreshMilliseconds = 500;

    IncorrectClockPage(QWidget* helper, NodeWatcher& watcher);
    ~IncorrectClockPage() override;

    void retranslate() override;
    void updateCurrentTime();

    QTimer* timer() const { return m_timer; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    NodeWatcher& m_watcher;
    QTimer* m_timer;
};

Q_DECLARE_METATYPE(IncorrectClockAction)
