#include "widgets/property_model_form_widget.h"

#include "zelkor_widgets/input/delta_double_spin_box.h"
#include "zelkor_widgets/input/delta_spin_box.h"

#include "zelkor_core/chrono_meta_type.h"
#include "zelkor_core/painting_helpers.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>

#include <QSpinBox>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <chrono>

namespace {

// Spin boxes report a typed value once, on Return or when they lose the focus; the arrows
// report each step.
template <class SpinBox, class Value>
void prepareSpinBox(SpinBox* editor, Value minimum, Value maximum)
{
    editor->setKeyboardTracking(false);
    editor->setRange(minimum, maximum);
}

// A stepping row's spin box: its arrows always report steps, also while it shows the common
// value, so that each object moves by the step from its own value; a typed value is still
// written as it stands.
template <class SpinBox> class SteppingSpinBox : public SpinBox
{
public:
    using SpinBox::SpinBox;

    void stepBy(int steps) override { emit this->valueStepped(steps); }
};

template <class SpinBox> SpinBox* makeSpinBox(bool stepping, QWidget* parent)
{
    return stepping ? new SteppingSpinBox<SpinBox>(parent) : new SpinBox(parent);
}

QColor chooseInDialog(const QColor& current, QWidget* parent)
{
    return QColorDialog::getColor(current, parent);
}

PropertyModelFormWidget::ColourChooser& colourChooser()
{
    static PropertyModelFormWidget::ColourChooser chooser = chooseInDialog;
    return chooser;
}

// The swatch of a colour row: filled with the colour, empty for none or mixed colours.
QIcon colourSwatch(const QVariant& value)
{
    QPixmap swatch(32, 16);
    swatch.fill(value.isValid() ? value.value<QColor>() : QColor(Qt::transparent));
    return QIcon(swatch);
}

} // namespace

void PropertyModelFormWidget::setColourChooser(ColourChooser chooser)
{
    // An empty chooser puts the dialog back.
    colourChooser() = chooser ? std::move(chooser) : ColourChooser(chooseInDialog);
}

PropertyModelFormWidget::PropertyModelFormWidget(AbstractPropertyModel* model,
                                                 std::vector<Row> rows, const Tools& tools,
                                                 QWidget* parent)
    : PropertiesView(parent), m_layout(new QFormLayout(this))
{
    m_layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_lines.reserve(rows.size());
    for (Row& row : rows) {
        Line line;
        line.row = std::move(row);
        line.caption = new QLabel(this);
        line.editor = createEditor(line.row);
        line.caption->setBuddy(line.editor);
        m_layout->addRow(line.caption, line.editor);
        m_lines.push_back(std::move(line));
    }
    for (const Line& line : m_lines)
        connectEditor(line);
    if (model) {
        for (int id : tools.leading)
            if (QAction* action = model->action(id))
                addAction(action, false);
        for (int id : tools.trailing)
            if (QAction* action = model->action(id))
                addAction(action, true);
        for (int id : tools.shortcuts)
            if (QAction* action = model->action(id)) {
                action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
                QWidget::addAction(action);
            }
        for (int id : tools.buttons)
            if (QAction* action = model->action(id))
                addButton(action, id);
    }
    retranslate();
    setModel(model);
}

PropertyModelFormWidget::~PropertyModelFormWidget() = default;

QWidget* PropertyModelFormWidget::createEditor(const Row& row)
{
    switch (row.kind) {
    case Kind::Text:
        return new QLineEdit(this);
    case Kind::Number: {
        auto* editor = makeSpinBox<DeltaSpinBox>(row.stepping, this);
        prepareSpinBox(editor, int(row.minimum), int(row.maximum));
        return editor;
    }
    case Kind::Real: {
        auto* editor = makeSpinBox<DeltaDoubleSpinBox>(row.stepping, this);
        prepareSpinBox(editor, row.minimum, row.maximum);
        editor->setDecimals(1);
        return editor;
    }
    case Kind::Check:
        return new QCheckBox(this);
    case Kind::Choice:
        return new QComboBox(this);
    case Kind::Colour: {
        auto* swatch = new QToolButton(this);
        swatch->setIconSize(QSize(32, 16));
        return swatch;
    }
    case Kind::Duration: {
        auto* editor = new QSpinBox(this);
        prepareSpinBox(editor, int(row.minimum), int(row.maximum));
        editor->setSuffix(QStringLiteral(" ms"));
        return editor;
    }
    case Kind::Display:
    default: {
        auto* label = new QLabel(this);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    }
    }
}

