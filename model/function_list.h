// An ordered list of parameter functions with its name-to-number map, read from the lines of a
// function list file. A function's number is its position in the list.
#pragma once

#include "model/function.h"
#include "model/function_lookup.h"

#include <QHash>

#include <vector>

class QIODevice;

class FunctionList : public FunctionLookup
{
public:
    // Appends a function with a new name; for a name already listed only replaces its category.
    void addFunction(const Function& function);
    // Reads every line of the device (see `Function::parseListLine`); lines that do not match
    // are skipped. Answers the number of functions then listed.
    int loadFunctions(QIODevice* device);
    void clear();

    int count() const { return static_cast<int>(m_functions.size()); }
    // The function of a number, null when the number is not listed.
    const Function* function(int number) const;

    int exactFunctionId(const QString& name) const override;
    QString functionName(int number) const override;

private:
    std::vector<Function> m_functions;
    QHash<QString, int> m_numbers;
};
