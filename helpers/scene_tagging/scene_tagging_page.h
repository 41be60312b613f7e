// The tagging page of the scene tagging helper: records the toggles of one run in its own undo
// scope, so "Commit" folds them into one project step and cancelling reverts them.
#pragma once

#include "widgets/util/helper/helper_page.h"

class SceneTaggingHelperEngine;
class SceneTaggingWidget;
class TovikAppEngine;

class SceneTaggingPage : public HelperPage
{
    Q_OBJECT
public:
    SceneTaggingPage(QWidget* helper, SceneTaggingHelperEngine& helperEngine,
                     TovikAppEngine& engine);

    SceneTaggingWidget* taggingWidget() const { return m_widget; }

    bool isValid() const override;
    bool leave(HelperLeaveReason reason) override;

private:
    SceneTaggingWidget* m_widget;
};
