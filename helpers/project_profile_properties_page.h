// The helper page on which the user names the project and gives its author and notes. It edits
// a ProjectProfilePropertyModel that the helper owns; the helper's Commit or Finish turns the
// model into the project's profile. Return and Enter end the edit of a field and stop there:
// they never reach the helper, so they never commit the page.
#pragma once

#include "widgets/util/helper/helper_page.h"

class HelperWidget;
class ProjectProfilePropertiesWidget;
class ProjectProfilePropertyModel;
class TovikTitleLabel;

class ProjectProfilePropertiesPage : public HelperPage
{
    Q_OBJECT

public:
    ProjectProfilePropertiesPage(HelperWidget* helper, ProjectProfilePropertyModel* model);

    void retranslate() override;
    bool leave(HelperLeaveReason reason) override;

    ProjectProfilePropertiesWidget* profileWidget() const { return m_widget; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TovikTitleLabel* m_title;
    ProjectProfilePropertiesWidget* m_widget;
};
