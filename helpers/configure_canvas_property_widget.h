// The questions of the canvas helper's first page: the length unit, the background images, the
// canvas width and height and the grid. Bound to a canvas property model; the background cards
// trigger the background model's actions, and the three length boxes show millimetres in the
// canvas unit through the model's shared length strategy. Used by the canvas helper and the
// new-project helper.
#pragma once

#include "zelkor_widgets/abstract_property_widget.h"
#include "zelkor_widgets/translatable_widget.h"

#include <QPointer>

class BackgroundElementModel;
class CanvasPropertyModel;
class CardButton;
class LengthSpinBox;
class QComboBox;
class QLabel;
class SwitchControl;
class ZelkorToolButton;

class ConfigureCanvasPropertyWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    ConfigureCanvasPropertyWidget(CanvasPropertyModel* canvasModel,
                                  BackgroundElementModel* backgroundModel,
                                  QWidget* parent = nullptr);

    void retranslate() override;
    // The add action while the canvas has no background images, else the configure action.
    void updateBackgroundAction();

    QComboBox* unitsCombo() const { return m_units; }
    CardButton* backgroundCard() const { return m_backgroundCard; }
    CardButton* clearCard() const { return m_clearCard; }
    LengthSpinBox* widthBox() const { return m_width; }
    LengthSpinBox* heightBox() const { return m_height; }
    ZelkorToolButton* fitButton() const { return m_fit; }
    SwitchControl* gridSwitch() const { return m_grid; }
    LengthSpinBox* gridSpacingBox() const { return m_spacing; }
    QLabel* gridSpacingLabel() const { return m_spacingLabel; }

protected:
    void setEditorValue(int propertyId, const QVariant& value) override;
    void setEditorFlags(int propertyId, AbstractPropertyModel::Flags flags) override;
    // Return and Enter in a length box commit the length there and go no further.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void connectEditors();
    // The combo item holding the unit of value; -1 for none.
    int unitIndex(const QVariant& value) const;
    LengthSpinBox* makeLengthBox(CanvasPropertyModel* canvasModel, const char* name);

    QPointer<BackgroundElementModel> m_backgroundModel;
    QLabel* m_unitsLabel;
    QLabel* m_backgroundsLabel;
    QLabel* m_sizeLabel;
    QLabel* m_gridLabel;
    QLabel* m_spacingLabel;
    QComboBox* m_units;
    CardButton* m_backgroundCard;
    CardButton* m_clearCard;
    LengthSpinBox* m_width;
    QLabel* m_times;
    LengthSpinBox* m_height;
    ZelkorToolButton* m_fit;
    SwitchControl* m_grid;
    LengthSpinBox* m_spacing;
};
