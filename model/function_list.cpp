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

int FunctionList::appendFunction(const Function& function)
{
    const int number = appendUnindexedFunction(function);
    m_numbers.insert(function.name(), number);
    return number;
}

int FunctionList::appendUnindexedFunction(const Function& function)
{
    const int number = count();
    m_functions.push_back(function);
    m_functions.back().id = Archive::INVALID_OBJECT;
    return number;
}

int FunctionList::firstFunctionNamed(const QString& name) const
{
    for (std::size_t i = 0; i < m_functions.size(); ++i)
        if (m_functions[i].name() == name)
            return static_cast<int>(i);
    return -1;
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
