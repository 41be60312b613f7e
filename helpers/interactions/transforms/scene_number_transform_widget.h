// Assigns numbers to the scenes of the input's space for the scene-number transform: the scenes
// listed with their numbers; Edit, a double click, Return or a typed digit opens the number
// dialog for the selection, Clear, Backspace or Delete removes the selection's numbers.
#pragma once

#include "helpers/interactions/transforms/assignment_transform_widget.h"

#include "helpers/interactions/lookup/number_input_dialog.h"

#include <optional>

class SceneFilterModel;
class SceneNumberProxyModel;
class TovikAppEngine;

class SceneNumberTransformWidget : public AssignmentTransformWidget
{
    Q_OBJECT

public:
    SceneNumberTransformWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    void retranslate() override;
    void loadFromEditor(IntegrationBindingEditor& editor) override;

    // The number every selected row has; none when a row has none, two differ or none is
    // selected.
    std::optional<int> commonNumber() const;
    void openNumberDialog(std::optional<int> number, NumberInputDialog::CursorMode mode);
    // Writes the value into every selected row; an invalid value removes their numbers.
    void applyNumber(const QVariant& value);

    NumberInputDialog* dialog() const { return m_dialog; }

protected:
    void openForSelection() override;
    void openForRow(const QModelIndex& index) override;
    void openForDigit(int digit) override;
    void apply(const QVariant& value) override { applyNumber(value); }

private:
    SceneFilterModel* m_scenes;
    SceneNumberProxyModel* m_numbers;
    NumberInputDialog* m_dialog;
};
