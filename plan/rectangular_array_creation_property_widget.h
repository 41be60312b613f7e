// The side-panel form of a rectangular array: space, first corner, columns and rows, angle,
// spacing, fixture shape, size and angle, start corner and numbering direction. X and Y show
// the first corner, and changes of the counts, spacing or fixture size keep that corner where it
// is.
#pragma once

#include "plan/array_creation_property_widget.h"

#include "zelkor_widgets/translatable_widget.h"

class RectangularArrayCreationPropertyWidget
    : public TranslatableWidget<ArrayCreationPropertyWidget, Ui::NoForm>
{
public:
    explicit RectangularArrayCreationPropertyWidget(TovikAppEngine& engine,
                                                    QWidget* parent = nullptr);

    void retranslate() override;
    void updateIcons() override;
    void commitEditorValue(int key, double value) override;
    // One step: the value, and the centre that keeps the shown first corner.
    void commitKeepingCorner(int key, const QVariant& value);

    QSpinBox* gridYEditor() const { return m_gridY; }
    LengthSpinBox* xSpacingEditor() const { return m_xSpacing; }
    LengthSpinBox* ySpacingEditor() const { return m_ySpacing; }
    TovikSegmentedControl* startCornerEditor() const { return m_startCorner; }

protected:
    void setEditorValue(int key, const QVariant& value) override;
    void setEditorFlags(int key, AbstractPropertyModel::Flags flags) override;

private:
    void build();
    void connectEditors();
    void refreshCorner();
    // The first corner that X and Y show, from the model's centre.
    QPointF shownCorner() const;
    void commitCorner(const QPointF& corner, int key);

    QLabel* m_gridHeading = nullptr;
    QSpinBox* m_gridY = nullptr;
    QLabel* m_gridYLabel = nullptr;
    LengthSpinBox* m_xSpacing = nullptr;
    QLabel* m_xSpacingLabel = nullptr;
    LengthSpinBox* m_ySpacing = nullptr;
    QLabel* m_ySpacingLabel = nullptr;
    TovikSegmentedControl* m_startCorner = nullptr;
    QLabel* m_startCornerLabel = nullptr;
};
