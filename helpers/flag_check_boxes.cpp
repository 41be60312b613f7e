#include "helpers/flag_check_boxes.h"

#include <QBoxLayout>
#include <QCheckBox>

FlagCheckBoxes::FlagCheckBoxes(const std::map<quint64, QString>& flags, Qt::Orientation orientation,
                               QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QBoxLayout(
        orientation == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const auto& [flag, text] : flags) {
        auto* box = new QCheckBox(text, this);
        m_boxes.emplace(flag, box);
        layout->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this, flag = flag](bool checked) {
            m_flags = checked ? (m_flags | flag) : (m_flags & ~flag);
            emit flagsChanged(m_flags);
        });
    }
    layout->addStretch(1);
}

void FlagCheckBoxes::setFlags(quint64 flags)
{
    if (flags == m_flags)
        return;
    m_flags = flags;
    for (const auto& [flag, box] : m_boxes)
        box->setChecked((flags & flag) == flag);
}

QCheckBox* FlagCheckBoxes::checkBox(quint64 flag) const
{
    const auto found = m_boxes.find(flag);
    return found == m_boxes.end() ? nullptr : found->second;
}

void FlagCheckBoxes::setFlagText(quint64 flag, const QString& text)
{
    if (QCheckBox* box = checkBox(flag))
        box->setText(text);
}
