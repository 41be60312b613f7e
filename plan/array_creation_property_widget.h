// The base of the array creation tool's two side-panel forms (grid and circle): attaching the
// tool's property model (whose batched changes reach the editors too), the editors both forms
// share, and the commits with their angle rules. Every edit goes to the model, which applies it
// as an undoable step of the tool.
#pragma once

#include "commands/fixture_array.h"

#include "zelkor_widgets/abstract_property_widget.h"

#include <memory>

class ArrayCreationToolModelAccess;
class EnumComboBase;
class LengthSpinBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QSpinBox;
class RotationSpinBox;
class TovikAppEngine;
class TovikSegmentedControl;

class ArrayCreationPropertyWidget : public AbstractPropertyWidget
{
    Q_OBJECT
public:
    explicit ArrayCreationPropertyWidget(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~ArrayCreationPropertyWidget() override;

    // Detaches the current model, prepares the new one and attaches it with its batches.
    virtual void attachModel(ArrayCreationToolModelAccess* model);
    virtual void prepareModel(ArrayCreationToolModelAccess* model);
    virtual void updateIcons();
    virtual void commitEditorValue(int key, double value);

    ArrayCreationToolModelAccess* modelAccess() const { return m_access; }
    int fixtureAngleStep() const { return m_fixtureAngleStep; }

    // The mathematical remainder by 360, so -90 gives 270.
    static int normalisedAngle(int angle);
    // The normalised angle rounded to the nearest multiple of the step; 360 gives 0.
    static int steppedAngle(int angle, int step);

    QComboBox* spaceEditor() const { return m_space; }
    LengthSpinBox* xEditor() const { return m_x; }
    LengthSpinBox* yEditor() const { return m_y; }
    QSpinBox* countEditor() const { return m_count; }
    RotationSpinBox* angleEditor() const { return m_angle; }
    QComboBox* shapeEditor() const { return m_shape; }
    LengthSpinBox* widthEditor() const { return m_width; }
    LengthSpinBox* heightEditor() const { return m_height; }
    RotationSpinBox* fixtureAngleEditor() const { return m_fixtureAngle; }
    TovikSegmentedControl* directionEditor() const { return m_direction; }

public slots:
    void setEditorValues(const PropertyChangeMap& values);

protected:
    // One row: a right-aligned label in column 0, the editor in column 1.
    QLabel* addRow(int row, QWidget* editor, Qt::Alignment alignment = {});
    QLabel* addHeading(int row);
    void finishLayout(int rows);
    LengthSpinBox* makeLengthBox(double minimum, double maximum);
    QSpinBox* makeCountBox();
    TovikSegmentedControl* makeSegments(std::initializer_list<int> values);
    // The editors both forms have, with their commits.
    void buildSharedEditors();
    void connectSharedEditors();
    void retranslateSharedLabels();

    void commitAngle(int value);
    void commitFixtureAngle(int value);
    // Shows the values the forms have in common; false for a key that is not one of them.
    bool setSharedEditorValue(int key, const QVariant& value);
    static void setSegmentByValue(TovikSegmentedControl* editor, const QVariant& value);
    static void setEnabledAndVisible(QWidget* editor, QLabel* label,
                                     AbstractPropertyModel::Flags flags);
    // Tool tips of the segments, by the segments' data.
    static void setSegmentTips(TovikSegmentedControl* editor, QString (*name)(int));
    static void setSegmentIcons(TovikSegmentedControl* editor, const QPalette& palette,
                                QIcon (*icon)(const QPalette&, int));
    void setLengthRange(const QVariant& extent);

    TovikAppEngine& m_engine;
    QGridLayout* m_layout;
    QComboBox* m_space = nullptr;
    QLabel* m_spaceLabel = nullptr;
    LengthSpinBox* m_x = nullptr;
    QLabel* m_xLabel = nullptr;
    LengthSpinBox* m_y = nullptr;
    QLabel* m_yLabel = nullptr;
    QSpinBox* m_count = nullptr;
    QLabel* m_countLabel = nullptr;
    RotationSpinBox* m_angle = nullptr;
    QLabel* m_angleLabel = nullptr;
    QComboBox* m_shape = nullptr;
    QLabel* m_shapeLabel = nullptr;
    std::unique_ptr<EnumComboBase> m_shapeItems;
    LengthSpinBox* m_width = nullptr;
    QLabel* m_widthLabel = nullptr;
    LengthSpinBox* m_height = nullptr;
    QLabel* m_heightLabel = nullptr;
    RotationSpinBox* m_fixtureAngle = nullptr;
    QLabel* m_fixtureAngleLabel = nullptr;
    TovikSegmentedControl* m_direction = nullptr;
    QLabel* m_directionLabel = nullptr;
    QLabel* m_fixtureHeading = nullptr;
    QLabel* m_topologyHeading = nullptr;

private:
    ArrayCreationToolModelAccess* m_access = nullptr;
    int m_fixtureAngleStep = 90;
};
