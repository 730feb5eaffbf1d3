#pragma once

#include "quorl/Component.h"
#include "quorl/Debug.h"
#include "quorl/Point.h"
#include "quorl/RememberedCast.h"
#include "quorl/Scene.h"
#include "quorl/Transform.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace quorl {

// A node of the scene graph. Objects are always owned through std::shared_ptr and never hand out
// shared references to themselves, so operations that need an owning pointer take it as an argument.
class GameObject {
public:
    GameObject(const std::string& name, const std::string& tag, int layer);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    virtual ~GameObject() = default;

    const std::string& Name() const { return name; }
    const std::string& Tag() const { return tag; }
    int Layer() const { return layer; }
    std::uint64_t Id() const { return id; }
    bool Active() const { return active; }
    void Active(bool value) { active = value; }
    quorl::Transform& Transform() { return transform; }
    const quorl::Transform& Transform() const { return transform; }

    std::weak_ptr<GameObject> Parent() const { return parent; }
    // Sets the link only; no children list changes.
    void Parent(std::weak_ptr<GameObject> newParent);
    const std::vector<std::shared_ptr<GameObject>>& Children() const { return children; }

    bool operator==(const GameObject& other) const { return id == other.id; }
    bool operator!=(const GameObject& other) const { return id != other.id; }

    // Sets the child's parent link and appends it to the parent's children.
    static void AddChild(std::shared_ptr<GameObject> parent, std::shared_ptr<GameObject> child);
    // Appends to the children list only; the child's parent link is left alone.
    void AddChild(std::shared_ptr<GameObject> child);
    static void AddChildren(std::shared_ptr<GameObject> parent, std::vector<std::shared_ptr<GameObject>> newChildren);
    void RemoveChild(std::shared_ptr<GameObject> child);
    void RemoveAllChildren();
    void RemoveComponent(std::shared_ptr<Component> component);

    // Own flag and those of all living ancestors.
    bool IsActiveInWorld() const;
    // World position: the sum of the positions up the living parent links.
    Point RelativePosition() const;

    // A teleport, handed to the physics manager's next step.
    void ForcePositionTo(Point position);
    bool HasForcedPosition() const { return hasForcedPosition; }
    Point ForcedPosition() const { return forcedPosition; }
    void MarkForcedPositionRead() { hasForcedPosition = false; }

    // Searches over the active scene's top-level objects, active or not.
    static std::shared_ptr<GameObject> Find(const std::string& name);
    static std::shared_ptr<GameObject> FindWithTag(const std::string& tag);
    static std::vector<std::shared_ptr<GameObject>> FindGameObjectsWithTag(const std::string& tag);

    // Takes the object out of the running game at once: components, children, parent, active scene.
    static void Destroy(std::shared_ptr<GameObject> object);
    static void Destroy(Component* component);

    // The scene on top of the engine's stack, or null.
    static std::shared_ptr<Scene> ActiveScene();

    template <typename T, typename... Args>
    static std::shared_ptr<T> Create(Args&&... args) {
        return std::make_shared<T>(std::forward<Args>(args)...);
    }

    template <typename T, typename... Args>
    static std::shared_ptr<T> Create_ComponentsFirst(const std::vector<std::shared_ptr<Component>>& components,
                                                     Args&&... args) {
        auto object = std::make_shared<T>(std::forward<Args>(args)...);
        Attach(object, components);
        return object;
    }

    // The tuple holds T's constructor arguments, selected by the indices, and then the component list.
    template <typename T, typename... Args, std::size_t... Indices>
    static std::shared_ptr<T> Create_GameObjectArgsWithIndices(std::tuple<Args...> arguments,
                                                               std::integer_sequence<std::size_t, Indices...>) {
        const std::vector<std::shared_ptr<Component>> components = std::get<sizeof...(Args) - 1>(arguments);
        auto object = std::make_shared<T>(std::get<Indices>(std::move(arguments))...);
        Attach(object, components);
        return object;
    }

