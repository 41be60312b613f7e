// The base of the property widgets of the interaction transforms: each shows the binding
// editor's working transform and writes every change of its controls into it at once.
#pragma once

#include "zelkor_widgets/translatable_widget.h"

#include <QWidget>

class IntegrationBindingEditor;
class QDoubleSpinBox;
class SegmentedControl;

class IntegrationTransformPropertiesWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit IntegrationTransformPropertiesWidget(QWidget* parent = nullptr);

    void retranslate() override {}
    // Fills the controls from editor's working transform with their signals blocked.
    virtual void loadFromEditor(IntegrationBindingEditor& editor) = 0;
    virtual bool isValid() const { return true; }

    // A spin box showing a fraction as a percentage with two decimals over the range.
    static QDoubleSpinBox* createPercentSpinBox(double minimumPercent, double maximumPercent);
    // Shows fraction on box without writing back.
    static void showFraction(QDoubleSpinBox* box, double fraction);
    // Selects the segment whose data is value, or none, without writing back.
    static void selectSegment(SegmentedControl* segments, const QVariant& value);

protected:
    // The lookup pages' layout: the subtitle across the top, the draggable cards beside the
    // numbered slots; the cards take the focus.
    void layOutLookup(QWidget* subtitle, QWidget* cards, QWidget* slotList);
    // The advance transforms' order segments: 0 sequential, 1 random, texts set later.
    static void addOrderSegments(SegmentedControl* order);
    // The advance pages' layout: the order question and segments, the content question and
    // segments, the subset editor taking the rest; the order segments take the focus.
    void layOutAdvance(QWidget* orderQuestion, QWidget* order, QWidget* contentQuestion,
                       QWidget* content, QWidget* subset);

    // The pair pages' two segments, "no change" (0) and "set a value" (1), texts set later.
    static void addPairSegments(SegmentedControl* segments);
    // The pair pages' layout: for the off and then the on state its question over a row of its
    // segments and its value control; the off segments take the focus.
    void layOutPair(QWidget* const questions[2], QWidget* const segments[2],
                    QWidget* const values[2]);

signals:
    void validityChanged();
};
