// A plain form page of the properties panel over one property model, built from a table of
// rows: each row shows one property with a caption and an editor of its kind (a line edit, a
// spin box, a check box, a choice list, a colour swatch, a duration in milliseconds or a
// read-only text). The model's flags show, hide and
// lock each row, a section property's Visible flag hides every row of its section, and a write
// the model refuses puts the model's value back. The page's tool bar lists the model's actions
// it is given; other actions show as buttons below the rows. It stands in for the dedicated panels
// until they exist.
#pragma once

#include "zelkor_widgets/abstract_property_widget.h"
#include "zelkor_widgets/properties_view.h"
#include "zelkor_widgets/translatable_widget.h"

#include <QCoreApplication>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

class QAbstractButton;
class QColor;
class QFormLayout;
class QLabel;

class PropertyModelFormWidget
    : public PropertiesView<TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>>
{
    Q_DECLARE_TR_FUNCTIONS(PropertyModelFormWidget)
public:
    enum class Kind { Text, Number, Real, Check, Choice, Display, Colour, Duration };

    using Choices = std::vector<std::pair<QString, QVariant>>;

    struct Row
    {
        int id = 0;
        // A source text of the context "PropertyModelFormWidget" (QT_TRANSLATE_NOOP); it must
        // outlive the page.
        const char* caption = nullptr;
        Kind kind = Kind::Display;
        double minimum = 0.0;
        double maximum = 0.0;
        // A stepping row's arrows always shift every selected object by the step, whether
        // their values are alike (the row shows it) or differ (the row shows none); a typed
        // value is written as it stands.
        bool stepping = false;
        // The section property whose Visible flag hides the row; -1 for none.
        int section = -1;
        // A real row's range from 0 to the width (or, with rangeFromHeight, the height) of the
        // QSize this property holds, such as a canvas size; -1 keeps minimum and maximum.
        int rangeProperty = -1;
        bool rangeFromHeight = false;
        // The entries of a choice row, translated; asked again on every language change.
        std::function<Choices()> choices;
        // The text a display row shows for a value; the value's own text by default.
        std::function<QString(const QVariant&)> format;
    };

    struct Tools
    {
        std::vector<int> leading;
        std::vector<int> trailing;
        // Added to the page only, so that their shortcuts work while it has the focus.
        std::vector<int> shortcuts;
        // Shown as push buttons below the rows, following the actions' texts, enabling and
        // visibility.
        std::vector<int> buttons;
    };

    PropertyModelFormWidget(AbstractPropertyModel* model, std::vector<Row> rows, const Tools& tools,
                            QWidget* parent = nullptr);
    ~PropertyModelFormWidget() override;

    // The editor of the property's row; null for a property without a row.
    QWidget* editor(int propertyId) const;
    QLabel* caption(int propertyId) const;
    // The push button of the model's action; null for an action without one.
    QAbstractButton* button(int actionId) const;

    // Asks for a colour starting from the current one; invalid when the user cancels. The page
    // opens a colour dialog; tests put their own answer in its place (an empty one restores it).
    using ColourChooser = std::function<QColor(const QColor& current, QWidget* parent)>;
    static void setColourChooser(ColourChooser chooser);

    void retranslate() override;

protected:
    void setEditorValue(int propertyId, const QVariant& value) override;
    void setEditorFlags(int propertyId, AbstractPropertyModel::Flags flags) override;

private:
    struct Line
    {
        Row row;
        QLabel* caption = nullptr;
        QWidget* editor = nullptr;
        QVariant value;
        AbstractPropertyModel::Flags flags;
    };

    QWidget* createEditor(const Row& row);
    void connectEditor(const Line& line);
    void write(int propertyId, const QVariant& value);
    void step(int propertyId, double steps);
    void fillChoices(Line& line);
    void chooseColour(int propertyId);
    void addButton(QAction* action, int actionId);
    void showValue(Line& line);
    void applyRange(Line& line);
    void applyFlags(Line& line, AbstractPropertyModel::Flags flags);
    void updateVisibility(Line& line);
    bool sectionVisible(int section) const;
    Line* lineOf(int propertyId);
    const Line* lineOf(int propertyId) const;

    std::vector<Line> m_lines;
    std::vector<std::pair<int, QAbstractButton*>> m_buttons;
    QFormLayout* m_layout;
};
