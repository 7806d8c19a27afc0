/*
 * Keeps a tree of poses in which local values are the truth and world values are a cache. Setters
 * write local values and mark the subtree dirty; getters call UpdateWorld, which recomputes from
 * the parent downwards when needed. World setters convert into the parent's space first. Changing
 * the parent also keeps the world's root list and the object's activity in step.
 */
#include "Transform.h"

#include "Object.h"
#include "World.h"

namespace engine {

// There is no early exit for a transform that is already dirty, since changeCount_ must still move
// for those watching it.
void Transform::MarkDirty() {
    // Walk the subtree; every world pose below may have changed.
    dirty_ = true;
    ++changeCount_;
    for (Transform* c : children_) c->MarkDirty();
}

// Refreshes the ancestors first, then combines. With an unrotated parent at x = 10 and scale 2, a
// local x of 1 lands at 10 + 2 * 1 = 12. Scales multiply per axis, so skew from a rotated child
// under uneven scale is not represented.
void Transform::UpdateWorld() const {
    if (!dirty_) return;
    if (parent_) {
        parent_->UpdateWorld();
        worldRot_ = (parent_->worldRot_ * localRot_).Normalized();
        worldScale_ = Vec3::Scale(parent_->worldScale_, localScale_);
        worldPos_ = parent_->worldPos_ + parent_->worldRot_ * Vec3::Scale(parent_->worldScale_, localPos_);
    } else {
        worldRot_ = localRot_;
        worldScale_ = localScale_;
        worldPos_ = localPos_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(Vec3 p) {
    localPos_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(Quat q) {
    localRot_ = q.Normalized();
    MarkDirty();
}
void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkDirty();
}

Vec3 Transform::position() const {
    UpdateWorld();
    return worldPos_;
}
Quat Transform::rotation() const {
    UpdateWorld();
    return worldRot_;
}
Vec3 Transform::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}

// An axis with zero scale has no inverse, so it gives 0 instead of infinity or NaN.
static Vec3 SafeDiv(Vec3 a, Vec3 s) {
    auto d = [](float v, float k) { return k == 0 ? 0.0f : v / k; };
    return {d(a.x, s.x), d(a.y, s.y), d(a.z, s.z)};
}

void Transform::SetPosition(Vec3 p) {
    if (parent_) {
        parent_->UpdateWorld();
        // The reverse of UpdateWorld: for the parent at 10 with scale 2, world 12 becomes (12 -
        // 10) / 2 = 1.
        localPos_ = SafeDiv(parent_->worldRot_.Inverse() * (p - parent_->worldPos_), parent_->worldScale_);
    } else {
        localPos_ = p;
    }
    MarkDirty();
}
void Transform::SetRotation(Quat q) {
    localRot_ = parent_ ? (parent_->rotation().Inverse() * q).Normalized() : q.Normalized();
    MarkDirty();
}
void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    UpdateWorld();
    return worldPos_ + worldRot_ * Vec3::Scale(worldScale_, local);
}
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    UpdateWorld();
    return SafeDiv(worldRot_.Inverse() * (world - worldPos_), worldScale_);
}
Vec3 Transform::TransformVector(Vec3 local) const {
    UpdateWorld();
    return worldRot_ * Vec3::Scale(worldScale_, local);
}

// A local delta is turned by the rotation but not scaled, so moving by 1 covers one world unit.
void Transform::Translate(Vec3 delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}
void Transform::Rotate(Vec3 eulerDeg, bool worldSpace) {
    Quat q = Quat::Euler(eulerDeg);
    // Multiplying on the left turns about world axes, on the right about the transform's own axes.
    if (worldSpace) SetRotation(q * rotation());
    else SetLocalRotation(localRot_ * q);
}
void Transform::LookAt(Vec3 target, Vec3 up) {
    SetRotation(Quat::LookRotation(target - position(), up));
}

// Removes the link on both sides and nothing more. Root list, dirty flag and activity are left to
// the caller.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Refuse cycles: a transform cannot go under its own descendant.
    for (Transform* t = newParent; t; t = t->parent_)
        if (t == this) return;
    // The world pose has to be read before the link changes, because afterwards it would be
    // computed from the new parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    bool wasRoot = parent_ == nullptr;
    DetachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    World& w = owner_->world();
    if (wasRoot && newParent) w.RemoveRoot(*owner_);
    if (!wasRoot && !newParent) w.AddRoot(*owner_);
    if (worldPositionStays) {
        if (newParent) {
            newParent->UpdateWorld();
            localRot_ = (newParent->worldRot_.Inverse() * wr).Normalized();
            localScale_ = SafeDiv(ws, newParent->worldScale_);
            localPos_ = SafeDiv(newParent->worldRot_.Inverse() * (wp - newParent->worldPos_),
                                newParent->worldScale_);
        } else {
            localPos_ = wp;
            localRot_ = wr;
            localScale_ = ws;
        }
    }
    MarkDirty();
    // Activity follows the new parent.
    bool parentActive = !newParent || newParent->owner_->activeInHierarchy();
    // Comes last because it can run component callbacks, which should find the hierarchy and pose
    // complete.
    owner_->SetActiveInHierarchy(parentActive && owner_->activeSelf());
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return children_[static_cast<size_t>(i)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        const auto& r = owner_->world().roots();
        for (size_t i = 0; i < r.size(); ++i)
            if (r[i] == owner_) return static_cast<int>(i);
        return 0;
    }
    const auto& s = parent_->children_;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == this) return static_cast<int>(i);
    return 0;
}

// Does nothing for roots. The index counts positions after removal: moving A to 2 in A, B, C
// leaves B, C and then gives B, C, A. A negative or too large index means the end.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    if (index < 0 || index > static_cast<int>(s.size())) index = static_cast<int>(s.size());
    s.insert(s.begin() + index, this);
}

// Takes the first child with a matching name at each level and does not go back, so with two
// children named "A" the path "A/B" searches the first alone. An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->owner_->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

}  // namespace engine
