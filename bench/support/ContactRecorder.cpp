/*
 * Appends each contact's fixture pair to one of two lists, which grow across steps until Clear
 * empties both.
 */
#include "ContactRecorder.h"

namespace bench {

void ContactRecorder::BeginContact(b2Contact* contact) {
    begun.emplace_back(contact->GetFixtureA(), contact->GetFixtureB());
}

void ContactRecorder::EndContact(b2Contact* contact) {
    ended.emplace_back(contact->GetFixtureA(), contact->GetFixtureB());
}

void ContactRecorder::Clear() {
    begun.clear();
    ended.clear();
}

} // namespace bench
