#include "helpers/touch_station/welcome_zone_edit_widget.h"

#include "helpers/touch_station/page_model_coordinator.h"

#include "models/child_space_filter_model.h"
#include "models/tags/editable_tag_set_filter_model.h"

#include "touch/station_texts.h"

#include "zelkor_widgets/input/file_path_widget.h"

#include "zelkor_core/app/archive_object_model.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

using ZoneMode = Touch::WelcomePageZoneMode;

constexpr int modeRole = Qt::UserRole;
// The space id of a row of the child space list, the tag set id of a row of the tag set list.
constexpr int spaceIdRole = ArchiveObjectModel::ObjectIdRole;
constexpr int tagSetIdRole = Qt::UserRole;

int rowOfValue(const QComboBox& box, const QVariant& value, int role)
{
    bool ok = false;
    const qint64 wanted = value.toLongLong(&ok);
    if (!ok)
        return -1;
    for (int row = 0; row < box.count(); ++row) {
        bool rowOk = false;
        if (box.itemData(row, role).toLongLong(&rowOk) == wanted && rowOk)
            return row;
    }
    return -1;
}

} // namespace

int WelcomeZoneEditWidget::pageOfMode(int mode)
{
    static const int pages[] = {1, 1, 2, 4, 3};
    return mode >= 1 && mode <= 5 ? pages[mode - 1] : 0;
}

WelcomeZoneEditWidget::WelcomeZoneEditWidget(PageModelCoordinator* coordinator, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent), m_modeBox(new QComboBox(this)),
      m_pages(new QStackedWidget(this)), m_textEdit(new QLineEdit), m_imagePath(new FilePathWidget),
      m_spaceBox(new QComboBox), m_tagSetBox(new QComboBox), m_spaceLabel(new QLabel)
{
    const bool hasTagSets =
        coordinator->tagSetModel() && coordinator->tagSetModel()->rowCount() > 0;
    for (int mode = 0; mode <= (hasTagSets ? 5 : 4); ++mode)
        m_modeBox->addItem(QString(), mode);
    m_spaceBox->setModel(coordinator->childSpaceModel());
    m_tagSetBox->setModel(coordinator->tagSetModel());
    m_imagePath->setMode(FilePathWidget::ExistingFile);

    auto* tagsPage = new QWidget;
    auto* tagsLayout = new QHBoxLayout(tagsPage);
    tagsLayout->setContentsMargins(0, 0, 0, 0);
    tagsLayout->addWidget(m_tagSetBox);
    tagsLayout->addStretch(1);
    auto* scenesPage = new QWidget;
    auto* scenesLayout = new QHBoxLayout(scenesPage);
    scenesLayout->setContentsMargins(0, 0, 0, 0);
    scenesLayout->addWidget(m_spaceLabel);
    scenesLayout->addWidget(m_spaceBox);
    scenesLayout->addStretch(1);
    m_pageWidgets = {
        {0, new QWidget}, {1, m_textEdit}, {2, m_imagePath}, {3, tagsPage}, {4, scenesPage}};
    for (const auto& [number, page] : m_pageWidgets)
        m_pages->insertWidget(number, page);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_modeBox);
    layout->addWidget(m_pages, 1);
    setFocusProxy(m_modeBox);

    showPageOfCurrentMode();
    {
        const QSignalBlocker blocker(m_textEdit);
        m_textEdit->setText(tr("Welcome"));
    }

    connect(m_modeBox, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        showPageOfCurrentMode();
        emit zoneSettingsChanged();
    });
    connect(m_textEdit, &QLineEdit::editingFinished, this,
            &WelcomeZoneEditWidget::zoneSettingsChanged);
    connect(m_imagePath, &FilePathWidget::filePathChanged, this,
            &WelcomeZoneEditWidget::zoneSettingsChanged);
    connect(m_spaceBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &WelcomeZoneEditWidget::zoneSettingsChanged);
    connect(m_tagSetBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &WelcomeZoneEditWidget::zoneSettingsChanged);
}

