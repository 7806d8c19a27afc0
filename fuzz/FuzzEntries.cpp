/*
 * Feeds raw bytes to one engine loader at a time and reports the result as an Outcome. FindEntry
 * picks a function from the table at the end by name; that function hands over the bytes, in
 * memory or through a file in a per-process scratch folder, while a log sink catches the first
 * complaint. Several entries then test the loaded object against its own rules, by range checks,
 * by a save and reload, or by playing it for a few frames. Shared fixtures are built once and kept
 * between runs, and a fixture that cannot be loaded aborts the process, because no verdict on the
 * input would mean anything then.
 */
#include "FuzzEntries.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/anim/ClipParser.h"
#include "platform/anim/ControllerParser.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipCache.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/input/ControllerMappings.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputTimeline.h"
#include "platform/input/NameMatch.h"
#include "platform/render/VectorArt.h"
#include "platform/store/PrefStore.h"
#include "platform/store/SettingsCodec.h"

namespace vorlan::fuzz {
namespace {

namespace fs = std::filesystem;
using namespace engine;

// Holds a field of every kind data files can set, so scenes and templates reach
// every field reader, not only the ones the engine's components happen to use.
enum class ProbeMode { Idle, Patrol, Chase };
class FieldProbe : public Component {
public:
    bool flag = false;
    int count = 0;
    unsigned mask = 0;
    float speed = 0;
    double weight = 0;
    std::string label;
    Vec2 offset;
    Vec3 point;
    Color tint;
    ProbeMode mode = ProbeMode::Idle;
    ObjectRef target;
    Ref<FieldProbe> buddy;
    TemplateRef spawn;
    std::vector<int> steps;
    std::vector<ObjectRef> targets;
    std::vector<std::string> names;
};
// Runs during static initialisation, so the type is known before an entry can load a scene. The
// numbers must follow the declaration order of ProbeMode: "Chase" in data becomes 2.
const auto probeReg = [] {
    RegisterEnum<ProbeMode>({{"Idle", 0}, {"Patrol", 1}, {"Chase", 2}});
    return RegisterType<FieldProbe>("FieldProbe")
        .Field("flag", &FieldProbe::flag)
        .Field("count", &FieldProbe::count)
        .Field("mask", &FieldProbe::mask)
        .Field("speed", &FieldProbe::speed)
        .Field("weight", &FieldProbe::weight)
        .Field("label", &FieldProbe::label)
        .Field("offset", &FieldProbe::offset)
        .Field("point", &FieldProbe::point)
        .Field("tint", &FieldProbe::tint)
        .Field("mode", &FieldProbe::mode)
        .Field("target", &FieldProbe::target)
        .Field("buddy", &FieldProbe::buddy)
        .Field("spawn", &FieldProbe::spawn)
        .Field("steps", &FieldProbe::steps)
        .Field("targets", &FieldProbe::targets)
        .Field("names", &FieldProbe::names);
}();

// A template that fuzzed scenes can instance by name.
constexpr const char* kProbeTemplate = R"({"name": "Probe", "tag": "Enemy", "layer": "Default",
 "components": [{"type": "FieldProbe", "count": 3, "target": {"ref": "eye"}}],
 "children": [{"name": "Eye", "id": "eye"}]})";

