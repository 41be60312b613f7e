#include "widgets/user_number_spin_box.h"

#include "appengine/usage_tracker.h"

#include <QLineEdit>

namespace {

constexpr int largestUserNumber = 99999;

Archive::ObjectId poolParent(int scope)
{
    return scope < 0 ? Archive::INVALID_OBJECT : Archive::ObjectId(scope);
}

} // namespace

UserNumberSpinBox::UserNumberSpinBox(QWidget* parent) : QSpinBox(parent)
{
    setRange(1, largestUserNumber);
}

int UserNumberSpinBox::nextFreeNumber(int from, bool up) const
{
    const std::int64_t found = UsageTracker::nextFreeId(Archive::ArrayId(objectKind),
                                                        std::uint32_t(from), up, poolParent(scope));
    // -1 (no free number) and numbers the box cannot show count as none.
    return found > 0 && found <= maximum() ? int(found) : 0;
}

bool UserNumberSpinBox::isNumberFree(int number) const
{
    return number > 0 && UsageTracker::isIdFree(Archive::ArrayId(objectKind), std::uint32_t(number),
                                                poolParent(scope));
}

void UserNumberSpinBox::stepBy(int steps)
{
    if (objectKind == -1 || steps == 0)
        return;
    const int current = value();
    const bool up = steps > 0;
    int candidate = nextFreeNumber(current, up);
    const int own = ownNumber;
    // The object's own number counts as free: a search that jumps over it (or wraps) stops there.
    if (own != -1) {
        if (up && current < own && (candidate == 1 || candidate > own))
            candidate = own;
        else if (!up && current > own && (candidate < own || candidate == maximum()))
            candidate = own;
    }
    const bool progress = up ? candidate > current : candidate < current;
    if (!progress) {
        if (own != 1 && own != maximum())
            return;
        candidate = own;
    }
    if (candidate <= 0 || candidate == current)
        return;
    setValue(candidate);
    emit editingFinished();
    selectAll();
}

void UserNumberSpinBox::focusOutEvent(QFocusEvent* event)
{
    if (objectKind != -1) {
        // The typed text counts, also when the box has not taken it yet.
        bool ok = false;
        const int typed = cleanText().toInt(&ok);
        const int number = ok ? typed : value();
        if (!isNumberFree(number) && number != ownNumber) {
            setValue(ownNumber);
            // The box shows the reset number even when its value did not change.
            lineEdit()->setText(textFromValue(value()));
        }
    }
    QSpinBox::focusOutEvent(event);
}
