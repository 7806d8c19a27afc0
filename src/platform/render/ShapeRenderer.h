#pragma once
// Draws one part of a vector art file on its object's transform; a rig has
// one of these on each child object.
#include <memory>
#include <string>

#include "Renderer.h"
#include "VectorArt.h"

namespace engine {

class ShapeRenderer : public Renderer {
public:
    std::string art;   // assets/art/<art>.json
    std::string part;  // a part of it
    Color color = Color::White();  // multiplies every shape, after the material

    const ArtPart* artPart();
    void SetArt(std::string artName, std::string partName);

    bool PixelBounds(const ViewProjection& view, PixelRect& out) override;
    void Draw(DrawContext& ctx) override;

protected:
    std::string DefaultMaterialName() const override;

private:
    bool Map(const ViewProjection& view, Affine2& a) const;
    void Resolve();
    std::shared_ptr<const VectorArt> loaded_;
    const ArtPart* part_ = nullptr;
    std::string loadedArt_, loadedPart_;
    uint64_t loadedGen_ = 0;
    bool reported_ = false;
};

}  // namespace engine
