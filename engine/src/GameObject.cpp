/*
 * Keeps game objects in a tree and destroys them together with what hangs on them. A parent owns
 * its children through shared pointers, while a child refers up through a weak one, so the two
 * links are set and cut separately. Activity and position are worked out by walking up, which is
 * why linking is refused where it would close a loop. Lookups by name or tag, and the last steps
 * of destruction, work on the contents of the engine's current scene.
 */
#include "quorl/GameObject.h"

#include "quorl/Engine.h"
#include "quorl/PhysicsManager.h"

#include <algorithm>
#include <functional>

namespace quorl {

std::uint64_t GameObject::idCounter = 0;

GameObject::GameObject(const std::string& name, const std::string& tag, int layer)
    : name(name), tag(tag), layer(layer), id(idCounter++) {}

// Sets only the link upwards: the new parent's list of children stays as it is. An empty or
// expired pointer passes the check and leaves the object without a living parent.
void GameObject::Parent(std::weak_ptr<GameObject> newParent) {
    // With B under A, A.Parent(B) walks up from B, meets A and is refused; otherwise
    // RelativePosition would recurse round the loop without end.
    if (const auto candidate = newParent.lock(); candidate && candidate->IsOrDescendsFrom(*this)) {
        QUORL_LOG_ERROR("Refused to make game object " + name + " the child of its own descendant");
        return;
    }
    parent = std::move(newParent);
}

void GameObject::AddChild(std::shared_ptr<GameObject> parent, std::shared_ptr<GameObject> child) {
    if (!parent || !child) {
        QUORL_LOG_ERROR("Cannot add a nullptr GameObject as child");
        return;
    }
    // Looks both ways, because links can be one-sided: Parent sets only the upward one, the member
    // AddChild only the downward one.
    if (parent->IsOrDescendsFrom(*child) || child->HoldsInSubtree(*parent)) {
        QUORL_LOG_ERROR("Refused to add game object " + child->name + " under its own descendant " + parent->name);
        return;
    }
    child->parent = parent;
    parent->children.push_back(std::move(child));
}

// Sets only the link downwards: the child's position and activity do not follow this object unless
// its parent link is set as well.
void GameObject::AddChild(std::shared_ptr<GameObject> child) {
    if (!child) {
        QUORL_LOG_ERROR("Cannot add a nullptr GameObject as child");
        return;
    }
    if (child->HoldsInSubtree(*this)) {
        QUORL_LOG_ERROR("Refused to add game object " + child->name + " under its own descendant " + name);
        return;
    }
    children.push_back(std::move(child));
}

void GameObject::AddChildren(std::shared_ptr<GameObject> parent, std::vector<std::shared_ptr<GameObject>> newChildren) {
    for (auto& child : newChildren) {
        AddChild(parent, std::move(child));
    }
}

// Leaves the child's parent link in place; Destroy clears it itself after this call.
void GameObject::RemoveChild(std::shared_ptr<GameObject> child) {
    const auto found = std::find(children.begin(), children.end(), child);
    if (found == children.end()) {
        QUORL_LOG_ERROR("Could not find child");
        return;
    }
    children.erase(found);
}

void GameObject::RemoveAllChildren() { children.clear(); }

void GameObject::RemoveComponent(std::shared_ptr<Component> component) {
    const auto found = std::find(components.begin(), components.end(), component);
    if (found != components.end()) {
        components.erase(found);
    }
}

bool GameObject::HoldsInSubtree(const GameObject& candidate) const {
    if (this == &candidate) {
        return true;
    }
    return std::any_of(children.begin(), children.end(),
                       [&candidate](const auto& child) { return child && child->HoldsInSubtree(candidate); });
}

bool GameObject::IsOrDescendsFrom(const GameObject& candidate) const {
    for (const GameObject* object = this; object != nullptr;) {
        if (object == &candidate) {
            return true;
        }
        const auto up = object->parent.lock();
        object = up.get();
    }
    return false;
}

// One inactive ancestor is enough to make the object inactive; an expired parent counts as none.
bool GameObject::IsActiveInWorld() const {
    if (!active) {
        return false;
    }
    const auto living = parent.lock();
    return !living || living->IsActiveInWorld();
}

// Adds up positions to the root: along one axis, 5 within a parent at 20 whose own parent is at
// 100 gives 125.
Point GameObject::RelativePosition() const {
    if (const auto living = parent.lock()) {
        return transform.position + living->RelativePosition();
    }
    return transform.position;
}

void GameObject::ForcePositionTo(Point position) {
    forcedPosition = position;
    hasForcedPosition = true;
}

std::shared_ptr<Scene> GameObject::ActiveScene() { return Engine::Instance().PeekScene(); }

// The scene's list is walked in place, so `visit` must not add to it or take from it; returning
// false ends the walk early. Children of the listed objects are not descended into.
void GameObject::VisitTopLevel(const std::function<bool(const std::shared_ptr<GameObject>&)>& visit,
                               const char* noSceneMessage) {
    const auto scene = ActiveScene();
    if (!scene) {
        QUORL_LOG_ERROR(noSceneMessage);
        return;
    }
    for (const auto& object : scene->Contents()) {
        if (object && !visit(object)) {
            return;
        }
    }
}

std::shared_ptr<GameObject> GameObject::FirstWhere(const std::function<bool(const GameObject&)>& matches,
                                                   const char* noSceneMessage) {
    std::shared_ptr<GameObject> found;
    VisitTopLevel(
        [&](const std::shared_ptr<GameObject>& object) {
            found = matches(*object) ? object : nullptr;
            return !found;
        },
        noSceneMessage);
    return found;
}

std::shared_ptr<GameObject> GameObject::Find(const std::string& wanted) {
    return FirstWhere([&wanted](const GameObject& object) { return object.name == wanted; }, "ActiveScene is null.");
}

std::shared_ptr<GameObject> GameObject::FindWithTag(const std::string& wanted) {
    return FirstWhere([&wanted](const GameObject& object) { return object.tag == wanted; }, "ActiveScene is null");
}

std::vector<std::shared_ptr<GameObject>> GameObject::FindGameObjectsWithTag(const std::string& wanted) {
    std::vector<std::shared_ptr<GameObject>> found;
    VisitTopLevel(
        [&](const std::shared_ptr<GameObject>& object) {
            if (object->tag == wanted) {
                found.push_back(object);
            }
            return true;
        },
        "ActiveScene is null");
    return found;
}

// Components go first, then children depth-first, then the link to the parent, then the place in
// the scene. Taken by value, `object` stays alive after the lists have let go of it, so physics
// can still be given it.
void GameObject::Destroy(std::shared_ptr<GameObject> object) {
    if (!object) {
        QUORL_LOG_ERROR("Cannot destroy a nullptr GameObject");
        return;
    }
    // Each step walks a copy, since the step itself changes the list.
    for (const auto& component : std::vector<std::shared_ptr<Component>>(object->components)) {
        Destroy(component.get());
    }
    for (const auto& child : std::vector<std::shared_ptr<GameObject>>(object->children)) {
        Destroy(child);
    }
    if (const auto living = object->parent.lock()) {
        living->RemoveChild(object);
        object->parent.reset();
    }

    const auto scene = ActiveScene();
    if (!scene) {
        QUORL_LOG_ERROR("ActiveScene is null");
        return;
    }
    auto& contents = scene->Contents();
    const auto found = std::find(contents.begin(), contents.end(), object);
    if (found == contents.end()) {
        QUORL_LOG_ERROR("GameObject not found in ActiveScene contents");
        return;
    }
    contents.erase(found);
    if (const auto& physics = Engine::Instance().PhysicsManager()) {
        physics->DestroyObject(object);
    }
}

void GameObject::Destroy(Component* component) {
    if (component == nullptr) {
        return;
    }
    const auto owner = component->GameObject().lock();
    if (!owner) {
        return;
    }
    auto& list = owner->components;
    const auto found =
        std::find_if(list.begin(), list.end(), [component](const auto& entry) { return entry.get() == component; });
    if (found == list.end()) {
        QUORL_LOG_ERROR("Could not find component to destroy");
        return;
    }
    // May free the component when the list held the last reference, so `component` must not be
    // used afterwards.
    list.erase(found);
}

void GameObject::AddComponent(std::shared_ptr<GameObject> object, std::shared_ptr<Component> component) {
    if (!object || !component) {
        QUORL_LOG_ERROR("Cannot add a nullptr component or add to a nullptr GameObject");
        return;
    }
    // Linked before the next line moves the pointer away; Destroy finds the owner's list through
    // this link.
    component->GameObject(object);
    object->components.push_back(std::move(component));
}

// Skips null components without a log line; `object` itself is not checked and must not be null.
void GameObject::Attach(const std::shared_ptr<GameObject>& object,
                        const std::vector<std::shared_ptr<Component>>& newComponents) {
    for (const auto& component : newComponents) {
        if (!component) {
            continue;
        }
        component->GameObject(object);
        object->components.push_back(component);
    }
}

} // namespace quorl
