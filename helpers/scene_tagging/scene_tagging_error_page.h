// Shown instead of the tagging page when the project has no scene or no tag to work with.
#pragma once

#include "widgets/util/helper/helper_page.h"

class SceneTaggingHelperEngine;
class TovikHeaderLabel;

class SceneTaggingErrorPage : public HelperPage
{
    Q_OBJECT
public:
    SceneTaggingErrorPage(QWidget* helper, SceneTaggingHelperEngine& helperEngine);

    TovikHeaderLabel* header() const { return m_header; }

protected:
    void retranslate() override;

private:
    SceneTaggingHelperEngine& m_helperEngine;
    TovikHeaderLabel* m_header;
};
