// The enumerators of a run of contiguous enumeration values as a list: row r stands for the
// value first + r; the display role shows the text function's text for it and role 256 holds
// the value itself (the enumeration's own metatype). Texts are asked for at every read, so a
// new translation shows at once.
#pragma once

#include "zelkor_core/enum_utils.h"

#include <QAbstractListModel>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <utility>

template <typename E, typename Layout = Zelkor::EnumUtils::Traits::ContiguousTag>
class EnumListModel : public QAbstractListModel
{
public:
    static constexpr int ValueRole = 256;
    using TextFunction = std::function<QString(E)>;

    EnumListModel(std::uint8_t firstValue, int count, TextFunction text, QObject* parent = nullptr)
        : QAbstractListModel(parent), m_count(count), m_firstValue(firstValue),
          m_text(std::move(text))
    {
    }

    // A list: rows have no children.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_count;
    }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid))
            return {};
        const E value = valueAt(index.row());
        if (role == ValueRole)
            return QVariant::fromValue(value);
        if (role == Qt::DisplayRole)
            return m_text ? m_text(value) : QString();
        return {};
    }

    E valueAt(int row) const { return E(m_firstValue + row); }

private:
    int m_count;
    std::uint8_t m_firstValue;
    TextFunction m_text;
};
