#include "helpers/scene_tagging/scene_tagging_error_page.h"

#include "helpers/scene_tagging/scene_tagging_helper_engine.h"

#include "widgets/tovik_header_label.h"

#include <QVBoxLayout>

SceneTaggingErrorPage::SceneTaggingErrorPage(QWidget* helper,
                                             SceneTaggingHelperEngine& helperEngine)
    : HelperPage(helper), m_helperEngine(helperEngine), m_header(new TovikHeaderLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addStretch();
}

void SceneTaggingErrorPage::retranslate()
{
    m_header->setTitle(tr("Scene tagging is not available."));
    if (!m_helperEngine.hasScenes())
        m_header->setDescription(tr("There are no scenes to tag in the project."));
    else if (!m_helperEngine.hasTags())
        m_header->setDescription(tr("There are no tags in the project."));
}
