#include "appengine/timeline_element_painter_access.h"

#include "appengine/engine_service.h"
#include "appengine/tovik_app_engine.h"

TimelineElementPainterAccess::~TimelineElementPainterAccess() = default;

TimelineElementPainterAccess* TimelineElementPainterAccess::of(const TovikAppEngine& engine)
{
    return engine.serviceAs<TimelineElementPainterAccess>(member);
}

void TimelineElementPainterAccess::notifyScenesForgotten(const TovikAppEngine& engine,
                                                         const bitvector& sceneIds)
{
    if (TimelineElementPainterAccess* painter = of(engine))
        painter->forgetScenes(sceneIds);
}

void TimelineElementPainterAccess::notifyMediaClipsForgotten(const TovikAppEngine& engine,
                                                             const bitvector& clipIds)
{
    if (TimelineElementPainterAccess* painter = of(engine))
        painter->forgetMediaClips(clipIds);
}
