#include "property_models/panels/group_property_widget.h"

#include "property_models/panels/panel_editors.h"

#include "property_models/group_property_model.h"

#include "models/item_model_engine_services.h"
#include "models/space_model.h"
#include "models/tovik_item_colour_model.h"

#include "widgets/read_only_combo_box.h"
#include "widgets/theme_fonts.h"
#include "widgets/tovik_progressive_disclosure_button.h"
#include "widgets/user_number_spin_box.h"

#include "appengine/tovik_app_engine.h"

#include "archive/object_base.h"
#include "zelkor_widgets/zelkor_tool_button.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int groupArrayId = 5;
constexpr int groupPropertyModelMember = 40;
constexpr int groupSpaceIdRole = Qt::UserRole + 1;

} // namespace

GroupPropertyWidget::GroupPropertyWidget(TovikAppEngine& engine, QWidget* parent)
    : PropertiesView(parent), m_engine(engine), m_groupHeading(PanelEditors::makeHeading(this)),
      m_contentsHeading(PanelEditors::makeHeading(this)), m_nameEdit(new QLineEdit(this)),
      m_numberSpinBox(new UserNumberSpinBox(this)), m_colourCombo(new QComboBox(this)),
      m_spaceCombo(new ReadOnlyComboBox(this)), m_summaryLabel(new QLabel(this)),
      m_selectFixturesButton(new ZelkorToolButton(this)),
      m_selectSharedButton(new ZelkorToolButton(this)),
      m_propertiesButton(new TovikProgressiveDisclosureButton(this))
{
    m_numberSpinBox->setRange(1, 99999);
    m_numberSpinBox->objectKind = groupArrayId;
    if (TovikItemColourModel* colours = engineItemColourModel(engine))
        m_colourCombo->setModel(colours);
    m_spaceCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    if (SpaceModel* spaces = engineSpaceModel(engine))
        m_spaceCombo->setModel(spaces);
    m_summaryLabel->setWordWrap(true);
    m_summaryLabel->setAlignment(Qt::AlignCenter);
    m_summaryLabel->setFont(headingFont());
    for (ZelkorToolButton* button : {m_selectFixturesButton, m_selectSharedButton}) {
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    createLayout();
    m_propertiesButton->click();
    connectEditors();
    attachModel();
}

GroupPropertyWidget::~GroupPropertyWidget() = default;

QString GroupPropertyWidget::summaryText(unsigned groups, unsigned inAny, unsigned inAll)
{
    if (inAny == 0)
        return tr("The group(s) is/are empty.", "", int(groups));
    if (inAny != inAll)
        return tr("The groups contain %n fixture(s) in total.", "", int(inAny)) +
               QLatin1Char('\n') + tr("%n of them is/are in all of the groups.", "", int(inAll));
    if (groups < 2)
        return tr("The group contains %n fixture(s).", "", int(inAny));
    return tr("The groups contain the same %n fixture(s).", "", int(inAny));
}

void GroupPropertyWidget::createLayout()
{
    auto* layout = new QVBoxLayout(this);
    QGridLayout* top = PanelEditors::makeSectionGrid(m_groupHeading);
    m_nameCaption = PanelEditors::addCaptionRow(top, m_nameEdit, this);
    m_numberCaption = PanelEditors::addCaptionRow(top, m_numberSpinBox, this);
    m_colourCaption = PanelEditors::addCaptionRow(top, m_colourCombo, this);
    layout->addLayout(top);
    layout->addWidget(m_propertiesButton);

    m_container = new QWidget(this);
    auto* content = new QVBoxLayout(m_container);
    content->setContentsMargins(0, 0, 0, 0);
    QGridLayout* contents = PanelEditors::makeSectionGrid(m_contentsHeading);
    m_spaceCaption = PanelEditors::addCaptionRow(contents, m_spaceCombo, this);
    contents->addWidget(m_summaryLabel, contents->rowCount(), 0, 1, 2);
    contents->addWidget(m_selectFixturesButton, contents->rowCount(), 0, 1, 2, Qt::AlignCenter);
    contents->addWidget(m_selectSharedButton, contents->rowCount(), 0, 1, 2, Qt::AlignCenter);
    content->addLayout(contents);
    layout->addWidget(m_container);
    layout->addStretch(1);
    m_propertiesButton->addWidget(m_container);

    setTabOrder(m_nameEdit, m_numberSpinBox);
    setTabOrder(m_numberSpinBox, m_colourCombo);
    setTabOrder(m_colourCombo, m_container);
    setTabOrder(m_container, m_selectFixturesButton);
    setTabOrder(m_selectFixturesButton, m_selectSharedButton);
}

void GroupPropertyWidget::connectEditors()
{
    using G = GroupPropertyModel;
    connect(m_nameEdit, &QLineEdit::editingFinished, this,
            [this] { setPropertyValue(G::Name, m_nameEdit->text()); });
    connect(m_numberSpinBox, &QSpinBox::editingFinished, this, [this] {
        if (!setPropertyValue(G::Number, uint(m_numberSpinBox->value())) && model())
            setEditorValue(G::Number, model()->value(G::Number));
    });
    connect(m_colourCombo, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        setPropertyValue(G::Colour,
                         m_colourCombo->itemData(index, TovikItemColourModel::ColourRole));
    });
}

