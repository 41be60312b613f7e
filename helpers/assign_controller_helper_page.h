// The assign-controller helper's controller list: the controller the project holds starts
// checked, checking another one chooses it, and the title reads "Change controller" while the
// list has rows.
#pragma once

#include "helpers/discovered_controller_helper_page.h"

class AssignControllerHelperModel;

class AssignControllerHelperPage : public DiscoveredControllerHelperPage
{
    Q_OBJECT

public:
    AssignControllerHelperPage(QWidget* helper, AssignControllerHelperModel& model);
    ~AssignControllerHelperPage() override;

    void updateTitle() override;
    const QString& changeTitleText() const { return m_title; }

private:
    QString m_title;
};
