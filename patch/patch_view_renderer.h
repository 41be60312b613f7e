// Paints the patch view: the numbered channel cells from a cached pixmap, one rounded shape per
// row segment of every patched entry with its address, label and space colour, the selection
// and hover states, the painters' ghosts, the landing place of a patch drag and the clash outline
// of entries a pending placement would overlap. Shapes and texts are cached per segment start.
#pragma once

#include "patch/patch_model.h"
#include "patch/patch_view.h"

#include <QPainterPath>
#include <QPalette>
#include <QPen>
#include <QPixmap>
#include <QStaticText>

#include <utility>
#include <vector>

class PatchView::Renderer
{
public:
    enum Flag : std::uint32_t {
        Ghost = 0x1,
        Selected = 0x2,
        Hovered = 0x4,
        Clash = 0x8,
        StartCap = 0x10,
        EndCap = 0x20,
        Dimmed = 0x40,
        HalfAlpha = 0x80,
        Dragged = 0x100,
        DropPreview = 0x200,
    };

    // One row's part of an entry's footprint, the unit that is drawn.
    struct Segment
    {
        QRectF rect;
        QColor colour;
        int startChannel = 0;
        QString label;
        std::uint32_t flags = 0;
    };

    struct Labels
    {
        QStaticText number;
        QStaticText label;
        QPointF numberPosition;
        QPointF labelPosition;
    };

    Renderer(TovikAppEngine& engine, const PatchView& view);

    void applyPalette(const QPalette& palette);
    void rebuildGrid();
    void resetCaches();
    void paint(QPainter& painter);

    // The entry's row segments, flags StartCap and EndCap set where they belong.
    std::vector<Segment> segmentsOf(const PatchModel::Entry& entry, std::uint32_t flags) const;
    static QPainterPath segmentPath(const Segment& segment, double inset, bool closedBreaks);
    // The width the address and the label of a segment are shortened to.
    double labelWidth(const Segment& segment) const;
    // The patched entries whose labels are drawn shortened in the font, by their first channel:
    // their tool tips name them whole.
    std::vector<std::pair<int, QString>> shortenedLabels(const QFont& font) const;
    // Whether a segment shows text: the first shows the entry's address and label, one that
    // goes on in a later row the number of its own first channel, which its shape covers.
    static bool showsText(const Segment& segment);
    // The first channels of the row segments of the patch that show no text at all.
    std::vector<int> blankSegments() const;

    // Empty until the segment starting at the channel was drawn.
    const QPainterPath& outlinePath(int channel) const;
    const QPixmap& gridPixmap() const { return m_gridPixmap; }
    const QPen& clashPen() const { return m_clashPen; }
    const QPen& hoverPen() const { return m_hoverPen; }
    double devicePixelRatio = 1.0;

    AbstractPainter* activePainter = nullptr;
    PatchRecordDragHandler* activeDrag = nullptr;

private:
    bool dimmed() const;
    void drawEntry(QPainter& painter, const PatchModel::Entry& entry, std::uint32_t flags);
    void drawSegment(QPainter& painter, const Segment& segment);
    void drawLabels(QPainter& painter, const Segment& segment);
    bool clashes(const PatchModel::Entry& entry) const;

    TovikAppEngine& m_engine;
    const PatchView& m_view;
    const Geometry& m_geometry;
    const ScrollState& m_scroll;
    QPalette m_palette;
    QPen m_clashPen;
    QPen m_hoverPen;
    QPixmap m_gridPixmap;
    std::vector<QPainterPath> m_outlinePaths;
    std::vector<QPainterPath> m_fillPaths;
    std::vector<Labels> m_labels;
};
