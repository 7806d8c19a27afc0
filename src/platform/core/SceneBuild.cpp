// Building objects from scene and template descriptions, and scene switching.
#include <chrono>
#include <span>
#include <unordered_map>

#include "Log.h"
#include "Preload.h"
#include "Registry.h"
#include "Scene.h"
#include "World.h"

namespace engine {

namespace {
// Scene and template names become file names: keep them to plain characters.
bool SafeAssetName(std::string_view n) {
    // The allowed set has no slash, so a name cannot reach another directory. "Level 1.b" passes,
    // while ".hidden" and "a..b" fail the dot tests at the end.
    if (n.empty() || n.size() > 128) return false;
    for (char c : n)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '_' || c == '-' || c == '.'))
            return false;
    return n.find("..") == std::string_view::npos && n.front() != '.';
}
}  // namespace

// Turns descriptions into objects in two stages. Objects are created and filled while staged,
// owned by the world but not yet marked as in it; then the caller ends with Commit, or with
// Discard if anything failed. References are noted during the build and set once their file's
// objects exist.
struct SceneBuild : FieldContext {
    // A reference read before its target may exist, since the target can come later in the same
    // file.
    struct Deferred {
        std::string id;
        std::function<void(Object*)> assign;
        std::string where;
    };
    // Ids belong to one file. Two instances of a template can both contain the id "gun", because
    // each instance is built in a scope of its own.
    struct Scope {
        std::string file;
        std::unordered_map<std::string, Object*> ids;
        std::vector<Object*> roots;
        std::vector<Deferred> deferred;
    };

    World& w;
    // In creation order, so a parent comes before its children; Discard relies on this when it
    // walks backwards.
    std::vector<Object*> staged;
    // Points at Scope locals in the running Build and BuildFile calls, innermost last. Whoever
    // pushes one must pop it before returning, on failure too.
    std::vector<Scope*> scopes;
    std::string error;
    std::string where;  // of the component whose fields are being read

    explicit SceneBuild(World& world) : w(world) {}

    // Keeps the first message, which is nearest the cause, and returns false so that callers can
    // fail in one statement.
    bool Fail(const std::string& msg) {
        if (error.empty()) error = msg;
        return false;
    }
    void DeferRef(std::string id, std::function<void(Object*)> assign) override {
        // Copies the current component's place now, because by the time Resolve reports a bad id
        // the field has moved on to other components.
        scopes.back()->deferred.push_back({std::move(id), std::move(assign), where});
    }
    std::shared_ptr<const ObjectTemplate> FindTemplate(std::string_view name, std::string& err) override {
        return w.LoadTemplate(std::string(name), err);
    }

    Object* NewStaged(const std::string& name, Transform* parent) {
        auto owned = w.NewObject(name);
        Object* o = owned.get();
        // The world owns the object from here on, so the raw pointers in staged and in the scopes
        // stay good until it is freed.
        w.owned_[o->id_.index] = std::move(owned);
        staged.push_back(o);
        if (parent) {
            o->transform_.parent_ = parent;
            parent->children_.push_back(&o->transform_);
        }
        return o;
    }

    bool ApplyFields(Component& c, const ComponentDesc& cd) {
        where = cd.where;
        // Stops at the first bad field and leaves earlier ones set; callers then give up the whole
        // build, so a half-filled component is not kept.
        for (auto& [key, val] : cd.fields.items()) {
            const FieldInfo* f = cd.type->FindField(key);
            std::string err;
            if (!f || !f->set(c, val, *this, err))
                return Fail(cd.where + ": field \"" + key + "\": " + (f ? err : "unknown field"));
        }
        return true;
    }

    bool ApplyRefFields(Component& c, const ComponentDesc& cd) {
        where = cd.where;
        // The field pointers need no null check: PrepareComponents stores a pair only after
        // FindField has found the field.
        for (const auto& [f, val] : cd.refFields) {
            std::string err;
            if (!f->set(c, val, *this, err))
                return Fail(cd.where + ": field \"" + f->name + "\": " + err);
        }
        return true;
    }

    bool AddComponents(Object& o, const std::vector<ComponentDesc>& list) {
        for (const ComponentDesc& cd : list) {
            // A clone of the prototype already holds the plain values and lacks just its
            // references; a fresh component needs each field read from JSON.
            std::unique_ptr<Component> c = cd.prototype ? cd.type->clone(*cd.prototype) : cd.type->create();
            c->enabled_ = cd.enabled;
            // Taken before the move, as the fields are set after the object has the component. If
            // one fails, the component goes with its object in Discard.
            Component* raw = c.get();
            w.AttachComponent(o, std::move(c), *cd.type);
            if (!(cd.prototype ? ApplyRefFields(*raw, cd) : ApplyFields(*raw, cd))) return false;
        }
        return true;
    }

