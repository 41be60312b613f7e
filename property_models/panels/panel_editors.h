// Small helpers that the property panels share: how a model's value reaches an editor when its
// type may be wrong, captions and sections that follow the model's flags, and the engine's
// length strategy for the length editors.
#pragma once

#include "zelkor_widgets/abstract_property_model.h"

#include <QPalette>
#include <QVariant>

#include <memory>

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;
class TovikAppEngine;
class UserNumberSpinBox;
namespace Zelkor {
class LengthStrategy;
}

namespace PanelEditors {

// Shows a name: as text, or, when the model marks it as a placeholder (a default name), as the
// edit's grey placeholder over an empty field. Sends no edit.
void showName(QLineEdit* edit, const QVariant& value, AbstractPropertyModel::Flags flags);
// Shows a user number as the box's own number, so the box does not refuse it. Sends no edit.
void showUserNumber(UserNumberSpinBox* box, const QVariant& value);

// The value when it is a finite number; null for a wrong type, NaN or an infinity.
QVariant finiteNumber(const QVariant& value);

// The value when it holds a duration in milliseconds; null for any other type, which a time
// editor would otherwise read as a number of milliseconds.
QVariant durationValue(const QVariant& value);

// The item data of an enumeration value, which a model carries as its own meta type or as a
// number; null for no common value.
template <class Enum> QVariant enumItemData(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<Enum>())
        return int(value.value<Enum>());
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? QVariant(number) : QVariant();
}

// Shows or hides both widgets by the Visible flag; the second may be null.
void followVisible(QWidget* first, QWidget* second, AbstractPropertyModel::Flags flags);

// A palette that draws window text in the style's Negative colour, in every colour group.
QPalette negativeTextPalette(const QWidget* widget);

// A heading label in the heading font.
QLabel* makeHeading(QWidget* parent);
// A grid with a stretching value column and no margins, the heading across its row 0.
QGridLayout* makeSectionGrid(QLabel* heading);
// Appends a row of a right-aligned caption and the editor; returns the caption.
QLabel* addCaptionRow(QGridLayout* grid, QWidget* editor, QWidget* parent);
// Appends a row 10 px high.
void addSectionGap(QGridLayout* grid);

// The engine's length strategy, which the engine owns and which outlives the panels.
std::shared_ptr<Zelkor::LengthStrategy> lengthStrategy(const TovikAppEngine& engine);

} // namespace PanelEditors
