// Which colliders the components on a collider's side may act on in their contact callbacks
// (OnTriggerEnter, OnTriggerExit, OnCollisionEnter), so that the physics never tests a pair
// where nothing on either side can act and no solver needs it: an enemy's stun trigger
// against another enemy's, or against a wall nobody listens to.
//
// A class that overrides none of the callbacks acts on nothing. One that overrides any acts on
// every collider, unless its DH_REFLECT block declares the tags its callbacks check:
//   Physics::ActsOnContactsWith(t, {"bullet"});   // reacts only to colliders tagged "bullet"
// A collider carries the tags of its object and, when it sits below its Rigidbody, of the
// body's object (what the callbacks see through attachedRigidbody()). Declare only tags the
// callbacks really compare: a pair left out is never reported to either side.
//
// The near phase reads a collider's side once per step in which it is in a pair, so a listener
// added or a tag changed counts from the next step. Pairs are still found by the broadphase;
// only their tests, contacts and events are skipped.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dh {

class Component;
class GameObject;
class TypeInfo;

class ContactInterest {
 public:
  // Bits of the declared tags; kAny is carried by every collider and acted on only by
  // undeclared listeners (kAll). Up to 15 tags have a bit of their own; a declaration naming
  // a sixteenth acts on everything (one log line).
  static constexpr uint16_t kAny = 0x8000;
  static constexpr uint16_t kAll = 0xffff;

  static ContactInterest& Get();
  void Declare(const TypeInfo& type, std::initializer_list<std::string_view> tags);
  // The colliders components of `go` may act on, as tag bits (0: none of them listens).
  uint16_t ActsOn(const GameObject& go) const;
  // The declared tags `go` carries, with kAny.
  uint16_t TagsOf(const GameObject& go) const;

 private:
  uint16_t ActsOn(const Component& c) const;
  std::vector<std::string> tags_;  // bit i is tags_[i]
  std::vector<std::pair<const TypeInfo*, uint16_t>> types_;
};

}  // namespace dh
