// The container conventions of the object streams, shared by every class and both stream forms:
// an opening tag of the container's code, an unsigned 32-bit count where the container has one,
// the elements, the closing tag.
//
// `Archive::writeValue` / `Archive::readValue` move a value of a basic type through its typed
// operation, a value record (a class with static `staticTypeCode`, `write` and `read`) inside its
// own tags, an owned pointer as a polymorphic object slot, and the containers below, nested in
// any combination. Readers clear the container first, never reserve by a count found in the
// stream and stop with "Error reading from file" at the first failed element.
#pragma once

#include "archive/in_stream.h"
#include "archive/out_stream.h"
#include "archive/polymorphic_slot.h"
#include "archive/registry.h"

#include <QList>

#include <array>
#include <bitset>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace Archive {

namespace StreamDetail {

template <class T, class = void> struct IsRecord : std::false_type
{
};

template <class T>
struct IsRecord<T, std::void_t<decltype(T::staticTypeCode()),
                               decltype(std::declval<const T&>().write(std::declval<OutStream&>())),
                               decltype(std::declval<T&>().read(std::declval<InStream&>()))>>
    : std::true_type
{
};

inline void checkElement(InStream& in)
{
    in.throwIfFailed();
}

inline quint32 readCount(InStream& in)
{
    quint32 count = 0;
    in >> count;
    checkElement(in);
    return count;
}

[[noreturn]] void throwArrayOverflow(quint32 count, std::size_t size);

} // namespace StreamDetail

// Declarations first, so that nested containers find every overload.
template <class T> void writeValue(OutStream& out, const T& value);
template <class T> void readValue(InStream& in, T& value);
template <class T, class A> void writeValue(OutStream& out, const std::vector<T, A>& values);
template <class T, class A> void readValue(InStream& in, std::vector<T, A>& values);
template <class T, class A> void writeValue(OutStream& out, const std::list<T, A>& values);
template <class T, class A> void readValue(InStream& in, std::list<T, A>& values);
template <class K, class V, class C, class A>
void writeValue(OutStream& out, const std::map<K, V, C, A>& values);
template <class K, class V, class C, class A>
void readValue(InStream& in, std::map<K, V, C, A>& values);
template <class T, class C, class A>
void writeValue(OutStream& out, const std::set<T, C, A>& values);
template <class T, class C, class A> void readValue(InStream& in, std::set<T, C, A>& values);
template <class A, class B> void writeValue(OutStream& out, const std::pair<A, B>& value);
template <class A, class B> void readValue(InStream& in, std::pair<A, B>& value);
template <std::size_t N> void writeValue(OutStream& out, const std::bitset<N>& bits);
template <std::size_t N> void readValue(InStream& in, std::bitset<N>& bits);
template <class T> void writeValue(OutStream& out, const QList<T>& values);
template <class T> void readValue(InStream& in, QList<T>& values);
template <class T, std::size_t N> void writeValue(OutStream& out, const std::array<T, N>& values);
template <class T, std::size_t N> void readValue(InStream& in, std::array<T, N>& values);
template <class T> void writeValue(OutStream& out, const std::optional<T>& value);
template <class T> void readValue(InStream& in, std::optional<T>& value);
template <class T> void writeValue(OutStream& out, const std::unique_ptr<T>& object);
template <class T> void readValue(InStream& in, std::unique_ptr<T>& object);
template <class T> void writeValue(OutStream& out, const std::shared_ptr<T>& object);
template <class T> void readValue(InStream& in, std::shared_ptr<T>& object);

// Basic values and value records.
template <class T> void writeValue(OutStream& out, const T& value)
{
    if constexpr (StreamDetail::IsRecord<T>::value) {
        out.writeOpeningTag(T::staticTypeCode(), true);
        value.write(out);
        out.writeClosingTag(T::staticTypeCode());
    } else {
        out << value;
    }
}

template <class T> void readValue(InStream& in, T& value)
{
    if constexpr (StreamDetail::IsRecord<T>::value) {
        in.readOpeningTag(T::staticTypeCode());
        value.read(in);
        in.readClosingTag(T::staticTypeCode());
    } else {
        in >> value;
    }
}

namespace StreamDetail {

template <class Container> void writeSequence(OutStream& out, int code, const Container& values)
{
    out.writeOpeningTag(code, true);
    out << static_cast<quint32>(values.size());
    for (const auto& value : values)
        writeValue(out, value);
    out.writeClosingTag(code);
}

// Reads count elements and hands each to add, stopping at the first failure.
template <class T, class Add> void readElements(InStream& in, quint32 count, Add add)
{
    for (quint32 i = 0; i < count; ++i) {
        T element{};
        readValue(in, element);
        checkElement(in);
        add(std::move(element));
    }
}

template <class T, class Container> void readSequence(InStream& in, int code, Container& values)
{
    values.clear();
    in.readOpeningTag(code);
    const quint32 count = readCount(in);
    readElements<T>(in, count, [&values](T&& element) { values.push_back(std::move(element)); });
    in.readClosingTag(code);
}

} // namespace StreamDetail

template <class T, class A> void writeValue(OutStream& out, const std::vector<T, A>& values)
{
    StreamDetail::writeSequence(out, Codes::Vector, values);
}

template <class T, class A> void readValue(InStream& in, std::vector<T, A>& values)
{
    StreamDetail::readSequence<T>(in, Codes::Vector, values);
}

