// Where and why a read of outside data failed.
//
// Every reader of files and streams (images, XML objects, array files, tables ...) reports a
// failed read through its documented result (false, an error code) or exception, and keeps the
// detail in a ReadError: the byte offset where the fault was found, the line when the data is
// text, and a reason a user can act on ("the data ends before </matrix>", "pixel data truncated").
// Readers that throw use EReadError (or a class derived from it), which carries the same record.
// A failed read leaves its target exactly as it was: readers read into a temporary and take it
// over only on success.
#pragma once

#include <zel/platform/exception.h>

#include <cstdint>
#include <string>
#include <utility>

namespace zel {

struct ReadError {
    // Bytes from the start of the data (for a stream: its absolute position) to where the fault
    // was found; -1 when not known.
    std::int64_t Offset = -1;
    // 1-based line of a text source where the fault was found; 0 when not known or not text.
    int Line = 0;
    // What is wrong; empty when the last read succeeded.
    std::string Reason;

    bool Failed() const { return !Reason.empty(); }
    // "line 12 (byte 345): <Reason>", "byte 345: <Reason>", or the reason alone.
    std::string Describe() const;
};

// A read that failed, with where and why. Message() is Prefix + Where().Describe().
class EReadError : public Exception {
public:
    EReadError(const std::string& Prefix, ReadError Where)
        : Exception(Prefix + Where.Describe()), Where_(std::move(Where)) {}
    const ReadError& Where() const { return Where_; }

private:
    ReadError Where_;
};

} // namespace zel