    // Values missing from the description leave the object as it is, which lets an instance
    // override just the position and keep its template's scale. "keep" can be turned on here but
    // not off. The transform is written directly, so the code that places the finished root marks
    // it dirty.
    static void ApplyPose(Object& o, const ObjectDesc& d) {
        if (d.tag) o.tag_ = *d.tag;
        if (d.layer) o.layer_ = *d.layer;
        if (d.active) o.activeSelf_ = *d.active;
        if (d.keep) o.keepOnLoad_ = true;
        if (d.position) o.transform_.localPos_ = *d.position;
        if (d.euler) o.transform_.localRot_ = Quat::Euler(*d.euler);
        if (d.scale) o.transform_.localScale_ = *d.scale;
    }

    Object* Build(const ObjectDesc& d, Transform* parent, const std::string& file) {
        Object* o = nullptr;
        if (d.templ) {
            // The template's content is built and resolved in its own scope before the instance
            // changes anything. Its root still has the template's own name then, so paths written
            // in the template file match even if the instance is renamed.
            Scope inner{d.templ->file, {}, {}, {}};
            scopes.push_back(&inner);
            o = Build(d.templ->root, parent, d.templ->file);
            if (o) inner.roots.push_back(o);  // its references may start at its root's name
            bool ok = o && Resolve(inner);
            // From here the enclosing scope is the current one again, so references in overrides
            // and added components look up ids of the file that holds the instance.
            scopes.pop_back();
            if (!ok) return nullptr;
            o->name_ = d.name;
            o->templateName_ = d.templ->name;
            ApplyPose(*o, d);
            for (const ComponentDesc& cd : d.components) {
                Component* target = nullptr;
                // Walks from each component's type up through its bases and takes the first match,
                // so an override written for a base type also reaches a component of a derived
                // type.
                for (auto& c : o->components_)
                    for (const TypeInfo* t = c->type_; t && !target; t = t->base)
                        if (t == cd.type) target = c.get();
                if (!target) {
                    Fail(cd.where + ": the template has no \"" + cd.type->name + "\" to override");
                    return nullptr;
                }
                target->enabled_ = cd.enabled;
                if (!ApplyFields(*target, cd)) return nullptr;
            }
            if (!AddComponents(*o, d.added)) return nullptr;
        } else {
            o = NewStaged(d.name, parent);
            ApplyPose(*o, d);
            if (!AddComponents(*o, d.components)) return nullptr;
        }
        // The id is entered in the scope of the file that wrote it. For an instance the inner
        // scope is already gone, so d.id names the instance's root in the outer file.
        Scope& s = *scopes.back();
        if (!d.id.empty()) {
            if (s.ids.count(d.id)) {
                Fail(file + ": " + d.where + ": the id \"" + d.id + "\" is used twice");
                return nullptr;
            }
            s.ids[d.id] = o;
        }
        // For an instance these come after the children its template made, under the same root.
        for (const ObjectDesc& ch : d.children)
            if (!Build(ch, &o->transform_, file)) return nullptr;
        return o;
    }

    // Resolves a path such as "Base/Door/Lock": the root named "Base" is asked for "Door/Lock". If
    // it has no such child, the next root of the same name is tried.
    Object* FindPath(Scope& s, const std::string& path) {
        size_t slash = path.find('/');
        std::string first = path.substr(0, slash);
        for (Object* r : s.roots)
            if (r->name_ == first) {
                if (slash == std::string::npos) return r;
                if (Transform* t = r->transform_.Find(path.substr(slash + 1))) return &t->gameObject();
            }
        return nullptr;
    }

    // An id wins over a path when both would match. The scope's roots must be filled in before
    // this runs, or paths find nothing.
    bool Resolve(Scope& s) {
        for (auto& d : s.deferred) {
            Object* target = nullptr;
            auto it = s.ids.find(d.id);
            if (it != s.ids.end()) target = it->second;
            else target = FindPath(s, d.id);
            if (!target) return Fail(d.where + ": the reference \"" + d.id + "\" names no object in " + s.file);
            d.assign(target);
        }
        s.deferred.clear();
        return true;
    }

