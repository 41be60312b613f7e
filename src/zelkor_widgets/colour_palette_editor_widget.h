// ColourPaletteEditorWidget: one palette as a grid of swatches. A click picks a colour; in edit
// mode swatches are dragged to reorder them and deleted with their badge.
#pragma once

#include "zelkor_core/checker_brush.h"
#include "zelkor_core/rgb_data_meta_type.h"

#include <QPointer>
#include <QWidget>

class ColourPalette;

class ColourPaletteEditorWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ColourPaletteEditorWidget(QWidget* parent = nullptr);

    ColourPalette* colourPalette() const { return m_palette; }
    using QWidget::setPalette;
    void setPalette(ColourPalette* palette);
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable);

    int swatchAt(const QPoint& point, bool clamp) const;
    int deleteBadgeAt(const QPoint& point) const;
    QRect swatchRect(int index) const;
    int hovered() const { return m_hovered; }
    bool isOnBadge() const { return m_onBadge; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

signals:
    void colourSelected(RGBData colour);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int columnsFor(int width) const;
    int colourCount() const;
    int hitAt(const QPoint& point, int offsetX, int zone, bool clamp) const;
    QRect slotRect(int slot, int columns) const;
    void updateCursor();
    void forgetMissingSwatches();
    void paletteChanged();

    QPointer<ColourPalette> m_palette;
    int m_hovered = -1;
    bool m_onBadge = false;
    int m_pressed = -1;
    int m_dragSource = -1;
    int m_dragTarget = -1;
    bool m_editable = false;
    CheckerBrush m_checker{10};
    int m_hs = 0;
    int m_vs = 0;
    int m_swatch = 0;
    int m_px = 0;
    int m_py = 0;
};
