#include "zelkor_core/natural_compare.h"

namespace Zelkor {

namespace {

// One string's walk: the current character, NUL once the string is exhausted.
struct Cursor
{
    const QString& text;
    int position = 0;

    QChar current() const { return position < text.size() ? text.at(position) : QChar(0); }
    bool atEnd() const { return position >= text.size(); }
};

class Order
{
public:
    explicit Order(int mode) : m_mode(mode) {}

    bool less(QChar x, QChar y) const
    {
        if (m_afterWhitespace) {
            if (!x.isSpace() && y.isSpace())
                return true;
            if (x.isSpace() && !y.isSpace())
                return false;
        }
        return baseLess(x, y);
    }
    void setAfterWhitespace(bool after) { m_afterWhitespace = after; }

private:
    bool baseLess(QChar x, QChar y) const
    {
        switch (m_mode) {
        case NaturalCaseInsensitive:
            return x.toUpper().unicode() < y.toUpper().unicode();
        case NaturalCaseThenExact: {
            const ushort ux = x.toUpper().unicode();
            const ushort uy = y.toUpper().unicode();
            return ux < uy || (ux == uy && x.unicode() < y.unicode());
        }
        default:
            return x.unicode() < y.unicode();
        }
    }

    int m_mode;
    bool m_afterWhitespace = false;
};

int compareChars(const Order& order, QChar x, QChar y)
{
    if (order.less(x, y))
        return -1;
    if (order.less(y, x))
        return 1;
    return 0;
}

// Digit runs with a leading zero read like fractions: digit by digit, the longer run greater.
int compareFractionRuns(const Order& order, Cursor& a, Cursor& b)
{
    while (true) {
        const bool aDigit = a.current().isDigit();
        const bool bDigit = b.current().isDigit();
        if (!aDigit || !bDigit)
            return aDigit ? 1 : (bDigit ? -1 : 0);
        if (int result = compareChars(order, a.current(), b.current()))
            return result;
        ++a.position;
        ++b.position;
    }
}

// Digit runs read as integers: the longer run greater, else the first differing digit.
int compareIntegerRuns(const Order& order, Cursor& a, Cursor& b)
{
    int firstDifference = 0;
    while (true) {
        const bool aDigit = a.current().isDigit();
        const bool bDigit = b.current().isDigit();
        if (!aDigit || !bDigit)
            return aDigit ? 1 : (bDigit ? -1 : firstDifference);
        if (firstDifference == 0)
            firstDifference = compareChars(order, a.current(), b.current());
        ++a.position;
        ++b.position;
    }
}

} // namespace

int naturalCompare(const QString& first, const QString& second, int mode)
{
    Cursor a{first};
    Cursor b{second};
    Order order(mode);
    // Each step moves both positions, so the walk ends after the longer string and its NUL.
    const int bound = std::max(first.size(), second.size()) + 1;
    for (int steps = 0; steps <= bound; ++steps) {
        if (a.current().isSpace() && b.current().isSpace()) {
            ++a.position;
            ++b.position;
            order.setAfterWhitespace(true);
            continue;
        }
        if (a.current().isDigit() && b.current().isDigit()) {
            const bool fraction =
                a.current() == QLatin1Char('0') || b.current() == QLatin1Char('0');
            const int result =
                fraction ? compareFractionRuns(order, a, b) : compareIntegerRuns(order, a, b);
            if (result != 0)
                return result;
        }
        if (a.atEnd() && b.atEnd())
            return 0;
        if (int result = compareChars(order, a.current(), b.current()))
            return result;
        ++a.position;
        ++b.position;
        order.setAfterWhitespace(false);
    }
    return 0;
}

int naturalCompareMode0(const QString& a, const QString& b)
{
    return naturalCompare(a, b, NaturalCaseInsensitive);
}

int naturalCompareMode1(const QString& a, const QString& b)
{
    return naturalCompare(a, b, NaturalExact);
}

int naturalCompareMode2(const QString& a, const QString& b)
{
    return naturalCompare(a, b, NaturalCaseThenExact);
}

} // namespace Zelkor