template <class T, class A> void writeValue(OutStream& out, const std::list<T, A>& values)
{
    StreamDetail::writeSequence(out, Codes::List, values);
}

template <class T, class A> void readValue(InStream& in, std::list<T, A>& values)
{
    StreamDetail::readSequence<T>(in, Codes::List, values);
}

template <class T> void writeValue(OutStream& out, const QList<T>& values)
{
    StreamDetail::writeSequence(out, Codes::QtList, values);
}

template <class T> void readValue(InStream& in, QList<T>& values)
{
    StreamDetail::readSequence<T>(in, Codes::QtList, values);
}

template <class K, class V, class C, class A>
void writeValue(OutStream& out, const std::map<K, V, C, A>& values)
{
    out.writeOpeningTag(Codes::Map, true);
    out << static_cast<quint32>(values.size());
    for (const auto& entry : values) {
        writeValue(out, entry.first);
        writeValue(out, entry.second);
    }
    out.writeClosingTag(Codes::Map);
}

template <class K, class V, class C, class A>
void readValue(InStream& in, std::map<K, V, C, A>& values)
{
    values.clear();
    in.readOpeningTag(Codes::Map);
    const quint32 count = StreamDetail::readCount(in);
    for (quint32 i = 0; i < count; ++i) {
        K key{};
        V value{};
        readValue(in, key);
        readValue(in, value);
        StreamDetail::checkElement(in);
        values.insert_or_assign(std::move(key), std::move(value));
    }
    in.readClosingTag(Codes::Map);
}

template <class T, class C, class A>
void writeValue(OutStream& out, const std::set<T, C, A>& values)
{
    StreamDetail::writeSequence(out, Codes::Set, values);
}

template <class T, class C, class A> void readValue(InStream& in, std::set<T, C, A>& values)
{
    values.clear();
    in.readOpeningTag(Codes::Set);
    const quint32 count = StreamDetail::readCount(in);
    StreamDetail::readElements<T>(in, count,
                                  [&values](T&& element) { values.insert(std::move(element)); });
    in.readClosingTag(Codes::Set);
}

template <class A, class B> void writeValue(OutStream& out, const std::pair<A, B>& value)
{
    out.writeOpeningTag(Codes::Pair, true);
    writeValue(out, value.first);
    writeValue(out, value.second);
    out.writeClosingTag(Codes::Pair);
}

template <class A, class B> void readValue(InStream& in, std::pair<A, B>& value)
{
    in.readOpeningTag(Codes::Pair);
    readValue(in, value.first);
    readValue(in, value.second);
    in.readClosingTag(Codes::Pair);
}

template <std::size_t N> void writeValue(OutStream& out, const std::bitset<N>& bits)
{
    out.writeOpeningTag(Codes::Bitset, true);
    for (std::size_t byte = 0; byte < (N + 7) / 8; ++byte) {
        quint8 value = 0;
        for (std::size_t bit = 0; bit < 8 && byte * 8 + bit < N; ++bit)
            value |= static_cast<quint8>(bits[byte * 8 + bit] ? 1u << bit : 0u);
        out << value;
    }
    out.writeClosingTag(Codes::Bitset);
}

template <std::size_t N> void readValue(InStream& in, std::bitset<N>& bits)
{
    bits.reset();
    in.readOpeningTag(Codes::Bitset);
    for (std::size_t byte = 0; byte < (N + 7) / 8; ++byte) {
        quint8 value = 0;
        in >> value;
        for (std::size_t bit = 0; bit < 8 && byte * 8 + bit < N; ++bit)
            bits[byte * 8 + bit] = (value >> bit) & 1u;
    }
    in.readClosingTag(Codes::Bitset);
}

template <class T, std::size_t N> void writeValue(OutStream& out, const std::array<T, N>& values)
{
    StreamDetail::writeSequence(out, Codes::Array, values);
}

// A stored count above the array's length is refused; missing elements stay default.
template <class T, std::size_t N> void readValue(InStream& in, std::array<T, N>& values)
{
    values = std::array<T, N>{};
    in.readOpeningTag(Codes::Array);
    const quint32 count = StreamDetail::readCount(in);
    if (count > N)
        StreamDetail::throwArrayOverflow(count, N);
    for (quint32 i = 0; i < count; ++i) {
        readValue(in, values[i]);
        StreamDetail::checkElement(in);
    }
    in.readClosingTag(Codes::Array);
}

template <class T> void writeValue(OutStream& out, const std::optional<T>& value)
{
    out.writeOpeningTag(Codes::Optional, true);
    out << value.has_value();
    if (value)
        writeValue(out, *value);
    out.writeClosingTag(Codes::Optional);
}

template <class T> void readValue(InStream& in, std::optional<T>& value)
{
    value.reset();
    in.readOpeningTag(Codes::Optional);
    bool present = false;
    in >> present;
    if (present) {
        T element{};
        readValue(in, element);
        value = std::move(element);
    }
    in.readClosingTag(Codes::Optional);
}

template <class T> void writeValue(OutStream& out, const std::unique_ptr<T>& object)
{
    writeObjectSlot(out, object.get());
}

template <class T> void readValue(InStream& in, std::unique_ptr<T>& object)
{
    readObjectSlot(in, object);
}

template <class T> void writeValue(OutStream& out, const std::shared_ptr<T>& object)
{
    writeObjectSlot(out, object.get());
}

template <class T> void readValue(InStream& in, std::shared_ptr<T>& object)
{
    readObjectSlot(in, object);
}

} // namespace Archive
