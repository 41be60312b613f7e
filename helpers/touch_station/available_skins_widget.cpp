#include "helpers/touch_station/available_skins_widget.h"

#include "helpers/touch_station/preview_station_widget.h"

#include "touch/appengine/theme_library_model.h"

#include <QHBoxLayout>
#include <QScopedValueRollback>

namespace {

// The skin's number as an 8-bit value: another type converted, anything else 0.
Touch::SkinId skinOfRow(const QModelIndex& index)
{
    bool ok = false;
    const uint number = index.data(ThemeLibraryModel::SkinIdRole).toUInt(&ok);
    return ok ? Touch::SkinId(number) : Touch::SkinId(0);
}

} // namespace

AvailableSkinsWidget::AvailableSkinsWidget(ThemeLibraryModel* library, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent), m_library(library),
      m_preview(new PreviewStationWidget(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_preview);
    m_preview->setTextRole(ThemeLibraryModel::NameRole);
    m_preview->setImageRole(ThemeLibraryModel::PreviewRole);
    m_preview->setModel(library);
    m_preview->setCurrentIndex(QModelIndex());
    m_preview->setEnabled(false);
    connect(m_preview, &PreviewStationWidget::indexChanged, this, [this](const QModelIndex& index) {
        // Only a row the user stepped to changes the skin; no row leaves it as it was.
        if (!m_showing && index.isValid())
            m_skin = skinOfRow(index);
    });
    updatePlaceholder();
}

void AvailableSkinsWidget::setThemeId(const QUuid& themeId)
{
    if (themeId == m_themeId)
        return;
    m_themeId = themeId;
    const QModelIndex theme = m_library ? m_library->themeIndex(themeId) : QModelIndex();
    {
        const QScopedValueRollback<bool> showing(m_showing, true);
        m_preview->setRootIndex(theme);
    }
    m_preview->setEnabled(theme.isValid());
    showSkin();
    updatePlaceholder();
}

void AvailableSkinsWidget::setSkin(Touch::SkinId skin)
{
    if (skin == m_skin)
        return;
    m_skin = skin;
    showSkin();
}

void AvailableSkinsWidget::showSkin()
{
    const QScopedValueRollback<bool> showing(m_showing, true);
    m_preview->setCurrentIndex(m_library ? m_library->skinIndex(m_themeId, m_skin) : QModelIndex());
}

void AvailableSkinsWidget::retranslate()
{
    updatePlaceholder();
}

void AvailableSkinsWidget::updatePlaceholder()
{
    m_preview->setPlaceholderText(m_themeId.isNull() ? tr("Multiple themes selected")
                                                     : tr("Multiple skins selected"));
}
