// The fixture library's function list as the fixture model code sees it: function numbers by
// name and names by number. The fixture library implements it over the list it reads from its
// function list file; `FunctionList` is the list itself.
#pragma once

#include <QString>

class FunctionLookup
{
public:
    virtual ~FunctionLookup();

    // The number of the function with exactly that name, -1 when there is none.
    virtual int exactFunctionId(const QString& name) const = 0;
    // The name of a function number, empty for an unknown number.
    virtual QString functionName(int number) const = 0;

    // The exact lookup; a name not found is tried again with "Beam Fx" read as "Beam Fx <>"
    // ("Beam Fx" and "Beam Fx 2"); -1 when still not found.
    int functionIdForName(const QString& name) const;
};
