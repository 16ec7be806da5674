// Where the `global` command keeps the variables shared by every
// play-through: their list, and the save that follows every store.
#pragma once

#include "script/SymbolList.h"

namespace zav::script {

class IGlobalStore {
public:
    virtual ~IGlobalStore() = default;
    // The global variables, in the order they were first stored.
    virtual SymbolList& Variables() = 0;
    // Called after every store, so the new value outlives the run.
    virtual void Save() = 0;
};

// Keeps the global variables for this run only: nothing is written. Tests,
// benchmarks and fuzz targets use it; the engine's store keeps "global.dat".
class MemoryGlobalStore final : public IGlobalStore {
public:
    SymbolList& Variables() override { return m_variables; }
    void Save() override {}

private:
    SymbolList m_variables;
};

} // namespace zav::script
