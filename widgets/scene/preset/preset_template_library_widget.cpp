#include "widgets/scene/preset/preset_template_library_widget.h"

#include "widgets/scene/preset/preset_template_library_popup.h"
#include "widgets/scene/preset/tovik_preset_library_model.h"
#include "widgets/scene/preset/tovik_preset_library_sort_filter_model.h"

#include "programming/presets/tovik_preset_library.h"

#include <QApplication>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>

#include <algorithm>

PresetTemplateLibraryWidget::PresetTemplateLibraryWidget(const TovikPresetLibrary& library,
                                                         const SpaceMetaData& spaces,
                                                         QWidget* parent)
    : QComboBox(parent), m_library(library),
      m_itemModel(new TovikPresetLibraryModel(library, spaces, this)),
      m_sortModel(new TovikPresetLibrarySortFilterModel(library, this))
{
    m_sortModel->setSourceModel(m_itemModel);
    setModel(m_sortModel);
    m_popup = new Popup(library, this);
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &PresetTemplateLibraryWidget::onCurrentIndexChanged);
    connect(m_popup, &Popup::itemSelected, this, &PresetTemplateLibraryWidget::onItemSelected);
}

PresetTemplateLibraryWidget::~PresetTemplateLibraryWidget() = default;

PresetTemplates::PresetTemplateId PresetTemplateLibraryWidget::currentTemplateId() const
{
    const QVariant id = currentData(PresetTemplates::LibraryModel::IdRole);
    return id.isValid() ? PresetTemplates::PresetTemplateId(id.toInt())
                        : PresetTemplates::noPresetTemplateId;
}

void PresetTemplateLibraryWidget::onCurrentIndexChanged(int)
{
    const PresetTemplates::PresetTemplateId id = currentTemplateId();
    if (id != PresetTemplates::noPresetTemplateId)
        emit presetActivated(id);
}

void PresetTemplateLibraryWidget::onItemSelected(const QModelIndex& index)
{
    hidePopup();
    setCurrentIndex(index.row());
}

int PresetTemplateLibraryWidget::rowOf(PresetTemplates::PresetTemplateId id) const
{
    if (id == PresetTemplates::noPresetTemplateId)
        return -1;
    return m_sortModel->mapFromSource(m_itemModel->modelIndexOf(id)).row();
}

template <class Change> void PresetTemplateLibraryWidget::changeFilter(Change&& change)
{
    const PresetTemplates::PresetTemplateId id = currentTemplateId();
    {
        const QSignalBlocker blocker(this);
        change();
    }
    setCurrentIndex(rowOf(id));
}

void PresetTemplateLibraryWidget::setScenesAllowed(bool allowed)
{
    changeFilter([this, allowed] {
        m_sortModel->setVisibleKinds(5 + 2 * int(allowed));
        m_popup->setScenesAllowed(allowed);
    });
}

void PresetTemplateLibraryWidget::setSpaceId(int spaceId)
{
    changeFilter([this, spaceId] {
        m_sortModel->setSpaceFilter(spaceId);
        m_popup->scenesModel()->setSpaceFilter(spaceId);
    });
}

void PresetTemplateLibraryWidget::setSceneRestriction(const CommonValue<int>& restriction)
{
    changeFilter([this, &restriction] {
        m_sortModel->setTargetSpace(restriction);
        m_popup->scenesModel()->setTargetSpace(restriction);
    });
}

void PresetTemplateLibraryWidget::selectPresetTemplate(PresetTemplates::PresetTemplateId id)
{
    int row = rowOf(id);
    if (row < 0)
        row = rowOf(m_library.indexOfTemplate(m_library.defaultPresetTemplateUuid()));
    setCurrentIndex(row);
}

void PresetTemplateLibraryWidget::showCurrentPresetTemplate(PresetTemplates::PresetTemplateId id)
{
    setCurrentIndex(rowOf(id));
}

void PresetTemplateLibraryWidget::showPopup()
{
    m_popup->setCurrentEntry(m_sortModel->index(currentIndex(), 0));
    m_popup->showItem();
    m_popup->showPageOfItem();

    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect list = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                               QStyle::SC_ComboBoxListBoxPopup, this);
    const QPoint at = mapToGlobal(list.bottomLeft());
    m_popup->move(at);
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen)
        m_popup->setMaximumHeight(std::max(0, screen->availableGeometry().bottom() - at.y()));
    m_popup->setFixedWidth(width());
    m_popup->show();
    m_popup->setFocus(Qt::OtherFocusReason);
}

void PresetTemplateLibraryWidget::hidePopup()
{
    m_popup->hide();
    QComboBox::hidePopup();
}
