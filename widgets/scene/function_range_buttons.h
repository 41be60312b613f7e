// FunctionRangeButtons: the column of range buttons of the function editor card. Ranges without
// a name are left out unless they are the default range, so every button carries the index of
// the range it stands for; states, scrolling and clicks all go by that index.
#pragma once

#include "editor/editable_function.h"

#include "zelkor_core/containers/bitvector.h"

#include <QWidget>

#include <cstdint>
#include <vector>

class QVBoxLayout;
class FunctionRangeButton;

class FunctionRangeButtons : public QWidget
{
    Q_OBJECT
public:
    explicit FunctionRangeButtons(QWidget* parent = nullptr);

    void setRanges(const std::vector<FunctionRange>& ranges);
    void clearRanges();
    // Bit r: some selected value lies in range r.
    void setUsedRanges(const bitvector& ranges);

    int count() const { return int(m_buttons.size()); }
    // Button number k in display order, or null.
    FunctionRangeButton* button(std::uint64_t number) const;
    // The button of range index r, or null.
    FunctionRangeButton* buttonForRange(std::uint64_t rangeIndex) const;
    // The range a button number stands for; -1 past the last button.
    std::int64_t rangeOfButton(std::uint64_t number) const;

signals:
    // The range index of the pressed button.
    void rangeClicked(std::uint64_t index);

private:
    QVBoxLayout* m_layout;
    std::vector<FunctionRangeButton*> m_buttons;
    std::vector<std::uint64_t> m_rangeIndices;
};
