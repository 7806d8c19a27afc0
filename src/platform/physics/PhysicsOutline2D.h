#pragma once
// The world-space outlines of a 2D collider's shapes as the physics world
// holds them (after its last step), for debug drawing: polygons and boxes as
// closed loops, circles as 16-sided loops, edges and chains as open runs.
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Collider2D;

struct Outline2D {
    std::vector<Vec2> points;
    struct Run {
        int first = 0, count = 0;
        bool closed = true;
    };
    std::vector<Run> runs;
    void Clear() {
        points.clear();
        runs.clear();
    }
};

// Appends the collider's outlines; nothing for a collider without shapes.
void AppendOutline(const Collider2D& collider, Outline2D& out);

}  // namespace engine
