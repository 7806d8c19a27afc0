#include "flow/LevelStart.h"

#include <nlohmann/json.hpp>

#include "common/GVars.h"
#include "flow/StoredProgress.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"

namespace vorlan {

namespace {
// The op names are the same strings that Invoke is given below; rename one and its timed call must
// change with it.
const auto reg = engine::RegisterType<MainSetter>("MainSetter")
                     .Field("Behemoth", &MainSetter::Behemoth)
                     .Field("Fenrir", &MainSetter::Fenrir)
                     .Field("Phoenix", &MainSetter::Phoenix)
                     .Field("a", &MainSetter::a)
                     .Field("behemothMats", &MainSetter::behemothMats)
                     .Field("phoenixMats", &MainSetter::phoenixMats)
                     .Field("laser", &MainSetter::laser)
                     .Field("cameraObj", &MainSetter::cameraObj)
                     .Field("canvasObj", &MainSetter::canvasObj)
                     .Field("aS", &MainSetter::aS)
                     .Field("laserStart", &MainSetter::laserStart)
                     .Field("vorlanStart", &MainSetter::vorlanStart)
                     .Field("footstepType", &MainSetter::footstepType)
                     .Field("startPrefab", &MainSetter::startPrefab)
                     .Op("LaserStart", &MainSetter::LaserStart)
                     .Op("Kill", &MainSetter::Kill)
                     .Op("Starting", &MainSetter::Starting)
                     .Op("TurnOffLaser", &MainSetter::TurnOffLaser);

const auto regBurst =
    engine::RegisterType<LevelStartBurst>("LevelStartBurst").Field("count", &LevelStartBurst::count);

// The mech's controller lives in a library above this one; its registered
// field takes the level's footstep kind, as data would set it.
struct NoRefs : engine::FieldContext {
    // The one field set through this context is a plain number, so references are dropped and no
    // template is ever found.
    void DeferRef(std::string, std::function<void(engine::Object*)>) override {}
    std::shared_ptr<const engine::ObjectTemplate> FindTemplate(std::string_view, std::string&) override {
        return nullptr;
    }
};
void SetMechField(engine::Object& mech, const char* name, const nlohmann::json& value) {
    engine::Component* control = mech.GetComponent("VorlanControl");
    if (!control) return;
    const engine::FieldInfo* field = control->type().FindField(name);
    if (!field) return;
    NoRefs ctx;
    std::string err;
    if (!field->set(*control, value, ctx, err)) engine::log::Warn("level start: ", name, " not handed to the mech: ", err);
}
void HandFootstepType(engine::Object& mech, FootstepType type) {
    SetMechField(mech, "footstepType", nlohmann::json(static_cast<int>(type)));
}

// The first object below `root` (not root itself) carrying a component named `type`.
engine::Object* ChildWith(engine::Object& root, std::string_view type) {
    // Depth first: an object is tested before its own children, and a whole branch before the next
    // sibling. The parts of the mech are thus found however deep they sit.
    for (engine::Transform* ch : root.transform().children()) {
        engine::Object& o = ch->gameObject();
        if (o.GetComponent(type)) return &o;
        if (engine::Object* deeper = ChildWith(o, type)) return deeper;
    }
    return nullptr;
}
}  // namespace

void MainSetter::Awake() {
    aS = GetComponent<engine::AudioSource>();
    GVars::paused = false;
    // Timed calls run on game time, so a scale left at 0 by a pause would keep the mech from ever
    // landing.
    world().time().timeScale = 1;
    // The first child wins over a beam set by data; with no children the data's beam stays.
    if (transform().childCount() > 0) laser = &transform().GetChild(0)->gameObject();

    // Place gives the mech this name, so a level that already has one gets no second mech and no
    // timed calls from here.
    if (world().Find("MAIN")) return;
    // The mech reads its upgrade levels and credits when it is made.
    RepairUpgradeLevels();
    RepairCredits();
    Place();
    engine::Object* mech = a.get();
    if (!mech) return;

    // The rig and the HUD stay where they are while the mech is away.
    if (engine::Object* rig = ChildWith(*mech, "CameraControl")) {
        rig->transform().SetParent(nullptr, true);
        cameraObj = rig;
    }
    if (engine::Object* hud = ChildWith(*mech, "Canvas")) {
        hud->transform().SetParent(nullptr, true);
        canvasObj = hud;
    }
    // Kill has to run before Starting: at 0.001 s it hides the mech and at 2 s Starting shows it
    // again. A hide delay longer than the landing delay would leave the landed mech hidden.
    Invoke("Kill", kHideDelay);
    Invoke("Starting", kLandDelay);
}

void MainSetter::Place() {
    // Writes "Behemoth" back for a value none of the three names match.
    const std::string type = ValidateVorlanType(kLevelStartMechs);
    const bool phoenix = type == mechs::Phoenix;
    const engine::TemplateRef& tmpl = phoenix ? Phoenix : Behemoth;
    // Created where it will land, so a scene without a controller still has
    // the mech at the start point; the controller puts it there anyway.
    engine::Object* spawn = world().Find("Spawn");
    engine::Vec3 at = spawn ? spawn->transform().position() : engine::Vec3{};
    engine::Object* mech = world().Instantiate(tmpl, at, engine::Quat::Identity());
    if (!mech) {
        engine::log::Error("level start: no \"", tmpl.name, "\" template to place");
        return;
    }
    mech->SetName("MAIN");
    a = mech;
    if (phoenix) Dress(*mech, false, true);
    else Dress(*mech, true, type == mechs::Behemoth && keys::BehemothColor.Present());
    HandFootstepType(*mech, footstepType);
    // Until it lands the mech can neither move nor be hurt or aimed at.
    SetMechField(*mech, "beamingIn", true);
    Invoke("LaserStart", kLaserDelay);
}

void MainSetter::Dress(engine::Object& mech, bool isBehemoth, bool skinned) {
    const std::vector<std::string>& mats = isBehemoth ? behemothMats : phoenixMats;
    if (!skinned || mats.empty()) return;
    // The result indexes mats with no further check, so it must lie between 0 and size - 1; the
    // empty list has already returned above. With four materials the valid results are 0 to 3.
    const int index = StoredSkinIndex(isBehemoth ? keys::BehemothColor : keys::PhoenixColor,
                                      static_cast<int>(mats.size()));
    auto skin = engine::Material::FindShared(mats[static_cast<size_t>(index)]);
    if (!skin) return;
    const std::string body = isBehemoth ? "Behemoth" : "Phoenix";
    std::vector<engine::Renderer*> renderers;
    mech.GetComponentsInChildren(renderers, true);
    // Only renderers drawn with the body material of that exact name change; other parts keep
    // theirs.
    for (engine::Renderer* r : renderers)
        if (r->materialName == body) r->SetSharedMaterial(skin);
}

void MainSetter::Kill() {
    if (engine::Object* mech = a.get()) mech->SetActive(false);
}

void MainSetter::LaserStart() {
    engine::Object* beam = laser.get();
    if (!beam) return;
    beam->SetActive(true);
    ShowBeamShapes(*beam, true);
    if (auto* s = aS.get()) s->PlayOneShot(laserStart);
    if (engine::Object* spawn = world().Find("Spawn")) beam->transform().SetPosition(spawn->transform().position());
}

void MainSetter::Starting() {
    Invoke("TurnOffLaser", kLaserOffDelay);
    engine::Object* beam = laser.get();
    engine::Vec3 at = beam ? beam->transform().position() : transform().position();
    // The burst is spent by the time the start object goes; it goes with it.
    if (startPrefab)
        if (engine::Object* burst = world().Instantiate(startPrefab, at, engine::Quat::Euler(0, 0, 90)))
            world().Destroy(burst, kRemoveDelay);
    if (engine::Object* mech = a.get()) {
        mech->SetActive(true);
        SetMechField(*mech, "beamingIn", false);
        if (engine::Object* rig = cameraObj.get()) rig->transform().SetParent(&mech->transform(), true);
        if (engine::Object* hud = canvasObj.get()) hud->transform().SetParent(&mech->transform(), true);
    }
    if (auto* s = aS.get()) s->PlayOneShot(vorlanStart, kLandingVolume);
    GVars::trauma = kLandingTrauma;
    world().Destroy(&gameObject(), kRemoveDelay);
}

void MainSetter::TurnOffLaser() {
    engine::Object* beam = laser.get();
    if (!beam) return;
    std::vector<engine::ParticleSystem*> systems;
    beam->GetComponentsInChildren(systems, true);
    for (engine::ParticleSystem* ps : systems) ps->Stop();
    // The beam's column and glow go with it; the motes already out finish their lives.
    ShowBeamShapes(*beam, false);
}

void MainSetter::ShowBeamShapes(engine::Object& beam, bool on) {
    std::vector<engine::Renderer*> looks;
    beam.GetComponentsInChildren(looks, true);
    for (engine::Renderer* r : looks)
        if (!dynamic_cast<engine::ParticleSystem*>(r)) r->SetEnabled(on);
}

// Looks at this object only, not its children. Each system emits the full count, so two systems at
// the default 100 give 200 particles.
void LevelStartBurst::Start() {
    std::vector<engine::ParticleSystem*> systems;
    gameObject().GetComponents(systems);
    for (engine::ParticleSystem* ps : systems) ps->Emit(count);
}

}  // namespace vorlan
