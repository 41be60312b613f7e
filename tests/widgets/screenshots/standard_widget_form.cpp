#include "standard_widget_form.h"

#include "widgets/line_widget.h"
#include "widgets/theme_icons.h"
#include "widgets/tovik_header_label.h"
#include "widgets/tovik_subtitle_label.h"
#include "widgets/tovik_title_label.h"
#include "zelkor_widgets/elided_label.h"
#include "zelkor_widgets/progressive_disclosure_button.h"
#include "zelkor_widgets/tool_button_without_menu_arrow.h"
#include "zelkor_widgets/zelkor_tool_button.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QIcon formIcon(const char* name)
{
    return createThemeIcon(QString::fromLatin1(name),
                           {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}});
}

QGroupBox* group(const QString& title, QLayout* layout)
{
    auto* box = new QGroupBox(title);
    box->setLayout(layout);
    return box;
}

QWidget* buttonsGroup()
{
    auto* layout = new QVBoxLayout;
    layout->addWidget(new QPushButton("Push button"));
    auto* withIcon = new QPushButton(formIcon("add"), "With icon");
    layout->addWidget(withIcon);
    auto* iconOnly = new QPushButton(formIcon("edit"), QString());
    layout->addWidget(iconOnly);
    auto* checked = new QPushButton("Checked");
    checked->setCheckable(true);
    checked->setChecked(true);
    layout->addWidget(checked);
    auto* disabled = new QPushButton("Disabled");
    disabled->setEnabled(false);
    layout->addWidget(disabled);
    auto* tool = new QToolButton;
    tool->setText("Tool button");
    tool->setIcon(formIcon("folder"));
    tool->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(tool);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                     QDialogButtonBox::Discard);
    layout->addWidget(box);
    layout->addStretch();
    return group("Buttons", layout);
}

QWidget* choicesGroup()
{
    auto* layout = new QVBoxLayout;
    layout->addWidget(new QCheckBox("Off"));
    auto* on = new QCheckBox("On");
    on->setChecked(true);
    layout->addWidget(on);
    auto* partial = new QCheckBox("Partly");
    partial->setTristate(true);
    partial->setCheckState(Qt::PartiallyChecked);
    layout->addWidget(partial);
    auto* disabledCheck = new QCheckBox("Disabled");
    disabledCheck->setEnabled(false);
    layout->addWidget(disabledCheck);
    auto* first = new QRadioButton("First choice");
    first->setChecked(true);
    layout->addWidget(first);
    layout->addWidget(new QRadioButton("Second choice"));
    auto* disabledRadio = new QRadioButton("Disabled");
    disabledRadio->setEnabled(false);
    layout->addWidget(disabledRadio);
    layout->addStretch();
    return group("Choices", layout);
}

QWidget* inputsGroup()
{
    auto* layout = new QVBoxLayout;
    layout->addWidget(new QLineEdit("Line edit"));
    auto* placeholder = new QLineEdit;
    placeholder->setPlaceholderText("Placeholder");
    placeholder->setClearButtonEnabled(true);
    layout->addWidget(placeholder);
    auto* password = new QLineEdit("secret");
    password->setEchoMode(QLineEdit::Password);
    layout->addWidget(password);
    auto* spin = new QSpinBox;
    spin->setRange(0, 100);
    spin->setValue(100);
    layout->addWidget(spin);
    auto* doubleSpin = new QDoubleSpinBox;
    doubleSpin->setValue(2.5);
    layout->addWidget(doubleSpin);
    auto* noButtons = new QSpinBox;
    noButtons->setButtonSymbols(QAbstractSpinBox::NoButtons);
    layout->addWidget(noButtons);
    auto* combo = new QComboBox;
    combo->addItems({"Combo box", "Second", "Third"});
    layout->addWidget(combo);
    auto* withIcon = new QComboBox;
    withIcon->addItem(formIcon("media_play"), "With icon");
    layout->addWidget(withIcon);
    auto* disabledEdit = new QLineEdit("Disabled");
    disabledEdit->setEnabled(false);
    layout->addWidget(disabledEdit);
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setValue(40);
    layout->addWidget(slider);
    layout->addStretch();
    return group("Inputs", layout);
}

