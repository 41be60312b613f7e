// The "Tag Scenes" helper: the user picks scenes, optionally narrowed to one space, and clicks
// tags to toggle them; "Commit" makes every toggle of the run one undo step of the project.
// When the project has no scene or no tag to work with, it explains why instead.
#pragma once

#include "widgets/util/helper/helper_widget.h"

#include <memory>

class SceneTaggingHelperEngine;
class TovikAppEngine;

class SceneTaggingHelper : public HelperWidget
{
    Q_OBJECT
public:
    static constexpr HelperPageId errorPageId = 0;
    static constexpr HelperPageId taggingPageId = 1;

    // context: 48 opened from the scenes, 45 from the spaces, -1 from neither.
    SceneTaggingHelper(int context, TovikAppEngine& engine, QWidget* parent);
    ~SceneTaggingHelper() override;

    SceneTaggingHelperEngine& helperEngine() const { return *m_helperEngine; }

    void retranslate() override;
    QString finishButtonText() const override;

private:
    std::unique_ptr<SceneTaggingHelperEngine> m_helperEngine;
};