ZoneMode WelcomeZoneEditWidget::currentMode() const
{
    bool ok = false;
    const int mode = m_modeBox->currentData(modeRole).toInt(&ok);
    return ok && mode >= 0 && mode <= 5 ? ZoneMode(mode) : ZoneMode::Nothing;
}

void WelcomeZoneEditWidget::showPageOfCurrentMode()
{
    m_pages->setCurrentWidget(m_pageWidgets.at(pageOfMode(int(currentMode()))));
}

Touch::WelcomePageZoneSettings WelcomeZoneEditWidget::zoneSettings() const
{
    const ZoneMode mode = currentMode();
    switch (mode) {
    case ZoneMode::Text:
    case ZoneMode::TextAndTime:
        return {mode, m_textEdit->text()};
    case ZoneMode::Image:
        return {mode, m_imagePath->filePath()};
    case ZoneMode::ScenesPanel:
        return {mode, m_spaceBox->currentData(spaceIdRole)};
    case ZoneMode::TagsPanel:
        return {mode, m_tagSetBox->currentData(tagSetIdRole)};
    default:
        return {ZoneMode::Nothing, QVariant()};
    }
}

void WelcomeZoneEditWidget::setZoneSettings(const Touch::WelcomePageZoneSettings& settings)
{
    if (settings == zoneSettings())
        return;
    {
        const QSignalBlocker blocker(m_modeBox);
        m_modeBox->setCurrentIndex(m_modeBox->findData(int(settings.mode), modeRole));
        showPageOfCurrentMode();
    }
    switch (settings.mode) {
    case ZoneMode::Text:
    case ZoneMode::TextAndTime: {
        const QSignalBlocker blocker(m_textEdit);
        m_textEdit->setText(settings.value.toString());
        break;
    }
    case ZoneMode::Image: {
        const QSignalBlocker blocker(m_imagePath);
        const QString path = settings.value.toString();
        if (!path.isEmpty()) {
            m_imagePath->widget()->setText(path);
        } else {
            m_imagePath->setDefaultPath(
                QStandardPaths::standardLocations(QStandardPaths::PicturesLocation).value(0));
        }
        break;
    }
    case ZoneMode::ScenesPanel: {
        const QSignalBlocker blocker(m_spaceBox);
        m_spaceBox->setCurrentIndex(rowOfValue(*m_spaceBox, settings.value, spaceIdRole));
        break;
    }
    case ZoneMode::TagsPanel: {
        const QSignalBlocker blocker(m_tagSetBox);
        m_tagSetBox->setCurrentIndex(rowOfValue(*m_tagSetBox, settings.value, tagSetIdRole));
        break;
    }
    default:
        break;
    }
}

void WelcomeZoneEditWidget::removeTextAndTime()
{
    const int row = m_modeBox->findData(int(ZoneMode::TextAndTime), modeRole);
    if (row < 0)
        return;
    const bool wasCurrent = row == m_modeBox->currentIndex();
    const int textRow = m_modeBox->findData(int(ZoneMode::Text), modeRole);
    // Text first, so that the removal never passes through another mode.
    if (wasCurrent && textRow >= 0)
        m_modeBox->setCurrentIndex(textRow);
    m_modeBox->removeItem(m_modeBox->findData(int(ZoneMode::TextAndTime), modeRole));
}

void WelcomeZoneEditWidget::retranslate()
{
    for (int row = 0; row < m_modeBox->count(); ++row)
        m_modeBox->setItemText(row, Touch::welcomePageZoneModeName(
                                        ZoneMode(m_modeBox->itemData(row, modeRole).toInt())));
    m_textEdit->setPlaceholderText(tr("Your custom welcome text"));
    m_imagePath->setNameFilters({tr("Image files (*.png *.jpg *.bmp)")});
    m_imagePath->setCaption(tr("Choose image to display in Welcome page"));
    m_spaceLabel->setText(tr("for space"));
}