    // Builds the roots of one file in a fresh scope.
    // A span: a template's one root is built where it lies, not copied first.
    bool BuildFile(std::span<const ObjectDesc> roots, const std::string& file, Transform* parent,
                   std::vector<Object*>& outRoots) {
        Scope s{file, {}, {}, {}};
        scopes.push_back(&s);
        for (const ObjectDesc& d : roots) {
            Object* o = Build(d, parent, file);
            if (!o) {
                // Scopes opened deeper down were popped by the Build call that pushed them, so
                // just this one is left to remove.
                scopes.pop_back();
                return false;
            }
            s.roots.push_back(o);
            outRoots.push_back(o);
        }
        // Waits until the last root is built, so an object may refer to one that stands later in
        // the file.
        bool ok = Resolve(s);
        scopes.pop_back();
        return ok;
    }

    void Discard() {
        // Never awoken: free without calls, children before parents.
        for (auto it = staged.rbegin(); it != staged.rend(); ++it) w.FreeObject(*it);
        staged.clear();
    }
    // Clearing the list ends the staged state: a Discard after this would free nothing.
    void Commit() {
        for (Object* o : staged) o->inWorld_ = true;
        staged.clear();
    }
};

void World::SetAssetRoot(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    // Trailing slashes are gone by now, since AssetPath adds its own: "data//" becomes "data". A
    // lone "/" is kept.
    assetRoot_ = std::move(dir);
}

std::string World::AssetPath(std::string_view relative) const {
    // With no root set, the path stays relative to the working directory of the process.
    return assetRoot_.empty() ? std::string(relative) : assetRoot_ + "/" + std::string(relative);
}

namespace {
// A function-local static is created on first use, so RegisterPreload works even when called while
// other globals are still being initialized.
std::unordered_map<const TypeInfo*, void (*)(World&, const Component&)>& Preloads() {
    static std::unordered_map<const TypeInfo*, void (*)(World&, const Component&)> table;
    return table;
}

// Runs the function registered for the component's own type first, then those of its bases, so one
// registered for a base type covers its derived types.
void Preload(World& w, const Component& c, const TypeInfo* type) {
    auto& table = Preloads();
    if (table.empty()) return;
    for (const TypeInfo* t = type; t; t = t->base)
        if (auto it = table.find(t); it != table.end()) it->second(w, c);
}

// Pool items are made from templates many at a time: read each component's
// plain field values once, so an instance is a copy plus its references.
// A type that cannot be copied, or a field that fails, keeps the field-by-field build.
void PrepareComponents(World& w, std::vector<ComponentDesc>& list, FieldContext& ctx) {
    for (ComponentDesc& cd : list) {
        if (!cd.type->create || !cd.type->clone) continue;
        std::unique_ptr<Component> proto = cd.type->create();
        // A trial copy: clone can exist and still return null, and such a type must not get a
        // prototype.
        std::unique_ptr<Component> probe = cd.type->clone(*proto);
        if (!probe) continue;
        std::vector<std::pair<const FieldInfo*, nlohmann::json>> refs;
        bool ok = true;
        for (auto& [key, val] : cd.fields.items()) {
            const FieldInfo* f = cd.type->FindField(key);
            if (!f) {
                ok = false;
                break;
            }
            std::string err;
            // Reference fields are set aside unread. Setting one could call DeferRef, which needs
            // an open scope, and LoadTemplate passes a context whose scopes are already closed.
            if (f->remap) refs.emplace_back(f, val);
            else if (!f->set(*proto, val, ctx, err)) ok = false;
            if (!ok) break;
        }
        // Nothing has been stored in the description yet, so skipping leaves it fully usable by
        // the slower path.
        if (!ok) continue;
        // Done once per template with the plain values in place, so Instantiate does not have to
        // repeat it for each copy.
        Preload(w, *proto, cd.type);
        cd.prototype = std::move(proto);
        cd.refFields = std::move(refs);
    }
}

void PrepareObject(World& w, ObjectDesc& d, FieldContext& ctx) {
    // A nested template's own components were prepared when it loaded; its
    // overrides are set on them field by field.
    PrepareComponents(w, d.templ ? d.added : d.components, ctx);
    for (ObjectDesc& ch : d.children) PrepareObject(w, ch, ctx);
}
}  // namespace

// Registering a type again replaces its function. The table keeps the address of the type, which
// must therefore stay alive.
void RegisterPreload(const TypeInfo& type, void (*load)(World&, const Component&)) { Preloads()[&type] = load; }

