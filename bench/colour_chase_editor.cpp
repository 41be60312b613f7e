// The colour chase editor's painting: 64 steps across 1000 pixels, set colours and unset ones
// (the checkerboard) taking turns, rendered into an image.
#include "widgets/colour_chase_editor.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

// The editor needs a picker only when a step button is clicked, which never happens here.
class PaintOnlyChaseEditor : public ColourChaseEditor
{
protected:
    PopoverWidget::Handle createColourPicker(unsigned, ColourButton&) override
    {
        return PopoverWidget::Handle();
    }
    void updateColourPicker(PopoverWidget::Handle, RGBData) override {}
};

void BM_ColourChaseEditorPaint64StepsAt1000Pixels(benchmark::State& state)
{
    PaintOnlyChaseEditor editor;
    editor.setAttribute(Qt::WA_DontShowOnScreen);
    editor.resize(1000, 50);
    editor.show();
    editor.setStepCount(64);
    for (unsigned i = 0; i < 64; ++i)
        editor.setStepColour(i, i % 2 ? RGBData() : RGBData::fromRgb(std::uint8_t(4 * i), 80, 200));
    QImage image(editor.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        editor.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ColourChaseEditorPaint64StepsAt1000Pixels)->Unit(benchmark::kMicrosecond);

} // namespace
