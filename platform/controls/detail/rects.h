// Rectangle arithmetic of the control code (rectangles as in types.h: right and bottom exclusive).
#pragma once

#include <zel/platform/types.h>

#include <algorithm>

namespace zel::detail {

// The common area (empty when they do not meet).
inline Rect Intersect(const Rect& A, const Rect& B) {
    Rect r{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
           std::min(A.Bottom, B.Bottom)};
    return r;
}

inline bool IsEmpty(const Rect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

// The smallest rectangle holding both (an empty one counts as nothing).
inline Rect Union(const Rect& A, const Rect& B) {
    if (IsEmpty(A)) return B;
    if (IsEmpty(B)) return A;
    return {std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
            std::max(A.Bottom, B.Bottom)};
}

inline Rect Offset(const Rect& R, int DX, int DY) { return {R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY}; }

} // namespace zel::detail
