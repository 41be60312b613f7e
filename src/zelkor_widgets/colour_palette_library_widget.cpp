#include "zelkor_widgets/colour_palette_library_widget.h"

#include "zelkor_widgets/colour_palette.h"
#include "zelkor_widgets/colour_palette_editor_widget.h"
#include "zelkor_widgets/colour_palette_model.h"

#include <QVBoxLayout>

ColourPaletteLibraryWidget::ColourPaletteLibraryWidget(QWidget* parent)
    : SemiScrollArea(Qt::Vertical, parent), m_inner(new QWidget()),
      m_layout(new QVBoxLayout(m_inner))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setWidget(m_inner);
    setFillViewport(true);
    ColourPaletteModel* model = ColourPalette::model();
    if (model->rowCount() > 0)
        rowsInserted(QModelIndex(), 0, model->rowCount() - 1);
    connect(model, &QAbstractItemModel::rowsInserted, this,
            &ColourPaletteLibraryWidget::rowsInserted);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            &ColourPaletteLibraryWidget::rowsAboutToBeRemoved);
}

int ColourPaletteLibraryWidget::editorCount() const
{
    return m_layout->count();
}

ColourPaletteEditorWidget* ColourPaletteLibraryWidget::editorAt(int index) const
{
    QLayoutItem* item = m_layout->itemAt(index);
    return item ? qobject_cast<ColourPaletteEditorWidget*>(item->widget()) : nullptr;
}

void ColourPaletteLibraryWidget::setEditEnabled(bool enabled)
{
    for (int i = 0; i < m_layout->count(); ++i) {
        if (ColourPaletteEditorWidget* editor = editorAt(i))
            editor->setEditable(enabled);
    }
}

void ColourPaletteLibraryWidget::saveColour(RGBData colour)
{
    ColourPaletteModel* model = ColourPalette::model();
    if (model->rowCount() == 0)
        return;
    if (ColourPalette* palette = model->paletteAt(model->index(0, 0)))
        palette->addColour(colour);
}

void ColourPaletteLibraryWidget::rowsInserted(const QModelIndex&, int start, int end)
{
    ColourPaletteModel* model = ColourPalette::model();
    for (int row = start; row <= end; ++row) {
        auto* editor = new ColourPaletteEditorWidget(m_inner);
        editor->setPalette(model->paletteAt(model->index(row, 0)));
        connect(editor, &ColourPaletteEditorWidget::colourSelected, this,
                &ColourPaletteLibraryWidget::colourSelected);
        m_layout->insertWidget(row, editor);
    }
}

void ColourPaletteLibraryWidget::rowsAboutToBeRemoved(const QModelIndex&, int start, int end)
{
    for (int row = start; row <= end; ++row) {
        QLayoutItem* item = m_layout->takeAt(start);
        if (!item)
            break;
        delete item->widget();
        delete item;
    }
}