void PropertyModelFormWidget::connectEditor(const Line& line)
{
    const int id = line.row.id;
    QWidget* editor = line.editor;
    switch (line.row.kind) {
    case Kind::Text: {
        auto* edit = static_cast<QLineEdit*>(editor);
        connect(edit, &QLineEdit::editingFinished, this, [this, id, edit] {
            // Leaving an untouched field writes nothing.
            if (edit->isModified()) {
                edit->setModified(false);
                write(id, edit->text());
            }
        });
        break;
    }
    case Kind::Number: {
        auto* spin = static_cast<DeltaSpinBox*>(editor);
        connect(spin, qOverload<int>(&QSpinBox::valueChanged), this,
                [this, id](int value) { write(id, value); });
        connect(spin, &DeltaSpinBox::valueStepped, this,
                [this, id, spin](int steps) { step(id, double(steps) * spin->singleStep()); });
        break;
    }
    case Kind::Real: {
        auto* spin = static_cast<DeltaDoubleSpinBox*>(editor);
        connect(spin, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
                [this, id](double value) { write(id, value); });
        connect(spin, &DeltaDoubleSpinBox::valueStepped, this,
                [this, id, spin](double steps) { step(id, steps * spin->singleStep()); });
        break;
    }
    case Kind::Check:
        connect(static_cast<QCheckBox*>(editor), &QCheckBox::toggled, this,
                [this, id](bool on) { write(id, on); });
        break;
    case Kind::Choice: {
        auto* combo = static_cast<QComboBox*>(editor);
        connect(combo, qOverload<int>(&QComboBox::activated), this,
                [this, id, combo](int index) { write(id, combo->itemData(index)); });
        break;
    }
    case Kind::Colour:
        connect(static_cast<QToolButton*>(editor), &QToolButton::clicked, this,
                [this, id] { chooseColour(id); });
        break;
    case Kind::Duration:
        connect(static_cast<QSpinBox*>(editor), qOverload<int>(&QSpinBox::valueChanged), this,
                [this, id](int value) {
                    write(id, QVariant::fromValue(std::chrono::milliseconds(value)));
                });
        break;
    case Kind::Display:
        break;
    }
}

void PropertyModelFormWidget::chooseColour(int propertyId)
{
    const Line* line = lineOf(propertyId);
    if (!line)
        return;
    const QColor current = line->value.isValid() ? line->value.value<QColor>() : QColor(Qt::white);
    const QColor chosen = colourChooser()(current, this);
    // Cancelling the dialog writes nothing.
    if (chosen.isValid())
        write(propertyId, chosen);
}

void PropertyModelFormWidget::addButton(QAction* action, int actionId)
{
    auto* button = new QPushButton(this);
    const auto follow = [button, action] {
        button->setText(action->text());
        button->setToolTip(action->toolTip());
        button->setEnabled(action->isEnabled());
        button->setVisible(action->isVisible());
    };
    follow();
    connect(action, &QAction::changed, button, follow);
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
    m_layout->addRow(button);
    m_buttons.emplace_back(actionId, button);
}

QAbstractButton* PropertyModelFormWidget::button(int actionId) const
{
    for (const auto& [id, button] : m_buttons)
        if (id == actionId)
            return button;
    return nullptr;
}

void PropertyModelFormWidget::write(int propertyId, const QVariant& value)
{
    if (!setPropertyValue(propertyId, value))
        refreshProperty(propertyId);
}

void PropertyModelFormWidget::step(int propertyId, double delta)
{
    // Only stepping rows shift every object; the others report steps only while they show no
    // value, and keep showing none.
    const Line* line = lineOf(propertyId);
    if (!line || !line->row.stepping || !offsetPropertyValue(propertyId, delta))
        refreshProperty(propertyId);
}

void PropertyModelFormWidget::retranslate()
{
    for (Line& line : m_lines) {
        line.caption->setText(line.row.caption ? tr(line.row.caption) : QString());
        if (line.row.kind == Kind::Choice)
            fillChoices(line);
        if (line.row.kind == Kind::Display)
            showValue(line);
    }
}

void PropertyModelFormWidget::fillChoices(Line& line)
{
    auto* combo = static_cast<QComboBox*>(line.editor);
    const QSignalBlocker blocker(combo);
    combo->clear();
    if (line.row.choices)
        for (const auto& [text, data] : line.row.choices())
            combo->addItem(text, data);
    // The opened list shows every choice whole, also where the panel makes the box narrower.
    QAbstractItemView* list = combo->view();
    int widest = 0;
    for (int index = 0; index < combo->count(); ++index)
        widest = std::max(widest, list->fontMetrics().horizontalAdvance(combo->itemText(index)));
    list->setMinimumWidth(widest + 2 * list->frameWidth() +
                          combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, combo) +
                          scaledPixels(16));
    showValue(line);
}