    // T's constructor arguments followed by the component list; the object joins the active scene.
    template <typename T, typename... Args>
    static std::shared_ptr<T> CreateGlobalWithComponents(Args&&... args) {
        static_assert(sizeof...(Args) >= 1, "the last argument is the component list");
        const std::shared_ptr<Scene> scene = ActiveScene();
        if (!scene) {
            QUORL_LOG_WARNING("Can not create game object without scene");
            return nullptr;
        }
        auto object = Create_GameObjectArgsWithIndices<T>(std::forward_as_tuple(std::forward<Args>(args)...),
                                                          std::make_index_sequence<sizeof...(Args) - 1>{});
        scene->Contents().push_back(object);
        return object;
    }

    template <typename T>
    static std::shared_ptr<T> FindObjectOfType(bool includeInactive) {
        std::shared_ptr<T> found;
        VisitTopLevel(
            [&found, includeInactive](const std::shared_ptr<GameObject>& object) {
                found = OfType<T>(object, includeInactive);
                return !found;
            },
            "GameObject FindObjectOfType: ActiveScene is null");
        return found;
    }

    template <typename T>
    static std::vector<std::shared_ptr<T>> FindObjectsOfType(bool includeInactive) {
        std::vector<std::shared_ptr<T>> matches;
        VisitTopLevel(
            [&matches, includeInactive](const std::shared_ptr<GameObject>& object) {
                if (auto match = OfType<T>(object, includeInactive)) {
                    matches.push_back(std::move(match));
                }
                return true;
            },
            "GameObject FindObjectOfType vector: ActiveScene is null");
        return matches;
    }

    // Depth-first: a grandchild under an earlier child is found before a later child.
    template <typename T>
    std::shared_ptr<T> GetChildOfType(bool recursive) const {
        for (const auto& child : children) {
            if (!child) {
                continue;
            }
            if (auto match = RememberedCast<T>(child)) {
                return match;
            }
            if (recursive) {
                if (auto deeper = child->GetChildOfType<T>(true)) {
                    return deeper;
                }
            }
        }
        return nullptr;
    }

    template <typename T>
    std::shared_ptr<T> GetComponent() const {
        for (const auto& component : components) {
            if (auto match = RememberedCast<T>(component)) {
                return match;
            }
        }
        return nullptr;
    }

    // A new list: callers may change the object's components while walking it.
    template <typename T>
    std::vector<std::shared_ptr<T>> GetComponents() const {
        std::vector<std::shared_ptr<T>> matches;
        for (const auto& component : components) {
            if (auto match = RememberedCast<T>(component)) {
                matches.push_back(std::move(match));
            }
        }
        return matches;
    }

    static void AddComponent(std::shared_ptr<GameObject> object, std::shared_ptr<Component> component);

private:
    // The one walk over the active scene's top-level objects: each living entry in list order until
    // `visit` returns false. Without a scene, logs `noSceneMessage` as an error and visits nothing.
    static void VisitTopLevel(const std::function<bool(const std::shared_ptr<GameObject>&)>& visit,
                              const char* noSceneMessage);
    static std::shared_ptr<GameObject> FirstWhere(const std::function<bool(const GameObject&)>& matches,
                                                  const char* noSceneMessage);
    template <typename T>
    static std::shared_ptr<T> OfType(const std::shared_ptr<GameObject>& object, bool includeInactive) {
        auto match = RememberedCast<T>(object);
        return match && (includeInactive || object->Active()) ? match : nullptr;
    }
    static void Attach(const std::shared_ptr<GameObject>& object,
                       const std::vector<std::shared_ptr<Component>>& newComponents);
    // Cycle guards: `candidate` is this object or below it in the children lists; or this object
    // or above it along the parent links.
    bool HoldsInSubtree(const GameObject& candidate) const;
    bool IsOrDescendsFrom(const GameObject& candidate) const;

    // 64 bits: an id must never repeat, however many objects a long session makes.
    static std::uint64_t idCounter;

    std::string name;
    std::string tag;
    bool active = true;
    int layer;
    std::uint64_t id;
    quorl::Transform transform;
    std::weak_ptr<GameObject> parent;
    std::vector<std::shared_ptr<GameObject>> children;
    std::vector<std::shared_ptr<Component>> components;
    bool hasForcedPosition = false;
    Point forcedPosition{0.0, 0.0};
};

} // namespace quorl
