#include "helpers/scene_tagging/scene_tagging_helper.h"

#include "helpers/scene_tagging/scene_tagging_error_page.h"
#include "helpers/scene_tagging/scene_tagging_helper_engine.h"
#include "helpers/scene_tagging/scene_tagging_page.h"

namespace {

constexpr double taggingContentWidthRatio = 0.75;
// Finish and cancel; finish only.
constexpr int taggingNavigation = 12;
constexpr int errorNavigation = 4;

} // namespace

SceneTaggingHelper::SceneTaggingHelper(int context, TovikAppEngine& engine, QWidget* parent)
    : HelperWidget(parent),
      m_helperEngine(std::make_unique<SceneTaggingHelperEngine>(context, engine))
{
    if (m_helperEngine->isValid()) {
        setContentWidthRatio(taggingContentWidthRatio);
        auto* page = new SceneTaggingPage(this, *m_helperEngine, engine);
        addPage(taggingPageId, page);
        page->setButtonMask(HelperNavigationMask(QFlag(taggingNavigation)));
        showPage(taggingPageId);
    } else {
        auto* page = new SceneTaggingErrorPage(this, *m_helperEngine);
        addPage(errorPageId, page);
        page->setButtonMask(HelperNavigationMask(QFlag(errorNavigation)));
        showPage(errorPageId);
    }
}

// The pages and their views go before the engine whose models they show.
SceneTaggingHelper::~SceneTaggingHelper()
{
    qDeleteAll(findChildren<HelperPage*>());
}

void SceneTaggingHelper::retranslate()
{
    setTitle(tr("Tag Scenes"));
    HelperWidget::retranslate();
}

QString SceneTaggingHelper::finishButtonText() const
{
    return m_helperEngine->isValid() ? tr("Commit") : tr("Close");
}
