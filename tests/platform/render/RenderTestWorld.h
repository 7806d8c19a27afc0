#pragma once
// A world drawing to the null backend, with helpers to add a camera and
// objects carrying renderers, and to step frames with a fixed time.
#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/NullBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/VectorArt.h"

namespace engine::test {

inline std::shared_ptr<const VectorArt> BoxArt(const std::string& name, const std::string& color = "#ffffff") {
    auto art = VectorArt::Parse(R"({"parts": {"box": {"shapes": [
        {"type": "box", "size": [1, 1], "fill": ")" + color + R"("}]}}})",
                                name + ".json", name);
    VectorArt::Register(art);
    return art;
}

struct RenderWorld {
    World world;
    RenderSystem& rs = world.GetSubsystem<RenderSystem>();
    NullBackend& screen = *rs.recorder();
    Camera* camera = nullptr;

    explicit RenderWorld(float cameraZ = -10) {
        Object* o = world.CreateObject("Main Camera");
        o->SetTag("MainCamera");
        o->transform().SetPosition({0, 0, cameraZ});
        camera = o->AddComponent<Camera>();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Frame(1.0f / 60);
    }
};

}  // namespace engine::test
