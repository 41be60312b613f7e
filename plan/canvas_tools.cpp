#include "plan/canvas_tools.h"

#include "appengine/engine_service.h"
#include "appengine/tovik_app_engine.h"

namespace {

template <class Tool> Tool* canvasToolOf(const TovikAppEngine& engine, int member)
{
    EngineService* service = engine.service(member);
    return service ? dynamic_cast<Tool*>(service->object()) : nullptr;
}

} // namespace

FixturePainterCanvasTool::~FixturePainterCanvasTool() = default;
ItemPainterCanvasTool::~ItemPainterCanvasTool() = default;
SpacePainterCanvasTool::~SpacePainterCanvasTool() = default;
SpaceEditorCanvasTool::~SpaceEditorCanvasTool() = default;
SamplerCanvasTool::~SamplerCanvasTool() = default;
FixtureOrderCanvasTool::~FixtureOrderCanvasTool() = default;

FixturePainterCanvasTool* FixturePainterCanvasTool::of(const TovikAppEngine& engine)
{
    return canvasToolOf<FixturePainterCanvasTool>(engine, member);
}

ItemPainterCanvasTool* ItemPainterCanvasTool::of(const TovikAppEngine& engine, int member)
{
    return canvasToolOf<ItemPainterCanvasTool>(engine, member);
}

SpacePainterCanvasTool* SpacePainterCanvasTool::of(const TovikAppEngine& engine)
{
    return canvasToolOf<SpacePainterCanvasTool>(engine, member);
}

SpaceEditorCanvasTool* SpaceEditorCanvasTool::of(const TovikAppEngine& engine)
{
    return canvasToolOf<SpaceEditorCanvasTool>(engine, member);
}

SamplerCanvasTool* SamplerCanvasTool::of(const TovikAppEngine& engine)
{
    return canvasToolOf<SamplerCanvasTool>(engine, member);
}

FixtureOrderCanvasTool* FixtureOrderCanvasTool::of(const TovikAppEngine& engine)
{
    return canvasToolOf<FixtureOrderCanvasTool>(engine, member);
}
