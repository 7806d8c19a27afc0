#pragma once
// Connects colour tracks to the drawing layer's materials. Writing gives
// each renderer of the part its own material copy, so one rig's flash never
// tints the rigs that share its material.
namespace engine {

class AnimRendererColors {
public:
    // Installs the colour access unless another one is installed already.
    static void InstallIfNone();
};

}  // namespace engine
