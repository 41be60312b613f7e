// The side panel while an array is laid out: a Rectangle/Circle switch in the page's tool bar
// beside the array painter state's Commit and Cancel, over the form of the current shape. The
// switch asks the model for the shape; the form follows the tool's sub-state.
#pragma once

#include "zelkor_widgets/properties_view.h"
#include "zelkor_widgets/translatable_widget.h"

class CircularArrayCreationPropertyWidget;
class QStackedWidget;
class RectangularArrayCreationPropertyWidget;
class TovikAppEngine;
class TovikSegmentedControl;

class ArrayCreationWidget : public PropertiesView<TranslatableWidget<QWidget, Ui::NoForm>>
{
    Q_OBJECT

public:
    explicit ArrayCreationWidget(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~ArrayCreationWidget() override;

    // Selects the shape's segment (without asking the model) and shows its form.
    void showShape(int shape);

    TovikSegmentedControl* shapeSwitch() const { return m_shapeSwitch; }
    QStackedWidget* stack() const { return m_stack; }
    RectangularArrayCreationPropertyWidget* rectanglePanel() const { return m_rectangle; }
    CircularArrayCreationPropertyWidget* circlePanel() const { return m_circle; }

    void retranslate() override;

protected:
    bool event(QEvent* event) override;

private:
    void connectModel();
    void connectStates();
    void updateIcons();

    TovikSegmentedControl* m_shapeSwitch;
    QStackedWidget* m_stack;
    RectangularArrayCreationPropertyWidget* m_rectangle;
    CircularArrayCreationPropertyWidget* m_circle;
    TovikAppEngine& m_engine;
};