void GroupPropertyWidget::attachModel()
{
    AbstractPropertyModel* model = engineModel(m_engine, groupPropertyModelMember);
    setModel(model);
    if (!model)
        return;
    m_selectFixturesButton->setDefaultAction(model->action(GroupPropertyModel::SelectFixtures));
    m_selectSharedButton->setDefaultAction(model->action(GroupPropertyModel::SelectSharedFixtures));
    if (QAction* remove = model->action(GroupPropertyModel::Delete))
        addAction(remove, true);
}

void GroupPropertyWidget::updateSummary()
{
    if (!model()) {
        m_summaryLabel->clear();
        return;
    }
    const auto count = [this](int id) { return model()->value(id).toUInt(); };
    m_summaryLabel->setText(summaryText(count(GroupPropertyModel::GroupCount),
                                        count(GroupPropertyModel::FixturesInAnyGroup),
                                        count(GroupPropertyModel::FixturesInAllGroups)));
}

void GroupPropertyWidget::setEditorValue(int propertyId, const QVariant& value)
{
    using G = GroupPropertyModel;
    switch (propertyId) {
    case G::Name:
        PanelEditors::showName(m_nameEdit, value,
                               model() ? model()->flags(G::Name) : AbstractPropertyModel::Flags());
        break;
    case G::Number:
        PanelEditors::showUserNumber(m_numberSpinBox, value);
        break;
    case G::Colour:
        setComboValue(m_colourCombo, value, TovikItemColourModel::ColourRole);
        break;
    case G::Space: {
        const bool apart = value.isValid() && value.toUInt() == Archive::INVALID_OBJECT;
        m_spaceCaption->setVisible(!apart);
        m_spaceCombo->setVisible(!apart);
        if (apart)
            break;
        m_spaceCombo->update();
        // The space list may still be filling on this turn.
        QPointer<ReadOnlyComboBox> combo = m_spaceCombo;
        QTimer::singleShot(0, this, [combo, value] {
            if (combo)
                setComboValue(combo, value, groupSpaceIdRole);
        });
        break;
    }
    case G::GroupCount:
    case G::FixturesInAnyGroup:
    case G::FixturesInAllGroups:
        updateSummary();
        break;
    default:
        break;
    }
}

void GroupPropertyWidget::setEditorFlags(int propertyId, AbstractPropertyModel::Flags flags)
{
    if (propertyId == GroupPropertyModel::Number)
        m_numberSpinBox->setEnabled(flags.testFlag(AbstractPropertyModel::Enabled));
}

void GroupPropertyWidget::retranslate()
{
    m_colourCaption->setText(tr("Colour"));
    m_nameCaption->setText(tr("Name"));
    m_numberCaption->setText(tr("Number"));
    m_spaceCaption->setText(tr("Space"));
    m_groupHeading->setText(tr("Group"));
    m_contentsHeading->setText(tr("Contents"));
    m_propertiesButton->setText(tr("Properties"));
    updateSummary();
}
