// Fills a combo box (not owned) with the values 0 to Count - 1 of an enumeration, each item
// holding its value as data (Qt::UserRole), and names them with a name function.
#pragma once

#include "zelkor_widgets/enum_combo_base.h"

#include <QComboBox>
#include <QPointer>
#include <QSignalBlocker>
#include <QVariant>

template <class E, int Count> class EnumCombo : public EnumComboBase
{
public:
    using NameFunction = QString (*)(E);

    EnumCombo(QComboBox* comboBox, NameFunction name) : m_comboBox(comboBox), m_name(name)
    {
        for (int i = 0; i < Count; ++i) {
            const E value = static_cast<E>(i);
            m_comboBox->addItem(m_name(value), QVariant::fromValue(value));
        }
    }

    void retranslate() override
    {
        if (!m_comboBox)
            return;
        const QSignalBlocker blocker(m_comboBox.data());
        for (int i = 0; i < m_comboBox->count(); ++i) {
            const QVariant data = m_comboBox->itemData(i);
            if (data.canConvert<E>())
                m_comboBox->setItemText(i, m_name(data.value<E>()));
        }
    }

private:
    QPointer<QComboBox> m_comboBox;
    NameFunction m_name;
};
