#include "helpers/touch_station/select_theme_page.h"

#include "helpers/touch_station/preview_station_widget.h"
#include "helpers/touch_station/theme_model_coordinator.h"

#include "touch/appengine/theme_library_model.h"

#include "widgets/tovik_header_label.h"

#include <QUuid>
#include <QVBoxLayout>

SelectThemePage::SelectThemePage(QWidget* helper, ThemeModelCoordinator* coordinator)
    : HelperPage(helper), m_coordinator(coordinator), m_header(new TovikHeaderLabel(this)),
      m_preview(new PreviewStationWidget(this))
{
    m_header->setHiddenWhenEmpty(TovikHeaderLabel::Title | TovikHeaderLabel::Description, true);
    m_preview->setCaptionVisible(false);
    m_preview->setImageRole(ThemeLibraryModel::PreviewRole);
    m_preview->setTextRole(ThemeLibraryModel::NameRole);
    m_preview->setModel(m_coordinator->themeLibraryModel());
    showTheme(m_coordinator->themeId());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_preview, 1);
    connect(m_coordinator, &ThemeModelCoordinator::currentThemeIdChanged, this,
            &SelectThemePage::showTheme);
    connect(m_preview, &PreviewStationWidget::indexChanged, this, &SelectThemePage::onIndexChanged);
    retranslate();
}

QModelIndex SelectThemePage::currentIndex() const
{
    return m_preview->currentIndex();
}

void SelectThemePage::showTheme(const QUuid& theme)
{
    const auto* library = qobject_cast<ThemeLibraryModel*>(m_coordinator->themeLibraryModel());
    m_preview->setCurrentIndex(library ? library->themeIndex(theme) : QModelIndex());
}

void SelectThemePage::onIndexChanged(const QModelIndex& index)
{
    const QVariant uuid = index.data(ThemeLibraryModel::UuidRole);
    if (!uuid.canConvert<QUuid>())
        return;
    m_coordinator->setThemeId(uuid.toUuid());
    emit selectionChanged(index);
}

void SelectThemePage::retranslate()
{
    m_header->setTitle(tr("Select a theme"));
    m_header->setDescription(tr("The theme defines the overall layout of the interface."));
    m_preview->setPlaceholderText(tr("Multiple themes selected"));
}
