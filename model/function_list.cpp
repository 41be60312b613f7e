#include "model/function_list.h"

#include <QIODevice>
#include <QTextStream>

void FunctionList::addFunction(const Function& function)
{
    const auto found = m_numbers.constFind(function.name());
    if (found != m_numbers.constEnd()) {
        m_functions[std::size_t(found.value())].setCategory(function.category());
        return;
    }
    m_numbers.insert(function.name(), count());
    m_functions.push_back(function);
    m_functions.back().id = Archive::INVALID_OBJECT;
}

int FunctionList::loadFunctions(QIODevice* device)
{
    QTextStream text(device);
    text.setCodec("UTF-8");
    QString line;
    while (text.readLineInto(&line)) {
        Function function;
        if (Function::parseListLine(line, function))
            addFunction(function);
    }
    return count();
}

void FunctionList::clear()
{
    m_functions.clear();
    m_numbers.clear();
}

const Function* FunctionList::function(int number) const
{
    if (number < 0 || number >= count())
        return nullptr;
    return &m_functions[std::size_t(number)];
}

int FunctionList::exactFunctionId(const QString& name) const
{
    return m_numbers.value(name, -1);
}

QString FunctionList::functionName(int number) const
{
    const Function* found = function(number);
    return found ? found->name() : QString();
}
