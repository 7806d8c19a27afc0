/*
 * A timer flips switchy, and Update eases the object's y towards topX or bottomX to match,
 * carrying velocity from frame to frame. When squash is set, the height scale is then derived from
 * the new y.
 */
#include "scenery/RisingLava.h"

#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace vorlan {

static const auto kRisingLavaType = engine::RegisterType<RisingLava>("RisingLava")
                                        .Field("topX", &RisingLava::topX)
                                        .Field("bottomX", &RisingLava::bottomX)
                                        .Field("startTime", &RisingLava::startTime)
                                        .Field("repeatTime", &RisingLava::repeatTime)
                                        .Field("upSpeed", &RisingLava::upSpeed)
                                        .Field("downSpeed", &RisingLava::downSpeed)
                                        .Field("switchy", &RisingLava::switchy)
                                        .Field("velocity", &RisingLava::velocity)
                                        .Field("squash", &RisingLava::squash)
                                        .Op("Switch", &RisingLava::Switch);

void RisingLava::Start() {
    // With the defaults the first flip comes at 2.4 s and the next at 4.8 s, so each direction
    // gets 2.4 s.
    InvokeRepeating("Switch", startTime, repeatTime);
    const engine::Vec3 p = transform().position();
    transform().SetPosition({p.x, bottomX, 0});
}

// Only the target changes; velocity is kept, so the body slows and turns instead of jerking.
void RisingLava::Switch() { switchy = !switchy; }

void RisingLava::Update() {
    const engine::Vec3 p = transform().position();
    const engine::Vec3 target{p.x, switchy ? topX : bottomX, 0};
    const float smooth = switchy ? upSpeed : downSpeed;
    // The last argument but one is a time, so a larger upSpeed makes a slower rise.
    const engine::Vec3 next = engine::math::SmoothDamp(p, target, velocity, smooth, engine::Time::deltaTime());
    transform().SetPosition(next);
    // A body whose top and bottom are the same has no height to share out.
    if (squash && std::fabs(topX - bottomX) > 1e-6f) {
        engine::Vec3 s = transform().localScale();
        // With bottomX -4 and topX 6, a y of 1 gives 5 / 10 = 0.5. Taking next rather than p keeps
        // the scale in step with the position just set.
        s.y = (next.y - bottomX) / (topX - bottomX);
        transform().SetLocalScale(s);
    }
}

}  // namespace vorlan