// Removed at exit; one per process so parallel fuzz jobs do not collide.
struct Scratch {
    fs::path root;
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "vorlan-fuzz-XXXXXX").string();
        // mkdtemp replaces the six X's inside the buffer it is given, so it needs writable
        // storage, and root can only be taken from pattern after the call.
        if (!::mkdtemp(pattern.data())) std::abort();
        root = pattern;
        // Our assets, seen through links, except that templates/ also holds
        // the probe and the fuzzed template.
        fs::path assets = VORLAN_ASSETS;
        // A link for templates/ would send the files written there into the real assets folder, so
        // that one gets a real directory and only its contents are linked.
        for (const auto& e : fs::directory_iterator(assets))
            if (e.path().filename() != "templates") fs::create_symlink(e.path(), root / e.path().filename());
        fs::create_directories(root / "templates");
        if (fs::is_directory(assets / "templates"))
            for (const auto& e : fs::directory_iterator(assets / "templates"))
                fs::create_symlink(e.path(), root / "templates" / e.path().filename());
        // The temporary stream closes at the end of this statement, so the probe is complete on
        // disk before anything can load it.
        std::ofstream(root / "templates" / "Probe.json") << kProbeTemplate;
        VectorArt::SetAssetRoot(root.string());
    }
    // remove_all deletes a symbolic link itself and does not follow it, so the real assets stay in
    // place. The error_code form keeps a failed removal from throwing out of a destructor.
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};
// Built on the first call and shared by the entries that need files. They reuse fixed file names
// inside it, so they must not run at the same time within one process.
Scratch& Tmp() {
    static Scratch s;
    return s;
}

