// The time column of a timeline scene's panel: start, end, length, fade and release of the
// selected elements as natural-text time edits, and their skew type and direction. It is bound
// to the element editor's time model, which decides what is accepted and turns each accepted
// value into one undo step; a refused value is put back from the model.
#pragma once

#include "zelkor_widgets/abstract_property_widget.h"
#include "zelkor_widgets/translatable_widget.h"

#include <array>

class NaturalTimeEditWidget;
class QComboBox;
class QLabel;
class SceneEditor;

class TimelineElementTimeWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
    Q_OBJECT
public:
    static constexpr int rowCount = 7;
    static constexpr int timeRowCount = 5;

    explicit TimelineElementTimeWidget(SceneEditor& sceneEditor, QWidget* parent = nullptr);
    ~TimelineElementTimeWidget() override;

    QLabel* label(int key) const { return m_labels[std::size_t(key)]; }
    // Keys 0 to 4.
    NaturalTimeEditWidget* timeEdit(int key) const { return m_timeEdits[std::size_t(key)]; }
    QComboBox* skewTypeCombo() const { return m_skewType; }
    QComboBox* skewDirectionCombo() const { return m_skewDirection; }
    QWidget* editor(int key) const;

    void retranslate() override;

protected:
    void setEditorValue(int propertyId, const QVariant& value) override;
    void setEditorFlags(int propertyId, AbstractPropertyModel::Flags flags) override;

private:
    void write(int key, const QVariant& value);

    std::array<QLabel*, rowCount> m_labels{};
    std::array<NaturalTimeEditWidget*, timeRowCount> m_timeEdits{};
    QComboBox* m_skewType;
    QComboBox* m_skewDirection;
};