QWidget* progressGroup()
{
    auto* layout = new QVBoxLayout;
    for (int value : {0, 50, 100}) {
        auto* bar = new QProgressBar;
        bar->setRange(0, 100);
        bar->setValue(value);
        layout->addWidget(bar);
    }
    auto* busy = new QProgressBar;
    busy->setRange(0, 0);
    layout->addWidget(busy);
    auto* horizontal = new QScrollBar(Qt::Horizontal);
    horizontal->setRange(0, 100);
    horizontal->setPageStep(50);
    layout->addWidget(horizontal);
    auto* row = new QHBoxLayout;
    auto* vertical = new QScrollBar(Qt::Vertical);
    vertical->setRange(0, 100);
    vertical->setPageStep(100);
    vertical->setFixedHeight(120);
    row->addWidget(vertical);
    auto* list = new QListWidget;
    list->addItems({"First item", "Second item", "Third item", "Fourth item"});
    list->setCurrentRow(1);
    list->setFixedHeight(120);
    row->addWidget(list);
    layout->addLayout(row);
    layout->addStretch();
    return group("Progress and lists", layout);
}

QWidget* containersGroup()
{
    auto* layout = new QVBoxLayout;
    auto* tabs = new QTabWidget;
    tabs->addTab(new QLabel("First page"), "First");
    tabs->addTab(new QLabel("Second page"), "Second");
    tabs->addTab(new QLabel("Third page"), "Third");
    tabs->setFixedHeight(100);
    layout->addWidget(tabs);
    auto* text = new QTextEdit;
    text->setPlainText("A text edit keeps its base background.");
    text->setFixedHeight(70);
    layout->addWidget(text);
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    auto* inside = new QVBoxLayout(frame);
    inside->addWidget(new QLabel("A styled panel"));
    layout->addWidget(frame);
    layout->addStretch();
    return group("Containers", layout);
}

QWidget* kitGroup()
{
    auto* layout = new QVBoxLayout;
    auto* header = new TovikHeaderLabel;
    header->setTitle("Header title");
    header->setDescription("Header description");
    layout->addWidget(header);
    auto* title = new TovikTitleLabel;
    title->setText("Title label that wraps onto a second line");
    layout->addWidget(title);
    auto* subtitle = new TovikSubtitleLabel;
    subtitle->setText("Subtitle label");
    layout->addWidget(subtitle);
    layout->addWidget(new LineWidget);
    auto* elided = new ElidedLabel("An eliding label whose text is longer than its room");
    elided->setMaximumWidth(180);
    layout->addWidget(elided);

    auto* disclosure = new ProgressiveDisclosureButton;
    disclosure->setText("More details");
    layout->addWidget(disclosure);
    auto* details = new QLabel("Shown while the button is checked");
    layout->addWidget(details);
    disclosure->addWidget(details);
    disclosure->setChecked(true);
    details->setVisible(true);

    auto* row = new QHBoxLayout;
    auto* kitButton = new ZelkorToolButton;
    auto* action = new QAction(formIcon("add"), "Add", kitButton);
    kitButton->setDefaultAction(action);
    row->addWidget(kitButton);
    row->addWidget(new LineWidget(Qt::Vertical));
    auto* menuButton = new ToolButtonWithoutMenuArrow;
    menuButton->setText("Menu");
    auto* menu = new QMenu(menuButton);
    menu->addAction("Item");
    menuButton->setMenu(menu);
    menuButton->setPopupMode(QToolButton::InstantPopup);
    row->addWidget(menuButton);
    row->addStretch();
    layout->addLayout(row);
    layout->addStretch();
    return group("Labels and kit", layout);
}

} // namespace

QWidget* createStandardWidgetForm()
{
    auto* form = new QWidget;
    auto* layout = new QHBoxLayout(form);
    layout->addWidget(buttonsGroup());
    layout->addWidget(choicesGroup());
    layout->addWidget(inputsGroup());
    layout->addWidget(progressGroup());
    layout->addWidget(containersGroup());
    layout->addWidget(kitGroup());
    return form;
}
