#include "helpers/scene_tagging/scene_tagging_page.h"

#include "helpers/scene_tagging/scene_tagging_widget.h"

#include "widgets/util/helper/helper_undo_manager.h"

#include <QHBoxLayout>

SceneTaggingPage::SceneTaggingPage(QWidget* helper, SceneTaggingHelperEngine& helperEngine,
                                   TovikAppEngine& engine)
    : HelperPage(helper, std::make_unique<HelperUndoManager>(engine)),
      m_widget(new SceneTaggingWidget(engine, helperEngine, this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_widget);
    connect(&undoManager()->undoStack(), &QUndoStack::indexChanged, this,
            &HelperPage::validityChanged);
}

bool SceneTaggingPage::isValid() const
{
    return undoManager()->canUndo();
}

bool SceneTaggingPage::leave(HelperLeaveReason reason)
{
    switch (reason) {
    case HelperLeaveReason::Finish:
        return undoManager()->canUndo();
    case HelperLeaveReason::Cancel:
        return !undoManager()->canUndo() || confirmDiscardChanges();
    default:
        return true;
    }
}
