// The side-panel form of a circular array: space, centre, fixture count, radius, angle, the
// fixture's shape, size and angle, and the numbering direction.
#pragma once

#include "plan/array_creation_property_widget.h"

#include "zelkor_widgets/translatable_widget.h"

class CircularArrayCreationPropertyWidget
    : public TranslatableWidget<ArrayCreationPropertyWidget, Ui::NoForm>
{
public:
    explicit CircularArrayCreationPropertyWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    void retranslate() override;
    void updateIcons() override;

    LengthSpinBox* radiusEditor() const { return m_radius; }

protected:
    void setEditorValue(int key, const QVariant& value) override;
    void setEditorFlags(int key, AbstractPropertyModel::Flags flags) override;

private:
    void build();
    void connectEditors();
    // X and Y of the circle are its centre in the parent space.
    void showCentre(const QVariant& centre);

    QLabel* m_circleHeading = nullptr;
    LengthSpinBox* m_radius = nullptr;
    QLabel* m_radiusLabel = nullptr;
};
