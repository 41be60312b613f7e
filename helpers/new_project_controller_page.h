// The last page of the new-project helper: the controllers found on the network, from which the
// user may check the one the new project will run on. Checking is optional; when exactly one
// ready controller is listed on entry it is checked for the user. The page only lists and
// reports the choice (deviceChanged); the helper keeps the chosen serial and patch capacity.
#pragma once

#include "helpers/discovered_controller_helper_page.h"

#include <QString>

class NewProjectControllerPage : public DiscoveredControllerHelperPage
{
    Q_OBJECT

public:
    NewProjectControllerPage(QWidget* helper, TovikAppEngine& engine);

    // The description line as last set.
    const QString& description() const { return m_description; }

    // Lists the controllers at number 0 and, when none is checked yet, checks the sole listed
    // controller if it is ready.
    void enter() override;
    void selectSoleController();
    // "Other devices can be added to the project later." while the list has a row, else empty.
    void updateContent() override;

private:
    QString m_description;
};