std::shared_ptr<const ObjectTemplate> World::LoadTemplate(const std::string& name, std::string& error) {
    if (!SafeAssetName(name)) {
        error = "the template name \"" + name + "\" is not a plain name";
        return nullptr;
    }
    // A null entry means the load is still running or has failed. If template A contains B and B
    // contains A, the inner request for A finds null and ends the recursion. A failed name keeps
    // its null entry, so asking again reports an error without reading the file.
    auto it = templates_.find(name);
    if (it != templates_.end()) {
        if (!it->second) error = "the template \"" + name + "\" failed to load earlier, or includes itself";
        return it->second;
    }
    templates_[name] = nullptr;  // marks "loading": an instance of itself fails
    std::string path = AssetPath("templates/" + name + ".json");
    std::string text;
    auto t = std::make_shared<ObjectTemplate>();
    t->name = name;
    // Parsing gets this world as its template source, so templates nested in this one can be
    // loaded on the way.
    if (!ReadTextFile(path, text, error) || !ParseTemplateText(text, path, *this, settings_, *t, error))
        return nullptr;
    // Build once, unseen, so bad field values are found now rather than in play.
    SceneBuild b(*this);
    std::vector<Object*> made;
    bool ok = b.BuildFile(std::span(&t->root, 1), path, nullptr, made);
    // The trial objects go whether or not the build worked; what is kept is the description.
    b.Discard();
    if (!ok) {
        error = b.error;
        return nullptr;
    }
    // Prepares after the trial build, because PrepareComponents drops error messages and relies on
    // that build to report them. The cache entry is filled last, when the template is complete.
    PrepareObject(*this, t->root, b);
    templates_[name] = t;
    return t;
}

std::shared_ptr<const ObjectTemplate> World::FindTemplate(std::string_view name) {
    std::string err;
    auto t = LoadTemplate(std::string(name), err);
    if (!t) log::Error(err);
    return t;
}

Object* World::Instantiate(const ObjectTemplate& tmpl, Transform* parent) {
    Vec3 p = tmpl.root.position.value_or(Vec3{});
    Quat r = tmpl.root.euler ? Quat::Euler(*tmpl.root.euler) : Quat{};
    return Instantiate(tmpl, p, r, parent);
}

// Position and rotation are relative to the parent, if there is one, and replace those of the
// template. Returns null on failure, after logging the reason.
Object* World::Instantiate(const ObjectTemplate& tmpl, Vec3 position, Quat rotation, Transform* parent) {
    SceneBuild b(*this);
    std::vector<Object*> made;
    if (!b.BuildFile(std::span(&tmpl.root, 1), tmpl.file, parent, made)) {
        log::Error(b.error);
        b.Discard();
        return nullptr;
    }
    b.Commit();
    // The span held one root, so a successful build leaves exactly one object here.
    Object* o = made.front();
    o->name_ += "(Clone)";
    o->templateName_ = tmpl.name;
    o->transform_.localPos_ = position;
    o->transform_.localRot_ = rotation.Normalized();
    if (!parent) AddRoot(*o);
    o->transform_.MarkDirty();
    bool parentActive = !parent || parent->gameObject().activeInHierarchy();
    // Activation is last, so whatever it sets off sees the final name, pose and parent. Under an
    // inactive parent the object stays inactive, though its own flag is kept.
    o->SetActiveInHierarchy(parentActive && o->activeSelf_);
    return o;
}

Object* World::Instantiate(const TemplateRef& tmpl, Vec3 position, Quat rotation, Transform* parent) {
    if (!tmpl.tmpl) {
        log::Warn("no template to create (\"", tmpl.name, "\")");
        return nullptr;
    }
    return Instantiate(*tmpl.tmpl, position, rotation, parent);
}

namespace {
// Shared by all worlds and kept until the program ends; the hooks run in the order they were
// added.
std::vector<std::function<void(World&)>>& SceneStartHooks() {
    static std::vector<std::function<void(World&)>> hooks;
    return hooks;
}
}  // namespace

void World::AddSceneStartHook(std::function<void(World&)> hook) { SceneStartHooks().push_back(std::move(hook)); }

