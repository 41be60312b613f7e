#include "property_models/panels/media_clip_properties_widget.h"

#include "property_models/panels/panel_editors.h"

#include "widgets/engine_model_action.h"
#include "widgets/tovik_progressive_disclosure_button.h"

#include "zelkor_core/chrono_meta_type.h"
#include "zelkor_core/durations.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <chrono>
#include <limits>

namespace {

constexpr int mediaClipModelMember = 41;

} // namespace

MediaClipPropertiesWidget::MediaClipPropertiesWidget(TovikAppEngine& engine, QWidget* parent)
    : PropertiesView(parent), m_mediaHeading(PanelEditors::makeHeading(this)),
      m_metaDataHeading(PanelEditors::makeHeading(this)), m_nameEdit(new QLineEdit(this)),
      m_formatLabel(new QLabel(this)), m_resolutionLabel(new QLabel(this)),
      m_durationLabel(new QLabel(this)), m_frameRateLabel(new QLabel(this)),
      m_bitRateLabel(new QLabel(this)),
      m_disclosureButton(new TovikProgressiveDisclosureButton(this))
{
    auto* layout = new QVBoxLayout(this);
    QGridLayout* top = PanelEditors::makeSectionGrid(m_mediaHeading);
    m_nameCaption = PanelEditors::addCaptionRow(top, m_nameEdit, this);
    layout->addLayout(top);
    layout->addWidget(m_disclosureButton);

    auto* container = new QWidget(this);
    auto* content = new QVBoxLayout(container);
    content->setContentsMargins(0, 0, 0, 0);
    QGridLayout* meta = PanelEditors::makeSectionGrid(m_metaDataHeading);
    m_formatCaption = PanelEditors::addCaptionRow(meta, m_formatLabel, this);
    m_resolutionCaption = PanelEditors::addCaptionRow(meta, m_resolutionLabel, this);
    m_durationCaption = PanelEditors::addCaptionRow(meta, m_durationLabel, this);
    m_frameRateCaption = PanelEditors::addCaptionRow(meta, m_frameRateLabel, this);
    m_bitRateCaption = PanelEditors::addCaptionRow(meta, m_bitRateLabel, this);
    content->addLayout(meta);
    layout->addWidget(container);
    layout->addStretch(1);
    m_disclosureButton->addWidget(container);
    setTabOrder(m_nameEdit, m_disclosureButton);
    m_disclosureButton->click();

    connect(m_nameEdit, &QLineEdit::editingFinished, this,
            [this] { setPropertyValue(0, m_nameEdit->text()); });
    setModel(engineModel(engine, mediaClipModelMember));
    if (model())
        if (QAction* remove = model()->action(0))
            addAction(remove, true);
}

MediaClipPropertiesWidget::~MediaClipPropertiesWidget() = default;

QString MediaClipPropertiesWidget::durationText(const QVariant& value)
{
    std::int64_t milliseconds = 0;
    if (value.userType() == qMetaTypeId<std::chrono::milliseconds>()) {
        milliseconds = value.value<std::chrono::milliseconds>().count();
    } else {
        bool ok = false;
        milliseconds = value.toLongLong(&ok);
        if (!ok)
            return QString();
    }
    if (milliseconds < 0 || milliseconds > std::numeric_limits<int>::max())
        return QString();
    return formatDuration(int(milliseconds), 2);
}

QString MediaClipPropertiesWidget::frameRateText(const QVariant& value)
{
    const QVariant rate = PanelEditors::finiteNumber(value);
    return rate.isValid() ? QString::number(rate.toDouble(), 'f', 2) + QStringLiteral(" fps")
                          : QString();
}

QString MediaClipPropertiesWidget::bitRateText(const QVariant& value)
{
    const QVariant rate = PanelEditors::finiteNumber(value);
    return rate.isValid()
               ? QString::number(rate.toDouble() / 1000, 'f', 2) + QStringLiteral(" Mbps")
               : QString();
}

void MediaClipPropertiesWidget::setEditorValue(int propertyId, const QVariant& value)
{
    switch (propertyId) {
    case 0:
        PanelEditors::showName(m_nameEdit, value,
                               model() ? model()->flags(0) : AbstractPropertyModel::Flags());
        break;
    case 1:
        m_formatLabel->setText(value.toString());
        break;
    case 2:
        m_resolutionLabel->setText(value.toString());
        break;
    case 3:
        m_durationLabel->setText(durationText(value));
        break;
    case 4:
        m_frameRateLabel->setText(frameRateText(value));
        break;
    case 5:
        m_bitRateLabel->setText(bitRateText(value));
        break;
    default:
        break;
    }
}

void MediaClipPropertiesWidget::setEditorFlags(int, AbstractPropertyModel::Flags) {}

void MediaClipPropertiesWidget::retranslate()
{
    m_nameCaption->setText(tr("Name"));
    m_formatCaption->setText(tr("Format"));
    m_resolutionCaption->setText(tr("Resolution"));
    m_durationCaption->setText(tr("Duration"));
    m_frameRateCaption->setText(tr("Frame rate"));
    m_bitRateCaption->setText(tr("Bit rate"));
    m_mediaHeading->setText(tr("Media"));
    m_metaDataHeading->setText(tr("Meta data"));
}
