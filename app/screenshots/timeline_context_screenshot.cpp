#include "timeline_context_screenshot.h"

#include "screenshot_file.h"

#include "property_models/panels/scene_editor_context_widget.h"
#include "property_models/panels/scene_editor_properties_widget.h"

#include "widgets/scene/preset/preset_template_editor_widget.h"
#include "widgets/scene/preset/preset_template_library_popup.h"
#include "widgets/scene/preset/preset_template_library_widget.h"
#include "widgets/scene/scene_editor.h"
#include "widgets/scene/scene_editor_engine_services.h"
#include "widgets/scene/timeline/timeline_element_painter.h"
#include "widgets/scene/timeline/timeline_element_painter_widget.h"
#include "widgets/scene/timeline/timeline_engine_services.h"

#include "widgets/engine_model_action.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QString>
#include <QVBoxLayout>

#include <cstdio>

namespace {

void settleEvents()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

} // namespace

bool writeTimelineContextImages(TovikAppEngine& engine, const QString& folder)
{
    SceneEditor* sceneEditor = engineSceneEditor(engine);
    if (!sceneEditor)
        return false;
    // The scene editor as the main window shows it: its context panel with the tool bar beside
    // the properties panel with the selected element's preset card.
    QWidget panel;
    panel.setWindowTitle(QStringLiteral("Timeline scene"));
    auto* layout = new QHBoxLayout(&panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new SceneEditorContextWidget(engine), 1);
    if (engineModel(engine, scenePropertyModelMember)) {
        auto* properties = new SceneEditorPropertiesWidget(engine);
        properties->setFixedWidth(420);
        layout->addWidget(properties);
    }
    panel.resize(1520, 420);
    sceneEditor->elementEditor().select(0, TimelineElEditor::Select | TimelineElEditor::Clear);
    settleEvents();
    bool ok = writeWindowImage(panel, folder + QStringLiteral("/scene-editor-timeline.png"));
    panel.hide();

    // The popup is a window of its own: it is drawn into the side panel's image below the
    // chooser.
    TimelineElementPainterWidget side(engine);
    side.setWindowTitle(QStringLiteral("Element painter"));
    side.resize(360, 620);
    side.show();
    settleEvents();
    PresetTemplateLibraryWidget& chooser = *side.presetEditor()->libraryWidget();
    chooser.showPopup();
    settleEvents();
    PresetTemplateLibraryWidget::Popup& popup = *chooser.popup();
    popup.resize(chooser.width(), std::min(popup.height(), 420));
    settleEvents();
    // The current entry in view again in the smaller popup.
    popup.showItem();
    settleEvents();
    QPixmap image = side.grab();
    {
        QPainter painter(&image);
        const QPoint at = chooser.mapTo(&side, QPoint(0, chooser.height()));
        painter.drawPixmap(at, popup.grab());
    }
    chooser.hidePopup();
    const QString path = folder + QStringLiteral("/preset-library-popup.png");
    if (image.save(path)) {
        std::printf("wrote %s\n", qPrintable(path));
    } else {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        ok = false;
    }
    side.hide();
    return ok;
}

bool writePresetChooserImage(TovikAppEngine& engine, QWidget& mainWindow, const QString& folder)
{
    // The element painter armed in the main window: its side panel in the properties panel,
    // with the chooser's list open below the chooser.
    TimelineElementPainter* painter = engineTimelineElementPainter(engine);
    QWidget* window = &mainWindow;
    if (!painter)
        return false;
    painter->addPresetAction()->setChecked(true);
    settleEvents();
    auto* side = window->findChild<TimelineElementPainterWidget*>();
    if (!side || !side->isVisible()) {
        std::fprintf(stderr, "the element painter's panel is not shown for preset-chooser.png\n");
        painter->addPresetAction()->setChecked(false);
        return false;
    }
    PresetTemplateLibraryWidget& chooser = *side->presetEditor()->libraryWidget();
    chooser.showPopup();
    settleEvents();
    // The list as long as the window shows it, with the current entry and its neighbours in view.
    const QPoint below = chooser.mapTo(window, QPoint(0, chooser.height()));
    PresetTemplateLibraryWidget::Popup& popup = *chooser.popup();
    popup.resize(chooser.width(), std::min(popup.height(), window->height() - below.y()));
    settleEvents();
    popup.showItem();
    settleEvents();
    // Two rows further, so that the names sharing the current one's start show below it.
    for (QListView* list : popup.findChildren<QListView*>())
        if (list->isVisible() && list->model() && list->model()->rowCount() > 0)
            list->verticalScrollBar()->setValue(list->verticalScrollBar()->value() +
                                                2 * list->sizeHintForRow(0));
    settleEvents();
    QPixmap image = window->grab();
    {
        QPainter drawing(&image);
        drawing.drawPixmap(below, popup.grab());
    }
    chooser.hidePopup();
    painter->addPresetAction()->setChecked(false);
    settleEvents();
    const QString path = folder + QStringLiteral("/preset-chooser.png");
    const bool saved = image.save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}
