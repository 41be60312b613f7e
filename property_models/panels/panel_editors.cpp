#include "property_models/panels/panel_editors.h"

#include "widgets/style_engine_services.h"
#include "widgets/theme_fonts.h"
#include "widgets/tovik_length_strategy.h"
#include "widgets/tovik_style.h"
#include "widgets/user_number_spin_box.h"

#include "zelkor_core/chrono_meta_type.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpacerItem>

#include <cmath>

namespace {

// The text a name field last showed from its model, and whether it gives it back on Escape.
const char panelShownNameProperty[] = "panelShownName";
const char panelNameEscapeProperty[] = "panelNameEscape";

// Escape in a name field gives back the name as it was shown, so that leaving the field then
// writes nothing; with nothing typed, Escape goes on to the window (closing an editor).
class PanelNameEscapeFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (!edit || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
            return false;
        const QString shown = edit->property(panelShownNameProperty).toString();
        if (edit->text() == shown)
            return false;
        event->accept();
        if (event->type() == QEvent::KeyPress) {
            edit->setText(shown);
            edit->selectAll();
        }
        return true;
    }
};

} // namespace

namespace PanelEditors {

void showName(QLineEdit* edit, const QVariant& value, AbstractPropertyModel::Flags flags)
{
    const QSignalBlocker blocker(edit);
    const bool hint = flags.testFlag(AbstractPropertyModel::Placeholder);
    if (!edit->property(panelNameEscapeProperty).toBool()) {
        edit->installEventFilter(new PanelNameEscapeFilter(edit));
        edit->setProperty(panelNameEscapeProperty, true);
    }
    edit->setProperty(panelShownNameProperty, hint ? QString() : value.toString());
    edit->setText(hint ? QString() : value.toString());
    edit->setPlaceholderText(hint ? value.toString() : QString());
    // setText leaves the cursor at the end, and a name longer than the box would show only its
    // end ("mmable Ballast"): show its beginning, unless the user is typing in the box.
    if (!edit->hasFocus())
        edit->setCursorPosition(0);
}

void showUserNumber(UserNumberSpinBox* box, const QVariant& value)
{
    const QSignalBlocker blocker(box);
    const int number = int(value.toUInt());
    box->ownNumber = number;
    box->setValue(number);
}

QVariant finiteNumber(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && std::isfinite(number) ? value : QVariant();
}

QVariant durationValue(const QVariant& value)
{
    return value.userType() == qMetaTypeId<std::chrono::milliseconds>() ? value : QVariant();
}

void followVisible(QWidget* first, QWidget* second, AbstractPropertyModel::Flags flags)
{
    const bool visible = flags.testFlag(AbstractPropertyModel::Visible);
    first->setVisible(visible);
    if (second)
        second->setVisible(visible);
}

QPalette negativeTextPalette(const QWidget* widget)
{
    QPalette palette;
    const QColor negative =
        TovikStyle::colourOf(widget->style(), QPalette::Active, TovikStyle::Negative);
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::WindowText, negative);
    return palette;
}

QLabel* makeHeading(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFont(headingFont());
    return label;
}

QGridLayout* makeSectionGrid(QLabel* heading)
{
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(1, 1);
    if (heading)
        grid->addWidget(heading, 0, 0, 1, 2);
    return grid;
}

QLabel* addCaptionRow(QGridLayout* grid, QWidget* editor, QWidget* parent)
{
    auto* caption = new QLabel(parent);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // In the narrow panel a long caption goes on in a second line instead of being cut.
    caption->setWordWrap(true);
    caption->setBuddy(editor);
    const int row = grid->rowCount();
    grid->addWidget(caption, row, 0);
    grid->addWidget(editor, row, 1);
    return caption;
}

void addSectionGap(QGridLayout* grid)
{
    grid->addItem(new QSpacerItem(0, 10, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0);
}

std::shared_ptr<Zelkor::LengthStrategy> lengthStrategy(const TovikAppEngine& engine)
{
    TovikLengthStrategy* strategy = engineLengthStrategy(engine);
    if (!strategy)
        return std::make_shared<TovikLengthStrategy>();
    // The handle shares no ownership.
    return std::shared_ptr<Zelkor::LengthStrategy>(std::shared_ptr<void>(), strategy);
}

} // namespace PanelEditors