void PropertyModelFormWidget::showValue(Line& line)
{
    const QVariant& value = line.value;
    switch (line.row.kind) {
    case Kind::Text: {
        auto* edit = static_cast<QLineEdit*>(line.editor);
        // A generated default shows as the field's placeholder, the field itself stays empty.
        if (line.flags.testFlag(AbstractPropertyModel::Placeholder)) {
            const QSignalBlocker blocker(edit);
            edit->clear();
            edit->setPlaceholderText(value.toString());
        } else {
            edit->setPlaceholderText(QString());
            setLineEditValue(edit, value);
        }
        edit->setModified(false);
        break;
    }
    case Kind::Number:
        setOptionalIntValue(static_cast<DeltaSpinBox*>(line.editor), value);
        break;
    case Kind::Real: {
        auto* spin = static_cast<DeltaDoubleSpinBox*>(line.editor);
        const QSignalBlocker blocker(spin);
        applyRange(line);
        spin->setDeltaMode(!value.isValid());
        if (value.isValid())
            spin->setValue(value.toDouble());
        break;
    }
    case Kind::Check:
        setCheckBoxValue(static_cast<QCheckBox*>(line.editor), value);
        break;
    case Kind::Choice: {
        // Enumerations travel as their own types; the entries hold their numbers.
        QVariant number = value;
        if (number.isValid() && number.userType() >= QMetaType::User)
            number.convert(QMetaType::Int);
        auto* combo = static_cast<QComboBox*>(line.editor);
        setComboValue(combo, number);
        // The box may cut a long choice short; its tool tip names it whole.
        combo->setToolTip(combo->currentText());
        break;
    }
    case Kind::Colour: {
        auto* swatch = static_cast<QToolButton*>(line.editor);
        swatch->setIcon(colourSwatch(value));
        swatch->setToolTip(value.isValid() ? value.value<QColor>().name(QColor::HexArgb)
                                           : QString());
        break;
    }
    case Kind::Duration: {
        auto* spin = static_cast<QSpinBox*>(line.editor);
        const QSignalBlocker blocker(spin);
        if (value.isValid())
            spin->setValue(int(value.value<std::chrono::milliseconds>().count()));
        else
            spin->clear();
        break;
    }
    case Kind::Display:
        static_cast<QLabel*>(line.editor)
            ->setText(!value.isValid()  ? QString()
                      : line.row.format ? line.row.format(value)
                                        : value.toString());
        break;
    }
}

void PropertyModelFormWidget::applyRange(Line& line)
{
    const AbstractPropertyModel* current = model();
    if (line.row.rangeProperty < 0 || !current)
        return;
    const QSize size = current->value(line.row.rangeProperty).toSize();
    // Without a size yet the row keeps its own range.
    if (size.width() <= 0 || size.height() <= 0)
        return;
    const int extent = line.row.rangeFromHeight ? size.height() : size.width();
    static_cast<DeltaDoubleSpinBox*>(line.editor)->setRange(0.0, double(extent));
}

void PropertyModelFormWidget::setEditorValue(int propertyId, const QVariant& value)
{
    if (Line* line = lineOf(propertyId)) {
        line->value = value;
        // Whether a text is a generated default goes with the text itself: a model may announce
        // only the new value, so the flags are read again before it is shown.
        if (const AbstractPropertyModel* current = model(); current && line->row.kind == Kind::Text)
            applyFlags(*line, current->flags(propertyId));
        showValue(*line);
    }
    // A range property moves the rows it bounds.
    for (Line& line : m_lines)
        if (line.row.rangeProperty == propertyId && line.row.kind == Kind::Real)
            showValue(line);
}

void PropertyModelFormWidget::setEditorFlags(int propertyId, AbstractPropertyModel::Flags flags)
{
    if (Line* line = lineOf(propertyId)) {
        const bool placeholderChanged = line->flags.testFlag(AbstractPropertyModel::Placeholder) !=
                                        flags.testFlag(AbstractPropertyModel::Placeholder);
        applyFlags(*line, flags);
        if (placeholderChanged)
            showValue(*line);
    }
    for (Line& line : m_lines)
        if (line.row.section == propertyId)
            updateVisibility(line);
}

void PropertyModelFormWidget::applyFlags(Line& line, AbstractPropertyModel::Flags flags)
{
    line.flags = flags;
    line.editor->setEnabled(flags.testFlag(AbstractPropertyModel::Enabled));
    updateVisibility(line);
}

bool PropertyModelFormWidget::sectionVisible(int section) const
{
    if (section < 0)
        return true;
    const AbstractPropertyModel* current = model();
    return current && current->flags(section).testFlag(AbstractPropertyModel::Visible);
}

void PropertyModelFormWidget::updateVisibility(Line& line)
{
    const bool visible =
        line.flags.testFlag(AbstractPropertyModel::Visible) && sectionVisible(line.row.section);
    line.caption->setVisible(visible);
    line.editor->setVisible(visible);
}

PropertyModelFormWidget::Line* PropertyModelFormWidget::lineOf(int propertyId)
{
    const auto found = std::find_if(m_lines.begin(), m_lines.end(), [propertyId](const Line& line) {
        return line.row.id == propertyId;
    });
    return found == m_lines.end() ? nullptr : &*found;
}

const PropertyModelFormWidget::Line* PropertyModelFormWidget::lineOf(int propertyId) const
{
    return const_cast<PropertyModelFormWidget*>(this)->lineOf(propertyId);
}

QWidget* PropertyModelFormWidget::editor(int propertyId) const
{
    const Line* line = lineOf(propertyId);
    return line ? line->editor : nullptr;
}

QLabel* PropertyModelFormWidget::caption(int propertyId) const
{
    const Line* line = lineOf(propertyId);
    return line ? line->caption : nullptr;
}
