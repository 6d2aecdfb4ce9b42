// Private to the gauges: the store step of property setters.
#pragma once

namespace zel::detail {

// Stores Value into Field and reports whether it changed.
template <typename T>
bool Store(T& Field, T Value) {
    if (Field == Value) return false;
    Field = Value;
    return true;
}

} // namespace zel::detail
