// ColourPaletteLibraryWidget: every registered palette, one under another, each in its own
// editor widget; the palette page of the colour picker.
#pragma once

#include "zelkor_core/rgb_data_meta_type.h"
#include "zelkor_widgets/semi_scroll_area.h"

#include <QModelIndex>

class QVBoxLayout;
class ColourPaletteEditorWidget;

class ColourPaletteLibraryWidget : public SemiScrollArea
{
    Q_OBJECT
public:
    explicit ColourPaletteLibraryWidget(QWidget* parent = nullptr);

    void setEditEnabled(bool enabled);
    int editorCount() const;
    ColourPaletteEditorWidget* editorAt(int index) const;

signals:
    void colourSelected(RGBData colour);

public slots:
    void saveColour(RGBData colour);
    void rowsInserted(const QModelIndex& parent, int start, int end);
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end);

private:
    QWidget* m_inner;
    QVBoxLayout* m_layout;
};
