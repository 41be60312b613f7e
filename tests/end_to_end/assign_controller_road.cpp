#include "assign_controller_road.h"

#include "program_road.h"

#include "helpers/assign_controller_helper.h"
#include "helpers/assign_controller_helper_page.h"

#include <QAbstractButton>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace EndToEnd {

bool clickControllerRow(AssignControllerHelperPage& page, const QString& serial)
{
    QListView* view = page.view();
    for (int row = 0; row < page.deviceCount(); ++row) {
        if (page.deviceKeyAt(row).serial != serial)
            continue;
        const QRect rect = view->visualRect(page.deviceIndex(row));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(rect.left() + 24, rect.center().y()));
        return page.checkedDevice().serial == serial;
    }
    return false;
}

bool assignControllerWithClicks(QAbstractButton& changeButton, const QString& serial,
                                QStringList* offered, int rows, int milliseconds)
{
    bool rowChecked = false;
    QTimer driver;
    driver.setInterval(50);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        AssignControllerHelper* helper = shownWidget<AssignControllerHelper>();
        if (!helper || helper->history().empty() ||
            helper->history().back().id != AssignControllerHelper::SelectPage)
            return;
        AssignControllerHelperPage& page = *helper->selectPage();
        if (page.deviceCount() < rows)
            return;
        if (!rowChecked) {
            if (offered) {
                offered->clear();
                for (int row = 0; row < page.deviceCount(); ++row)
                    *offered << page.deviceKeyAt(row).serial;
            }
            rowChecked = clickControllerRow(page, serial);
        }
        QPushButton* finish = helper->finishButton();
        if (rowChecked && finish->isVisible() && finish->isEnabled())
            QTest::mouseClick(finish, Qt::LeftButton);
    });
    driver.start();
    GiveUpAfter<AssignControllerHelper> giveUp(milliseconds);
    QTest::mouseClick(&changeButton, Qt::LeftButton);
    const bool closed =
        AppRun::waitUntil([] { return !shownWidget<AssignControllerHelper>(); }, milliseconds);
    return closed && rowChecked;
}

} // namespace EndToEnd
