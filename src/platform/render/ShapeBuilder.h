#pragma once
// Turns one shape of an art file into triangles of its part's mesh.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "VectorArt.h"

namespace engine {

// How a shape is filled: a colour, a gradient or scrolling stripes.
struct Paint {
    enum Kind { Solid, Linear, Radial, Pattern } kind = Solid;
    std::vector<float> stops;  // 0..1, ascending
    std::vector<Color> colors;
    Vec2 from, to{0, 1};   // linear
    Vec2 center;           // radial
    float radius = 1;      // radial
    Color At(Vec2 p) const;
    float Param(Vec2 p) const;  // 0..1 along the gradient
};

class ShapeBuilder {
public:
    // `where` names the file and the shape for log lines.
    ShapeBuilder(ArtPart& part, std::string where) : part_(part), where_(std::move(where)) {}
    // False (after a log line) when the shape was skipped.
    bool Build(const nlohmann::json& shape);

private:
    bool Outline(const nlohmann::json& s, std::vector<Vec2>& poly, bool& isCircle, Vec2& center,
                 float& radius);
    bool ReadPaint(const nlohmann::json& j, Paint& p);
    void AddFill(const std::vector<Vec2>& poly, bool isCircle, Vec2 center, const Paint& paint,
                 uint8_t channel, uint8_t pattern, int blendList, bool bloom);
    void AddStroke(const std::vector<Vec2>& poly, float width, Color color, uint8_t channel,
                   int blendList, bool bloom);
    void Emit(const std::vector<Vec2>& pos, const std::vector<int>& tris, const Paint& paint,
              uint8_t channel, uint8_t pattern, int blendList, bool bloom);
    uint8_t Channel(const std::string& name);
    bool Fail(const std::string& why);
    void Warn(const std::string& why);

    ArtPart& part_;
    std::string where_;
};

// Reads "#rrggbb[aa]" or [r, g, b(, a)] in 0..1; false on anything else.
bool ReadArtColor(const nlohmann::json& j, Color& out);
bool ReadArtVec2(const nlohmann::json& j, Vec2& out);

}  // namespace engine
