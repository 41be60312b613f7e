#include "upload_project_road.h"

#include "program_road.h"

#include "helpers/helper_login_widget.h"
#include "helpers/node_login_page.h"
#include "helpers/upload_project_finish_page.h"
#include "helpers/upload_project_helper.h"

#include "widgets/password_widget.h"
#include "widgets/tovik_gui.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace EndToEnd {

QString uploadWithClicks(TovikGui& window, const QString& user, const QString& password,
                         int milliseconds)
{
    QString finishTitle;
    bool loginTyped = false;
    QTimer driver;
    driver.setInterval(50);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        UploadProjectHelper* helper = shownWidget<UploadProjectHelper>();
        if (!helper || helper->history().empty())
            return;
        const HelperPageId id = helper->history().back().id;
        if (id == UploadProjectHelper::StartPage && helper->nextButton()->isVisible() &&
            helper->nextButton()->isEnabled()) {
            QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
        } else if (id == UploadProjectHelper::LoginPage && !loginTyped && !user.isEmpty()) {
            loginTyped = true;
            HelperLoginWidget* fields = helper->loginPage()->loginWidget();
            QTest::mouseClick(fields->usernameEdit(), Qt::LeftButton);
            QTest::keyClicks(fields->usernameEdit(), user);
            QTest::mouseClick(fields->passwordEdit()->widget(), Qt::LeftButton);
            QTest::keyClicks(fields->passwordEdit()->widget(), password);
            QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
        } else if (id == UploadProjectHelper::FinishPage) {
            finishTitle = helper->finishPage()->titleText();
            if (helper->finishButton()->isVisible())
                QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
            else
                helper->reject();
        }
    });
    driver.start();
    GiveUpAfter<UploadProjectHelper> giveUp(milliseconds);
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QTest::keyClick(&window, Qt::Key_U, Qt::ControlModifier);
    AppRun::waitUntil([&] { return !shownWidget<UploadProjectHelper>(); }, milliseconds + 5000);
    return finishTitle;
}

} // namespace EndToEnd
