#pragma once

// Base of the rows of a level table. It carries nothing itself; each kind of table says
// what its rows hold.
class GenericDefinition {
protected:
    GenericDefinition() = default;
    ~GenericDefinition() = default;
    GenericDefinition(const GenericDefinition&) = default;
    GenericDefinition& operator=(const GenericDefinition&) = default;
};