// Builds the new scene completely before touching the old one, so a bad file leaves the current
// scene running. The price is that both sets of objects exist for a moment.
bool World::BuildScene(const SceneDesc& desc) {
    SceneBuild b(*this);
    std::vector<Object*> made;
    if (!b.BuildFile(desc.roots, desc.file, nullptr, made)) {
        log::Error(b.error, " (the scene \"", desc.name, "\" was not loaded)");
        b.Discard();
        return false;
    }
    UnloadSceneObjects();
    for (auto& hook : SceneStartHooks()) hook(*this);
    // Must come before Commit, which empties the staged list. References are already resolved at
    // this point.
    for (Object* o : b.staged)
        for (auto& c : o->components_) Preload(*this, *c, c->type_);
    b.Commit();
    sceneName_ = desc.name;
    // Puts the roots in the world before activating the first, so code that runs on activation can
    // find the others.
    for (Object* o : made) {
        AddRoot(*o);
        o->transform_.MarkDirty();
    }
    // Activating one root may destroy another, so they are held as references that read as null
    // once their object is gone.
    std::vector<ObjectRef> refs(made.begin(), made.end());
    for (auto& r : refs)
        if (Object* o = r.get()) o->SetActiveInHierarchy(o->activeSelf_);
    ForEachObject([&](Object& o) {
        if (!o.activeInHierarchy_) return;
        // Goes by index and reads the size each time, because OnSceneLoaded may add components and
        // move the array.
        for (size_t i = 0; i < o.components_.size(); ++i)
            if (o.components_[i]->isActiveAndEnabled()) o.components_[i]->OnSceneLoaded(sceneName_);
    });
    return true;
}

// Subsystems hear of the unload while the objects still exist. The keep flag is read on roots
// alone.
void World::UnloadSceneObjects() {
    for (auto& s : subsystems_) s->SceneUnloading(*this);
    // Collected first, since destroying objects changes the root list and may take other collected
    // ones along.
    std::vector<ObjectRef> doomed;
    for (Object* r : roots_)
        if (!r->keepOnLoad_) doomed.emplace_back(r);
    for (auto& r : doomed)
        if (Object* o = r.get()) DestroyNow(*o);
    // Queued destructions of what just went read as none and drop out at the end of frame.
}

// Records a request and loads nothing yet; a later call replaces the name. True means that the
// file could be opened, not that its content is valid.
bool World::LoadScene(std::string_view name) {
    if (!SafeAssetName(name)) {
        log::Error("the scene name \"", name, "\" is not a plain name");
        return false;
    }
    std::string path = AssetPath("scenes/" + std::string(name) + ".json");
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
    } else {
        log::Error("no scene \"", name, "\" (", path, ")");
        return false;
    }
    pendingScene_ = std::string(name);
    return true;
}

bool World::LoadScene(int buildIndex) {
    // With three scenes listed, 0 to 2 are valid.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(settings_.buildList.size())) {
        log::Error("no scene at build position ", buildIndex);
        return false;
    }
    return LoadScene(settings_.buildList[static_cast<size_t>(buildIndex)]);
}

// Always returns an operation, so callers can poll it without a null check. A bad name gives one
// that is already done and failed, and leaves an earlier pending load alone.
std::shared_ptr<SceneLoad> World::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<SceneLoad>();
    op->scene = std::string(name);
    if (!SafeAssetName(name)) {
        log::Error("the scene name \"", name, "\" is not a plain name");
        op->failed = op->isDone = true;
        return op;
    }
    if (pendingAsync_) {
        // Marked done as well as failed, so code waiting on the old operation does not wait
        // forever.
        pendingAsync_->failed = pendingAsync_->isDone = true;  // superseded
        asyncDesc_.reset();
    }
    pendingAsync_ = op;
    return op;
}

void World::NoteLoad(std::string scene, double ms) {
    // Keeps the latest 64 entries: the 65th load pushes out the oldest.
    if (loadTimes_.size() >= 64) loadTimes_.erase(loadTimes_.begin());
    loadTimes_.push_back({std::move(scene), ms});
}

bool World::LoadSceneNow(std::string_view name) {
    if (!SafeAssetName(name)) {
        log::Error("the scene name \"", name, "\" is not a plain name");
        return false;
    }
    // Started before the file is read, so the noted time covers reading, parsing and building.
    const auto start = std::chrono::steady_clock::now();
    std::string path = AssetPath("scenes/" + std::string(name) + ".json");
    std::string text, err;
    if (!ReadTextFile(path, text, err)) {
        log::Error(err);
        return false;
    }
    return LoadSceneFromText(text, path, start);
}

bool World::LoadSceneFromText(const std::string& text, const std::string& file) {
    return LoadSceneFromText(text, file, std::chrono::steady_clock::now());
}

bool World::LoadSceneFromText(const std::string& text, const std::string& file,
                              std::chrono::steady_clock::time_point start) {
    // The optional check sees the raw text, even when parsing it fails afterwards.
    if (sceneCheck_) sceneCheck_(text, file);
    SceneDesc desc;
    std::string err;
    if (!ParseSceneText(text, file, *this, settings_, desc, err)) {
        log::Error(err);
        return false;
    }
    if (!BuildScene(desc)) return false;
    // Reached on success alone, so failed loads leave no entry.
    NoteLoad(desc.name, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    return true;
}

}  // namespace engine
