// The exception base of the zel libraries and the platform's own error classes.
//
// Every exception the libraries throw derives from zel::Exception, which is a std::runtime_error
// carrying the message text. The per-module classes (EZELError and its children) are declared in
// <zel/ZEL_zelbase.h>; the classes here belong to the platform layer underneath.
#pragma once

#include <stdexcept>
#include <string>

namespace zel {

// General exception base: a message text and nothing else.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& Message) : std::runtime_error(Message) {}
    // The message text, as given to the constructor.
    std::string Message() const { return what(); }
};

// A failing file or stream operation. ErrorCode is the operating system's error number (errno)
// when the failure came from the system, 0 when the library detected it itself (a short read).
class EIOError : public Exception {
public:
    EIOError(const std::string& Message, int ErrorCode) : Exception(Message), ErrorCode_(ErrorCode) {}
    int ErrorCode() const { return ErrorCode_; }

private:
    int ErrorCode_;
};

// A value that cannot be converted: text that is not a number, a date that does not exist, or an
// object that cannot be assigned to another ("No assignment from TVector to Font").
class EConversionError : public Exception {
public:
    using Exception::Exception;
};

// A mathematical function called outside its domain: the logarithm of a number <= 0, the tangent
// where the cosine is exactly 0.
class EMathError : public Exception {
public:
    using Exception::Exception;
};

} // namespace zel
