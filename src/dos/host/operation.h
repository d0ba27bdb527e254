#pragma once

#include <functional>

namespace dos::host {

// The kinds of operation a test can make fail (see TestDos).
enum class Operation {
    Open,    // openRandom, openOutput, openInput; the built-in copy's target
    Read,    // getRecord, getNextRecord, getRecords, input
    Write,   // putRecord, putRecords, print, printLine; the built-in copy's writes
    Close,   // close, closeAll (one for the call): the files are closed all the same; the
             // built-in copy's target
    Kill,    // kill
    Rename,  // rename
    Replace, // replace
    Shell,   // both runShell
    Poke,    // poke, pokeBytes
    Lock,    // lock
};

// An errno value for an operation that is to fail, or 0: the operation then fails as if the
// host had refused it before it changed anything.
using InjectedFailure = std::function<int(Operation)>;

} // namespace dos::host
