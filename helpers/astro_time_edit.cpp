#include "helpers/astro_time_edit.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

AstroTimeEdit::AstroTimeEdit(QWidget* parent)
    : TranslatableWidget(parent), m_event(new QComboBox(this)), m_offsetLabel(new QLabel(this)),
      m_offset(new QSpinBox(this))
{
    qRegisterMetaType<Scheduling::AstroTime>("Scheduling::AstroTime");
    for (int type = 0; type <= static_cast<int>(Scheduling::AstroType::NauticalDusk); ++type)
        m_event->addItem(QString(), type);
    m_offset->setRange(-1440, 1440);
    setFocusProxy(m_event);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_event);
    layout->addWidget(m_offsetLabel);
    layout->addWidget(m_offset);

    connect(m_event, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { emit timeChanged(time()); });
    connect(m_offset, qOverload<int>(&QSpinBox::valueChanged), this,
            [this] { emit timeChanged(time()); });
    connect(m_event, &QComboBox::currentTextChanged, this,
            [this] { emit editingFinished(time()); });
    connect(m_offset, &QSpinBox::editingFinished, this, [this] { emit editingFinished(time()); });
}

Scheduling::AstroTime AstroTimeEdit::time() const
{
    return {static_cast<Scheduling::AstroType>(m_event->currentData().toInt()),
            std::int64_t{m_offset->value()} * 60};
}

void AstroTimeEdit::setTime(const Scheduling::AstroTime& time)
{
    const QSignalBlocker eventBlocker(m_event);
    const QSignalBlocker offsetBlocker(m_offset);
    m_event->setCurrentIndex(m_event->findData(static_cast<int>(time.event)));
    m_offset->setValue(static_cast<int>(time.offset / 60));
}

void AstroTimeEdit::retranslate()
{
    for (int index = 0; index < m_event->count(); ++index) {
        const auto type = static_cast<Scheduling::AstroType>(m_event->itemData(index).toInt());
        m_event->setItemText(index, Scheduling::astroTypeName(type));
    }
    m_offsetLabel->setText(tr("Offset"));
    m_offset->setSuffix(tr(" min"));
}
