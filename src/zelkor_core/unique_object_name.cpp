#include "zelkor_core/unique_object_name.h"

#include <QRegularExpression>

namespace Zelkor {

namespace {

// Any white space, then a parenthesised number at the end of the text.
const QRegularExpression& uniqueNameSuffixRx()
{
    static const QRegularExpression suffixRx(QStringLiteral("\\s+\\((\\d+)\\)$"));
    return suffixRx;
}

QString baseNameOf(const QString& requested)
{
    QRegularExpressionMatch last;
    QRegularExpressionMatchIterator matches = uniqueNameSuffixRx().globalMatch(requested);
    while (matches.hasNext())
        last = matches.next();
    if (!last.hasMatch())
        return requested;
    return requested.left(last.capturedStart());
}

} // namespace

UniqueNameSearch::UniqueNameSearch(const QString& requested)
    : m_requested(requested), m_baseName(baseNameOf(requested)),
      m_numberRx(QRegularExpression::escape(m_baseName) + QStringLiteral(" \\((\\d+)\\)$"))
{
}

void UniqueNameSearch::consider(const QString& name)
{
    if (name.isEmpty())
        return;
    if (name == m_requested)
        m_duplicate = true;
    const QRegularExpressionMatch match = m_numberRx.match(name);
    if (!match.hasMatch())
        return;
    bool ok = false;
    const std::uint32_t number = match.captured(1).toUInt(&ok, 10);
    const std::uint64_t value = ok ? number : 0;
    if (value > m_highest)
        m_highest = value;
}

QString UniqueNameSearch::result() const
{
    if (!m_duplicate)
        return m_requested;
    return m_baseName + QStringLiteral(" (") + QString::number(m_highest + 1) + QStringLiteral(")");
}

} // namespace Zelkor
