/*
 * Passes each call on to the implementation object it owns, which queues resets and object
 * removals and carries them out in Update.
 */
#include "quorl/PhysicsManager.h"

#include "PhysicsManagerImpl.h"

namespace quorl {

PhysicsManager::PhysicsManager() : impl(std::make_unique<PhysicsManagerImpl>()) {}

PhysicsManager::~PhysicsManager() = default;

void PhysicsManager::ResetWorld() { impl->ResetWorld(); }

void PhysicsManager::DestroyObject(const std::shared_ptr<GameObject>& object) { impl->DestroyObject(object); }

void PhysicsManager::Update() { impl->Update(); }

} // namespace quorl