// Truncation matters because the same path is rewritten on each run: a 10-byte input after a
// 50-byte one must not keep 40 old bytes. The stream closes on return, before the loader opens the
// file.
void WriteFile(const fs::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The explicit size keeps zero bytes inside the input and needs no terminator after it.
std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Keeps the first warning or error a loader logs while alive.
class FirstProblem {
public:
    // The sink holds this object's address, which is why copying is deleted. The destructor clears
    // the sink and does not restore an earlier one, so two of these must not overlap.
    FirstProblem() {
        log::SetSink([this](LogLevel level, std::string_view text) {
            // An empty first_ means nothing has been kept yet. After a warning "A" and an error
            // "B" it still holds "A"; severity does not matter beyond the threshold.
            if (level >= LogLevel::Warning && first_.empty()) first_ = text;
        });
    }
    ~FirstProblem() { log::SetSink(nullptr); }
    FirstProblem(const FirstProblem&) = delete;
    FirstProblem& operator=(const FirstProblem&) = delete;
    // Text the loader returned wins over logged text, which fills in when the loader returned
    // none. The result is a snapshot: whatever is logged after this call does not reach the
    // Outcome.
    Outcome Done(bool loaded, std::string returned = {}) const {
        Outcome o;
        o.loaded = loaded;
        o.message = returned.empty() ? first_ : std::move(returned);
        return o;
    }

private:
    std::string first_;
};

// Read from disk once per process and used both for the worlds and for the game's bindings.
const std::string& ProjectText() {
    static const std::string text = [] {
        std::string t, err;
        if (!ReadTextFile(std::string(VORLAN_ASSETS) + "/project.json", t, err)) std::abort();
        return t;
    }();
    return text;
}

// A world set up as the game sets one up: our project settings, and an asset
// root whose templates folder holds the probe (and the fuzzed template).
void Prepare(World& world) {
    // Must run before a scene or template is loaded, since both look up templates by name under
    // the root set here.
    std::string err;
    if (!world.settings().LoadText(ProjectText(), "project.json", err)) std::abort();
    world.SetAssetRoot(Tmp().root.string());
    // Headless, as the game runs in tests: no sound device.
    world.GetSubsystem<AudioSystem>().Init(AudioBackend::Silent);
}

// The second frame runs on the state the first one left behind, so trouble that only shows after
// one update is reached too.
void RunFrames(World& world) {
    for (int i = 0; i < 2; ++i) world.Frame(1.0f / 60);
}

Outcome Scene(const std::uint8_t* data, std::size_t size) {
    // Builds the scratch folder before the sink is installed, so nothing logged on the way can
    // pass for a problem with the input.
    Tmp();
    FirstProblem problems;
    // Declared after problems and therefore destroyed first, while the sink still points at a live
    // object.
    World world;
    Prepare(world);
    bool ok = world.LoadSceneFromText(Text(data, size), "scenes/Fuzzed.json");
    if (ok) RunFrames(world);
    return problems.Done(ok);
}

Outcome Template(const std::uint8_t* data, std::size_t size) {
    // LoadTemplate takes a name and not text, so the bytes have to be in the templates folder
    // under that name before the call.
    WriteFile(Tmp().root / "templates" / "Fuzzed.json", data, size);
    FirstProblem problems;
    World world;
    Prepare(world);
    std::string err;
    auto t = world.LoadTemplate("Fuzzed", err);
    if (!t) return problems.Done(false, err);
    // A template can parse and still fail to instantiate. That counts as not loaded, and the
    // message then has to come from the log, as there is no returned error to pass on.
    bool ok = world.Instantiate(*t) != nullptr;
    if (ok) RunFrames(world);
    return problems.Done(ok);
}

Outcome Project(const std::uint8_t* data, std::size_t size) {
    FirstProblem problems;
    ProjectSettings settings;
    std::string err;
    bool ok = settings.LoadText(Text(data, size), "project.json", err);
    return problems.Done(ok, err);
}

// Equality for the round-trip check, stricter than == for floats in one way and looser in another.
bool SameValue(const store::PrefValue& a, const store::PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (auto* fa = std::get_if<float>(&a)) {
        float fb = std::get<float>(b);
        // NaN never equals itself under ==, so any two NaNs are accepted as the same. Other floats
        // are compared by bits, which tells 0.0 from -0.0 although == calls them equal.
        return std::isnan(*fa) ? std::isnan(fb)
                               : std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(fb);
    }
    return a == b;
}

// Reads the same bytes twice: through PrefStore from disk, which gives the verdict, and through
// the codec in memory, which gives values to save and compare.
Outcome Settings(const std::uint8_t* data, std::size_t size) {
    fs::path dir = Tmp().root / "settings";
    std::error_code ec;
    fs::remove_all(dir, ec);  // damaged files are set aside next to the file
    fs::create_directories(dir);
    fs::path path = dir / kSettingsFileName;
    WriteFile(path, data, size);
    FirstProblem problems;
    PrefStore prefs;
    bool ok = prefs.Open(path.string());
    // Taken before the codec runs, so messages from the second reading cannot stand in for one the
    // store failed to give.
    Outcome o = problems.Done(ok);
    // What was read must be written back and read again unchanged.
    store::DecodeResult first = store::DecodeSettings(Text(data, size));
    if (first.ok) {
        store::DecodeResult again = store::DecodeSettings(store::EncodeSettings(first.values));
        // Equal sizes are established before the walk below, which tests only the end of the first
        // container; the second iterator relies on this to stay in bounds.
        bool same = again.ok && again.values.size() == first.values.size();
        for (auto a = first.values.begin(), b = again.values.begin(); same && a != first.values.end();
             ++a, ++b)
            same = a->first == b->first && SameValue(a->second, b->second);
        if (!same) o.broken = "the values read do not survive a save and a read";
        // Compared only when both readers accepted the bytes. If the round trip failed as well,
        // this text replaces the earlier one.
        if (ok && prefs.Count() != first.values.size()) o.broken = "the store and the codec disagree";
    }
    return o;
}

// Returns the first broken rule with the part's name, or an empty string when the mesh is
// consistent.
std::string CheckMesh(const ArtPart& part) {
    const ArtMesh& m = part.mesh;
    size_t n = m.vertexCount();
    // Comes first because the vertex loop below indexes channels and patterns with every v under
    // n.
    if (m.colors.size() != n || m.channels.size() != n || m.patterns.size() != n)
        return part.name + ": vertex arrays of different lengths";
    // Each list holds vertex indices in groups of three: 6 entries are two triangles, 7 are
    // refused. With 4 vertices the valid indices are 0 to 3.
    for (const auto* list : {&m.fill, &m.additive, &m.bloom}) {
        if (list->size() % 3 != 0) return part.name + ": a triangle list is not whole triangles";
        for (int i : *list)
            if (i < 0 || static_cast<size_t>(i) >= n) return part.name + ": a triangle index is out of range";
    }
    for (size_t v = 0; v < n; ++v) {
        // A vertex has no way to name "no channel", so a part with vertices needs at least one
        // channel. Patterns differ: kNoPattern is a legal value and is let through before the
        // range test.
        if (m.channels[v] >= part.channels.size())
            return part.name + ": a vertex names a missing channel";
        if (m.patterns[v] != kNoPattern && m.patterns[v] >= part.patterns.size())
            return part.name + ": a vertex names a missing pattern";
    }
    return {};
}

Outcome Art(const std::uint8_t* data, std::size_t size) {
    FirstProblem problems;
    auto art = VectorArt::Parse(Text(data, size), "art/Fuzzed.json", "Fuzzed");
    Outcome o = problems.Done(art != nullptr);
    if (art)
        for (const ArtPart& p : art->parts)
            if (o.broken.empty()) o.broken = CheckMesh(p);
    return o;
}

std::string CheckClip(const AudioClip& clip) {
    const auto& samples = clip.samples();
    // The finite test is needed beside the range test: NaN > 1 is false, so NaN would otherwise
    // pass. Exactly 1 and -1 are allowed.
    for (size_t i = 0; i < samples.size(); ++i)
        if (!std::isfinite(samples[i]) || std::fabs(samples[i]) > 1.0f)
            return "sample " + std::to_string(i) + " of " + std::to_string(samples.size()) + " is " +
                   std::to_string(samples[i]) + ", outside -1..1";
    return {};
}

// The loader is a template argument so that each instantiation is a plain function matching
// Entry::run, and the sound and music loaders share one body.
template <auto Load>
Outcome Sound(const std::uint8_t* data, std::size_t size) {
    fs::path path = Tmp().root / "Fuzzed.json";
    WriteFile(path, data, size);
    FirstProblem problems;
    auto clip = Load(path.string(), "Fuzzed");
    Outcome o = problems.Done(clip != nullptr);
    if (clip) o.broken = CheckClip(*clip);
    return o;
}

// Only the parser's verdict is reported; the clip itself gets no further check.
Outcome Clip(const std::uint8_t* data, std::size_t size) {
    FirstProblem problems;
    return problems.Done(ClipParser::FromText(Text(data, size), "anim/Fuzzed.json", "Fuzzed") != nullptr);
}

// Controllers name clips; ours resolve, as in the game, and others are absent.
ClipPtr OurClip(const std::string& name) {
    // Keeps null results too, so a name without a clip file is tried on disk only once, however
    // many runs mention it.
    static std::map<std::string, ClipPtr> cache;
    // The name comes from the input and becomes part of a path, so only letters, digits and
    // underscores pass. "../project" is refused for its dots and slash, without touching the disk
    // or the cache.
    if (name.empty() || name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") !=
                            std::string::npos)
        return nullptr;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string text, err;
    ClipPtr clip;
    if (ReadTextFile(std::string(VORLAN_ASSETS) + "/anim/" + name + ".json", text, err))
        clip = ClipParser::FromText(text, "anim/" + name + ".json", name);
    return cache[name] = clip;
}

// Clip names in the input are resolved through OurClip, so a controller can refer to real clips
// and to ones that do not exist.
Outcome Controller(const std::uint8_t* data, std::size_t size) {
    FirstProblem problems;
    auto c = ControllerParser::FromText(Text(data, size), "anim/controllers/Fuzzed.json", "Fuzzed", &OurClip);
    return problems.Done(c != nullptr);
}

// The game's own bindings, which a player's file is merged over.
const InputBindings& GameBindings() {
    static const InputBindings b = [] {
        InputBindings d;
        // With exceptions turned off, bad JSON comes back as a discarded value, which has to be
        // tested before the object is indexed.
        auto project = nlohmann::json::parse(ProjectText(), nullptr, false);
        if (project.is_discarded() || !d.Merge(project["input"], "project.json input")) std::abort();
        return d;
    }();
    return b;
}

// Takes enums as well as integers by casting to int. The upper bound is exclusive: a count of 3
// accepts 0, 1 and 2.
template <class T>
bool InRange(T v, int count) {
    return static_cast<int>(v) >= 0 && static_cast<int>(v) < count;
}

// Checks the merged result, so the limits cover the game's own bindings plus whatever the input
// added. Returns the first broken rule, or an empty string.
std::string CheckBindings(const InputBindings& b) {
    auto list = [](size_t n) { return n <= 16; };
    auto keys = [](const std::vector<Key>& ks) {
        return std::all_of(ks.begin(), ks.end(), [](Key k) { return k != Key::None && InRange(k, kKeyCount); });
    };
    auto pads = [](const std::vector<ControllerButton>& bs) {
        return std::all_of(bs.begin(), bs.end(), [](ControllerButton c) { return InRange(c, kControllerButtonCount); });
    };
    // Tested before the loops that compare each name with all earlier ones; 256 names cap that at
    // 32640 comparisons.
    if (b.axes.size() > 256 || b.buttons.size() > 256) return "more than 256 axes or buttons";
    for (size_t i = 0; i < b.axes.size(); ++i) {
        const AxisBinding& a = b.axes[i];
        std::string at = "axis \"" + a.name + "\": ";
        if (a.name.empty()) return "an axis without a name";
        // Looking only at earlier entries tests each pair once. NamesMatch decides what counts as
        // the same name, not plain string equality.
        for (size_t j = 0; j < i; ++j)
            if (NamesMatch(b.axes[j].name, a.name)) return at + "named twice";
        if (!list(a.positive.size()) || !list(a.negative.size()) || !list(a.controllerPositive.size()) ||
            !list(a.controllerNegative.size()))
            return at + "a list of more than 16";
        if (!keys(a.positive) || !keys(a.negative)) return at + "a key out of range";
        if (!pads(a.controllerPositive) || !pads(a.controllerNegative)) return at + "a controller button out of range";
        if (a.hasControllerAxis && !InRange(a.controllerAxis, kControllerAxisCount)) return at + "a stick out of range";
        // Written as "not inside the range" so that NaN fails: every comparison with NaN is false,
        // and a test for "below 0 or above the limit" would let it through.
        if (!(a.gravity >= 0 && a.gravity <= 1e6f) || !(a.sensitivity >= 0 && a.sensitivity <= 1e6f))
            return at + "gravity or sensitivity out of range";
        if (!(a.deadZone >= 0 && a.deadZone <= 0.99f)) return at + "dead zone out of range";
    }
    for (size_t i = 0; i < b.buttons.size(); ++i) {
        const ButtonBinding& bt = b.buttons[i];
        std::string at = "button \"" + bt.name + "\": ";
        if (bt.name.empty()) return "a button without a name";
        for (size_t j = 0; j < i; ++j)
            if (NamesMatch(b.buttons[j].name, bt.name)) return at + "named twice";
        if (!list(bt.keys.size()) || !list(bt.mouseButtons.size()) || !list(bt.controllerButtons.size()))
            return at + "a list of more than 16";
        if (!keys(bt.keys)) return at + "a key out of range";
        if (!pads(bt.controllerButtons)) return at + "a controller button out of range";
        for (int m : bt.mouseButtons)
            if (m < 0 || m > 2) return at + "a mouse button out of range";
    }
    return {};
}

// Every axis reads within -1..1 with everything pressed and the sticks pushed.
std::string CheckAxesPlay(const InputBindings& b) {
    // Expects bindings that already passed CheckBindings, since axes and buttons are read back by
    // name and names must be unique for that. Events go between BeginFrame and EndEvents, and
    // values are read after both.
    Input in;
    in.SetBindings(b);
    in.BeginFrame();
    for (int k = 1; k < kKeyCount; ++k) in.Apply(InputEvent::MakeKey(static_cast<Key>(k), true));
    // Controller 1 is announced before its sticks move, and the axis events use the same id.
    in.Apply(InputEvent::MakeController(1, true));
    // Even axes are pushed to 1 and odd ones to -1, so both directions are exercised in one frame.
    for (int a = 0; a < kControllerAxisCount; ++a)
        in.Apply(InputEvent::MakeControllerAxis(1, static_cast<ControllerAxis>(a), a % 2 ? -1.0f : 1.0f));
    in.EndEvents(1.0f / 60);
    for (const AxisBinding& a : b.axes) {
        float v = in.Axis(a.name), raw = in.AxisRaw(a.name);
        if (!(std::fabs(v) <= 1) || !(std::fabs(raw) <= 1)) return "axis \"" + a.name + "\" reads outside -1..1";
    }
    // Only keys were pressed above, so a button bound solely to the mouse or a controller is left
    // out.
    for (const ButtonBinding& bt : b.buttons)
        if (!bt.keys.empty() && !in.ButtonPressed(bt.name)) return "button \"" + bt.name + "\" is not pressed by its keys";
    return {};
}

Outcome Bindings(const std::uint8_t* data, std::size_t size) {
    // Works on a copy, so one input's changes cannot leak into the next run. Fetching it before
    // the sink exists keeps its own messages out of the result.
    InputBindings b = GameBindings();
    FirstProblem problems;
    bool ok = b.MergeText(Text(data, size), "bindings.json");
    Outcome o = problems.Done(ok);
    // Runs for a refused file too: whatever the merge leaves in b must still be a usable set of
    // bindings.
    o.broken = CheckBindings(b);
    if (o.broken.empty()) o.broken = CheckAxesPlay(b);
    return o;
}

std::string CheckEvent(const InputEvent& e) {
    using T = InputEventType;
    // Has to come first, because the switch below accepts in its default case any type it does not
    // list.
    if (!InRange(e.type, static_cast<int>(T::Count))) return "an event type out of range";
    bool positioned = e.type == T::MouseMove || e.type == T::TouchDown || e.type == T::TouchMove ||
                      e.type == T::TouchUp || e.type == T::TouchCancel;
    // The negated form also refuses NaN coordinates. Other event types are not held to this limit.
    if (positioned && !(std::fabs(e.position.x) <= 1e6f && std::fabs(e.position.y) <= 1e6f))
        return "a position beyond +-1000000";
    switch (e.type) {
        case T::KeyDown:
        case T::KeyUp:
            if (e.key == Key::None || !InRange(e.key, kKeyCount)) return "a key out of range";
            break;
        case T::MouseButtonDown:
        case T::MouseButtonUp:
            if (e.mouseButton < 0 || e.mouseButton > 2) return "a mouse button out of range";
            break;
        case T::ControllerButtonDown:
        case T::ControllerButtonUp:
            if (!InRange(e.controllerButton, kControllerButtonCount)) return "a controller button out of range";
            break;
        case T::ControllerAxisMove:
            if (!InRange(e.controllerAxis, kControllerAxisCount) || !(std::fabs(e.value) <= 1))
                return "a stick or its value out of range";
            break;
        case T::ScreenSize:
            if (e.width < 1 || e.width > 65536 || e.height < 1 || e.height > 65536) return "a screen size out of range";
            break;
        default: break;
    }
    return {};
}

std::string CheckTimeline(const InputTimeline& t) {
    // Starting from 0 makes a negative frame fail as out of order. Equal frames are fine: 0, 0, 5
    // passes and 5, 3 does not.
    int64_t last = 0;
    for (const TimedInputEvent& e : t.events()) {
        if (e.frame < last || e.frame > InputTimeline::kMaxFrame) return "frames out of order or range";
        last = e.frame;
        if (std::string bad = CheckEvent(e.event); !bad.empty()) return bad;
    }
    // What was read is written and read back the same, as --record then --replay does.
    InputTimeline again;
    // Applies to an empty timeline as well, which must also be written and loaded again without
    // error.
    if (!again.LoadText(t.ToText(), "saved.jsonl") || again.events() != t.events())
        return "the timeline does not survive a save and a load";
    // And it plays: one frame per distinct frame number, as a replay feeds them.
    Input in;
    in.SetBindings(GameBindings());
    size_t i = 0;
    // The inner loop consumes at least one event per pass, so this ends. Events at frames 0, 0 and
    // 5 play as two frames, with no empty frames for the gap.
    while (i < t.size()) {
        in.BeginFrame();
        int64_t frame = t.events()[i].frame;
        for (; i < t.size() && t.events()[i].frame == frame; ++i) in.Apply(t.events()[i].event);
        in.EndEvents(1.0f / 60);
        if (!(std::fabs(in.Axis("Horizontal")) <= 1) || in.touches().size() > 64)
            return "playing the timeline leaves the input out of range";
    }
    return {};
}

Outcome Timeline(const std::uint8_t* data, std::size_t size) {
    GameBindings();
    FirstProblem problems;
    InputTimeline t;
    bool ok = t.LoadText(Text(data, size), "run.jsonl");
    Outcome o = problems.Done(ok);
    // Loading is all or nothing: a refused file must not leave behind the events read before the
    // bad line.
    if (!ok && !t.empty()) o.broken = "a refused timeline kept events";
    if (o.broken.empty()) o.broken = CheckTimeline(t);
    return o;
}

// A player's controller mapping file read over the ones the game ships.
Outcome Mappings(const std::uint8_t* data, std::size_t size) {
    static const ControllerMappings shipped = [] {
        ControllerMappings m;
        if (!m.AddFile(std::string(VORLAN_ASSETS) + "/input/controllers.txt") || m.all().empty()) std::abort();
        return m;
    }();
    // A fresh copy per run, so the limit and duplicate checks below cover the shipped mappings
    // together with the new ones.
    ControllerMappings m = shipped;
    FirstProblem problems;
    bool ok = m.AddText(Text(data, size), "controllers.txt");
    Outcome o = problems.Done(ok);
    // Upper-case digits are refused, so the plain string comparison for duplicates cannot miss two
    // spellings of one GUID.
    auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
    if (m.all().size() > ControllerMappings::kMaxMappings) o.broken = "more mappings than the limit";
    for (size_t i = 0; i < m.all().size() && o.broken.empty(); ++i) {
        const ControllerMapping& c = m.all()[i];
        // The GUID is checked first because the expected start of the line is built from it. rfind
        // with position 0 matches only at the beginning, which makes it a prefix test.
        if (c.guid.size() != 32 || !std::all_of(c.guid.begin(), c.guid.end(), hex))
            o.broken = "a GUID that is not 32 lower-case hex digits";
        else if (c.name.empty() || c.line.rfind(c.guid + "," + c.name + ",", 0) != 0)
            o.broken = "a line that does not start with its GUID and name";
        else if (c.line.size() > ControllerMappings::kMaxLineBytes || c.line.find('\n') != std::string::npos)
            o.broken = "a line too long or split";
        for (size_t j = 0; j < i && o.broken.empty(); ++j)
            if (m.all()[j].guid == c.guid) o.broken = "a GUID mapped twice";
    }
    if (o.broken.empty()) {
        // What we hand to SDL reads back the same.
        ControllerMappings again;
        // Compares the written text and not the entries, so a change in order counts as a
        // difference too.
        if (!again.AddText(m.ToText(), "again.txt") || again.ToText() != m.ToText())
            o.broken = "the mappings do not survive being written and read again";
    }
    return o;
}

// The names are the keys FindEntry matches. FuzzMain.cpp aborts at start-up if its target name is
// not here, so a rename has to be made in both places.
constexpr Entry kEntries[] = {
    {"scene", &Scene},
    {"template", &Template},
    {"project", &Project},
    {"settings", &Settings},
    {"art", &Art},
    {"sound", &Sound<&ClipCache::LoadSound>},
    {"music", &Sound<&ClipCache::LoadMusic>},
    {"clip", &Clip},
    {"controller", &Controller},
    {"bindings", &Bindings},
    {"timeline", &Timeline},
    {"mappings", &Mappings},
};

}  // namespace

// The view stays valid for the whole run, since the table has static storage.
std::span<const Entry> Entries() { return kEntries; }

// The match is exact, including case. The pointer leads into the table, so the caller must not
// free it; an unknown name gives null.
const Entry* FindEntry(std::string_view name) {
    for (const Entry& e : kEntries)
        if (name == e.name) return &e;
    return nullptr;
}

}  // namespace vorlan::fuzz
