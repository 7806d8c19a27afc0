#pragma once
// How colour tracks read and write a rig part's named colour property
// ("_Color", "_EmissionColor", ...). The animation system installs the
// renderer materials' access (AnimRendererColors) unless another one was
// installed first; with none, colour tracks are evaluated but go nowhere.
#include <functional>
#include <string>

#include "platform/core/Math.h"

namespace engine {

class Object;

class AnimColorAccess {
public:
    using Getter = std::function<bool(Object&, const std::string& property, Color& out)>;
    using Setter = std::function<void(Object&, const std::string& property, const Color& value)>;

    // `prepare` (optional) readies a part for later writes, so the first
    // write in play costs nothing new (renderers copy their material then).
    using Preparer = std::function<void(Object&, const std::string& property)>;
    static void Install(Getter get, Setter set, Preparer prepare = {});
    static void Uninstall();
    static bool installed();
    // False (and `out` untouched) when nothing is installed or the part has no such colour.
    static bool Get(Object& o, const std::string& property, Color& out);
    static void Set(Object& o, const std::string& property, const Color& value);
    static void Prepare(Object& o, const std::string& property);
};

}  // namespace engine
