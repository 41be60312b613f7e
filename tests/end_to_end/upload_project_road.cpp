#include "upload_project_road.h"

#include "program_road.h"

#include "helpers/helper_login_widget.h"
#include "helpers/node_login_page.h"
#include "helpers/upload_project_finish_page.h"
#include "helpers/upload_project_helper.h"

#include "widgets/password_widget.h"
#include "widgets/tovik_gui.h"

#include "support/test_time_scale.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace EndToEnd {

namespace {

// What the helper shows: the pages it went through, its visible texts, its progress bars and
// whether Next can be pressed.
QString shownState(const UploadProjectHelper& helper)
{
    QStringList parts;
    for (const auto& entry : helper.history())
        parts << QString::number(entry.id);
    for (const QLabel* label : helper.findChildren<QLabel*>())
        if (label->isVisible())
            parts << label->text();
    for (const QProgressBar* bar : helper.findChildren<QProgressBar*>())
        if (bar->isVisible())
            parts << QStringLiteral("%1/%2").arg(bar->value()).arg(bar->maximum());
    parts << QString::number(int(helper.nextButton()->isEnabled()));
    return parts.join(QLatin1Char('\n'));
}

} // namespace

QString uploadWithClicks(TovikGui& window, const QString& user, const QString& password,
                         int stallMilliseconds)
{
    const qint64 stallBound = scaledTimeout(qint64(stallMilliseconds));
    const qint64 wholeBound = 5 * stallBound;
    QString finishTitle;
    bool loginTyped = false;
    QString lastState;
    QElapsedTimer sinceChange;
    QElapsedTimer sinceStart;
    sinceChange.start();
    sinceStart.start();
    const auto giveUp = [] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            menu->close();
        UploadProjectHelper* helper = shownWidget<UploadProjectHelper>();
        if (!helper)
            return;
        helper->reject();
        // Some pages keep the helper open on Cancel (the clock pages go back to the choice):
        // a road given up ends it all the same.
        if (helper->isVisible())
            helper->done(QDialog::Rejected);
    };
    QTimer driver;
    driver.setInterval(50);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (sinceStart.elapsed() > wholeBound) {
            giveUp();
            return;
        }
        UploadProjectHelper* helper = shownWidget<UploadProjectHelper>();
        if (!helper || helper->history().empty()) {
            if (sinceChange.elapsed() > stallBound)
                giveUp();
            return;
        }
        const QString state = shownState(*helper);
        if (state != lastState) {
            lastState = state;
            sinceChange.restart();
        } else if (sinceChange.elapsed() > stallBound) {
            giveUp();
            return;
        }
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
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    // The helper runs its own loop inside the key press; the driver gives it up when it stalls.
    QTest::keyClick(&window, Qt::Key_U, Qt::ControlModifier);
    AppRun::waitUntil([&] { return !shownWidget<UploadProjectHelper>(); },
                      int(std::min<qint64>(wholeBound, INT_MAX)));
    return finishTitle;
}

} // namespace EndToEnd
