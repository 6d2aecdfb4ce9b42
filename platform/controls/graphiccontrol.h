// GraphicControl: a control drawn on its parent's surface.
#pragma once

#include <zel/platform/control.h>

namespace zel {

// A control without a surface of its own on screen: its parent copies its painting at its bounds.
// Standalone it paints into its own surface like any control. It takes no focus and no children.
class GraphicControl : public Control {
public:
    explicit GraphicControl(Component* AOwner = nullptr) : Control(AOwner) {}
};

} // namespace zel
