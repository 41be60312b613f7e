#include "widgets/scene/timeline/timeline_panels.h"

#include "widgets/scene/scene_editor_engine_services.h"
#include "widgets/scene/timeline/timeline_element_painter_widget.h"
#include "widgets/scene/timeline/timeline_engine_services.h"

#include "widgets/panel_factories.h"

void registerTimelinePanels()
{
    installPanelFactory(PanelSlot::TimelineElementPainterPage,
                        [](TovikAppEngine& engine, QWidget* parent) -> QWidget* {
                            // Without the painter the window keeps its note.
                            if (!engineSceneEditor(engine) || !engineTimelineElementPainter(engine))
                                return nullptr;
                            return new TimelineElementPainterWidget(engine, parent);
                        });
}
