#include "widgets/universe_range_edit.h"

#include "output/universe_display_texts.h"

#include "zelkor_core/number_lists.h"

#include <QEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

constexpr std::uint16_t dmxKind = 1;
constexpr std::uint16_t dravelinkKind = 2;
constexpr std::uint16_t artNetKind = 4;
constexpr std::uint16_t sacnKind = 16;

const QRegularExpression& patternOfKind(std::uint16_t kind)
{
    if (kind == artNetKind)
        return UniverseRangeEdit::artNetPattern();
    if (kind == dravelinkKind)
        return UniverseRangeEdit::dravelinkPattern();
    return UniverseRangeEdit::sacnPattern();
}

// The numbers a kind's universes can have, as typed: Art-Net port addresses from 0, the
// others counted from 1.
std::pair<unsigned, unsigned> typedNumberRange(std::uint16_t kind)
{
    if (kind == artNetKind)
        return {0, 32767};
    if (kind == dravelinkKind)
        return {1, 64};
    return {1, 63999};
}

QRegularExpression compiledPattern(std::uint16_t kind)
{
    QRegularExpression expression(universeNumberPattern(kind));
    expression.optimize();
    return expression;
}

} // namespace

const QRegularExpression& UniverseRangeEdit::artNetPattern()
{
    static const QRegularExpression expression = compiledPattern(artNetKind);
    return expression;
}

const QRegularExpression& UniverseRangeEdit::dravelinkPattern()
{
    static const QRegularExpression expression = compiledPattern(dravelinkKind);
    return expression;
}

const QRegularExpression& UniverseRangeEdit::sacnPattern()
{
    static const QRegularExpression expression = compiledPattern(sacnKind);
    return expression;
}

UniverseRangeEdit::UniverseRangeEdit(QWidget* parent)
    : QLineEdit(parent), m_validator(new QRegularExpressionValidator(sacnPattern(), this))
{
    setValidator(m_validator);
}

void UniverseRangeEdit::setUniverseKind(std::uint16_t kind)
{
    m_kind = kind;
    updatePlaceholder();
    if (kind == dmxKind) {
        clear();
        return;
    }
    m_validator->setRegularExpression(patternOfKind(kind));
    QString current = text();
    int position = 0;
    if (m_validator->validate(current, position) == QValidator::Invalid) {
        m_validator->fixup(current);
        position = 0;
        if (m_validator->validate(current, position) == QValidator::Invalid)
            current.clear();
        setText(current);
    }
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void UniverseRangeEdit::updatePlaceholder()
{
    if (m_kind == dmxKind)
        setPlaceholderText(QStringLiteral("1"));
    else if (m_kind != 0xFFFF)
        setPlaceholderText(tr("e.g. 1-4, 8, 10"));
}

void UniverseRangeEdit::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        updatePlaceholder();
    QLineEdit::changeEvent(event);
}

std::vector<UniverseAddress> UniverseRangeEdit::universes() const
{
    std::vector<UniverseAddress> keys;
    const auto type = static_cast<OutputDriverType>(m_kind);
    const auto [lowest, highest] = typedNumberRange(m_kind);
    // Art-Net numbers are port addresses as typed; the others are counted from 1.
    const unsigned offset = m_kind == artNetKind ? 0 : 1;
    for (const Zelkor::NumberRange& range : Zelkor::parseNumberRanges(text())) {
        const unsigned first = std::max<unsigned>(range.first, lowest);
        const unsigned last = std::min<unsigned>(range.second, highest);
        for (unsigned number = first; number <= last; ++number)
            keys.emplace_back(type, number - offset);
    }
    return keys;
}
