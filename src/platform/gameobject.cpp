/*
 * Changes an object's own state first and then tells the World, passing along the old value for
 * names and tags. The hierarchy is held twice, as a parent link and as a place in a sibling list,
 * and SetParent moves both. Name paths follow it down in FindChild and up in path.
 */
#include "platform/gameobject.hpp"

#include <algorithm>

#include "platform/script.hpp"
#include "platform/world.hpp"

namespace ef {

GameObject::GameObject(World& world, std::uint32_t slot, std::string name)
    : world_(world), slot_(slot), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetName(std::string name) {
    std::string old = std::move(name_);
    name_ = std::move(name);
    world_.rename(this, old);
}

void GameObject::SetTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    world_.retag(this, old);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_.applyActive(this);
}

GameObject* GameObject::child(int i) const {
    return i >= 0 && i < childCount() ? children_[static_cast<std::size_t>(i)] : nullptr;
}

// Takes the first child that matches each part and never backtracks: with two children named A,
// "A/B" looks only under the first. An empty path gives nullptr, and one trailing slash is
// ignored.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* c : at->children_)
            if (c->name_ == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPlacement) {
    if (parent == parent_ || parent == this) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a loop
    // World placement depends on the parent, so it must be read before the relinking below.
    Vec3 pos = transform_.position();
    Vec3 rot = transform_.eulerAngles();
    // siblingsOf is asked once before linkParent, for the list to leave, and once after it, for
    // the list to join.
    auto& from = world_.siblingsOf(this);
    from.erase(std::find(from.begin(), from.end(), this));
    linkParent(parent);
    world_.siblingsOf(this).push_back(this);
    // Only a root's flag is consulted, so a stale one on a child would take effect again if it
    // later returned to the root.
    if (parent) kept_ = false;
    if (keepWorldPlacement) {
        transform_.SetPosition(pos);
        transform_.SetEulerAngles(rot);
    }
    transform_.SetLocalScale(transform_.localScale());  // the placement changed either way
    world_.applyActive(this);
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

Script* GameObject::AddScript(std::unique_ptr<Script> script) {
    Script* s = script.get();
    // The owner is set before the world hears of the script, which may be woken at once.
    s->owner_ = this;
    scripts_.push_back(std::move(script));
    world_.addScript(this, s);
    return s;
}

bool GameObject::keptAcrossLoads() const {
    const GameObject* root = this;
    while (root->parent_) root = root->parent_;
    return root->kept_;
}

}  // namespace ef
