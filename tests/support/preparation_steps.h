// What a user does on the controller preparation's pages, with real clicks and typed keys: the
// first account typed into the security page, a login typed into the login page, a subnet mask
// chosen from the network page's list; and a firmware image on the "firmware:" search path while
// it lives. Shared by the module's tests and the whole application's road. Header only.
#pragma once

#include "helpers/configure_device_network_page.h"
#include "helpers/helper_login_widget.h"
#include "helpers/node_login_page.h"
#include "helpers/security_initialisation_page.h"

#include "widgets/ip_configuration_widget.h"
#include "widgets/password_edit_widget.h"
#include "widgets/password_widget.h"
#include "widgets/switch_control.h"
#include "widgets/username_edit_widget.h"
#include "zelkor_widgets/input/show_more_combo_box.h"
#include "zelkor_widgets/input/show_more_combo_box_popup.h"
#include "zelkor_widgets/shrink_wrapped_list_view.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

// Switches security on and types the account's name, its password and the confirmation.
inline void typeSecurityAccount(SecurityInitialisationPage& page, const QString& name,
                                const QString& password)
{
    QTest::mouseClick(page.securitySwitch(), Qt::LeftButton);
    QTest::keyClicks(page.usernameWidget()->lineEdit(), name);
    QTest::keyClicks(page.passwordWidget()->passwordLine()->widget(), password);
    QTest::keyClicks(page.passwordWidget()->confirmationLine()->widget(), password);
}

inline void typeNodeLogin(NodeLoginPage& page, const QString& name, const QString& password)
{
    QTest::keyClicks(page.loginWidget()->usernameEdit(), name);
    QTest::keyClicks(page.loginWidget()->passwordEdit()->widget(), password);
}

// Opens the subnet mask list with a click and clicks the mask's row; false when there is no
// such list or row.
inline bool chooseNetmask(ConfigureDeviceNetworkPage& page, const QString& mask)
{
    auto* combo =
        page.ipConfiguration()->findChild<ShowMoreComboBox*>(QStringLiteral("subnetMaskEdit"));
    if (!combo)
        return false;
    QTest::mouseClick(combo, Qt::LeftButton);
    ShowMoreComboBoxPopup* popup = combo->popup();
    if (!popup || !popup->isVisible())
        return false;
    QListView* list = popup->list();
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        if (index.data().toString() == mask) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(index).center());
            return true;
        }
    }
    combo->hidePopup();
    return false;
}

// A folder made the "firmware:" search path while it lives, holding a controller image
// ("gnl.app" of the given size) or none.
class FirmwareImageFolder
{
public:
    explicit FirmwareImageFolder(int imageBytes = 64 * 1024)
        : m_before(QDir::searchPaths(QStringLiteral("firmware")))
    {
        if (imageBytes > 0) {
            QFile image(m_folder.filePath(QStringLiteral("gnl.app")));
            if (image.open(QIODevice::WriteOnly))
                image.write(QByteArray(imageBytes, '\x5a'));
        }
        QDir::setSearchPaths(QStringLiteral("firmware"), {m_folder.path()});
    }
    ~FirmwareImageFolder() { QDir::setSearchPaths(QStringLiteral("firmware"), m_before); }
    FirmwareImageFolder(const FirmwareImageFolder&) = delete;
    FirmwareImageFolder& operator=(const FirmwareImageFolder&) = delete;

private:
    QTemporaryDir m_folder;
    QStringList m_before;
};
