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
    // Appends a function and makes its name find the new number, also when the name was listed
    // already. Answers the new number.
    int appendFunction(const Function& function);
    // Appends a function that its name does not find (the name keeps its earlier number, if
    // any). Answers the new number.
    int appendUnindexedFunction(const Function& function);
    // The number of the first listed function with exactly that name, also one appended
    // without its name; -1 when there is none.
    int firstFunctionNamed(const QString& name) const;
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
