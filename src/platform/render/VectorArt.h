#pragma once
// Vector art loaded from assets/art/<name>.json (format in docs/drawing.md):
// named parts, each one mesh triangulated at load, in the part's local units.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

inline constexpr uint8_t kNoPattern = 255;

struct ArtMesh {
    std::vector<Vec2> positions;
    std::vector<Color> colors;
    std::vector<uint8_t> channels;  // index into ArtPart::channels: the tinting material colour
    std::vector<uint8_t> patterns;  // index into ArtPart::patterns, or kNoPattern
    std::vector<int> fill;          // alpha-blended triangles
    std::vector<int> additive;      // additive (glowing) triangles
    std::vector<int> bloom;         // triangles that also feed the bloom
    size_t vertexCount() const { return positions.size(); }
};

// Stripes that scroll with a material texture offset ("_MainTex").
struct ArtPattern {
    Color a, b;
    Vec2 direction{1, 0};
    float period = 1;
    std::string offsetProperty = "_MainTex";
};

struct ArtPart {
    std::string name;
    ArtMesh mesh;
    // Material colours that tint the vertices; "" = not tinted.
    std::vector<std::string> channels;
    std::vector<ArtPattern> patterns;
    Vec2 boundsMin, boundsMax;
};

struct ArtMaterial {
    std::string name;
    std::vector<std::pair<std::string, Color>> colors;
    std::vector<std::pair<std::string, Vec2>> offsets;
};

class VectorArt {
public:
    std::string name;
    std::string file;
    std::vector<ArtPart> parts;
    std::vector<ArtMaterial> materials;
    std::string defaultMaterial;  // the material renderers of this art use unless told otherwise

    const ArtPart* FindPart(std::string_view partName) const;

    // Parses art text; every problem is one log line naming the file and place,
    // after which the shape or part is skipped or repaired.
    static std::shared_ptr<VectorArt> Parse(const std::string& text, const std::string& file,
                                            const std::string& name);
    // Loaded once from <root>/art/<name>.json and cached; an empty art (logged) when unreadable.
    static std::shared_ptr<const VectorArt> Load(std::string_view name);
    // Puts art made in code (or parsed from text) in the cache under its name.
    static void Register(std::shared_ptr<const VectorArt> art);
    static void SetAssetRoot(const std::string& root);
    static void ClearCache();
    // Whether the art of that name has been loaded (or registered).
    static bool IsLoaded(std::string_view name);
    // Counts every Register and ClearCache: drawers holding art look again
    // when it moves (a file edited while the game runs).
    static uint64_t Generation();
};

}  // namespace engine
