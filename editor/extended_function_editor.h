// The scene editor's adapter for the extended functions of the selection (gobo, strobe, pan and
// the like): which functions the cards may edit, their ranges and distinct values, and the
// edits, all through the application's Editor. Intensity and the colour functions (ids 0 to 4)
// belong to the intensity and colour cards and are never listed here.
#pragma once

#include "editor/editable_function.h"
#include "editor/function_value.h"

#include "zelkor_core/containers/bitvector.h"

#include <QObject>

#include <cstdint>
#include <vector>

class Editor;

class ExtendedFunctionEditor : public QObject
{
    Q_OBJECT
public:
    explicit ExtendedFunctionEditor(Editor* editor, QObject* parent = nullptr);
    ~ExtendedFunctionEditor() override;

    // Recomputes the editable functions and announces them.
    void refreshFunctions();
    // Bit f: function f is an editable extended function of the selection.
    const bitvector& editableFunctions() const { return m_editableFunctions; }

    // Virtual, so a card can be driven by a stand-in.
    virtual std::vector<FunctionRange> functionRanges(std::int32_t functionId) const;
    virtual std::vector<FunctionValue> functionValues(std::int32_t functionId) const;
    virtual std::uint32_t setFunctionValue(std::int32_t functionId, const FunctionValue& value);
    virtual std::uint32_t clearFunction(std::int32_t functionId);

signals:
    void editableFunctionsChanged();
    // Emitted on the scene editor's request, after loads, edits and undo.
    void valuesChanged();

protected:
    // For stand-ins: makes these the editable functions and announces them.
    void setEditableFunctions(const bitvector& functions)
    {
        m_editableFunctions = functions;
        emit editableFunctionsChanged();
    }

private:
    Editor* m_editor;
    bitvector m_editableFunctions;
};
