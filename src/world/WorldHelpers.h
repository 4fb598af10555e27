// Small steps that the doors, puzzles, vehicles and zones of the world share: playing a sound
// resource, hiding an object's own mesh, switching another object's mesh, recognising who
// touched a volume, and turning a hinged object without letting the Euler read-back flip it.
#pragma once

#include <string_view>

#include "math/Vec.h"

namespace dh {
class Collider;
struct Collision;
class GameObject;
class Transform;
class World;
}  // namespace dh

namespace duskhouse {

namespace world_fx {

// A sound resource ("Sound/doorOpen") where its prefab stands; it removes itself.
dh::GameObject* PlaySound(dh::World& world, std::string_view path);
// The same, placed at `position` (sounds heard in the world: doors, keys, breaking).
dh::GameObject* PlaySoundAt(dh::World& world, std::string_view path, dh::Vec3 position);

// Switches the MeshRenderer of `go` on or off; false when it has none.
bool SetRendererOn(dh::GameObject* go, bool on);
// Trigger volumes are boxes in the editor view; the player must not see them.
void HideOwnRenderer(dh::GameObject& go);

// Whether the collider belongs to a body tagged `tag`: its own object, or the object of the
// rigid body it moves with (an enemy's capsule may sit on a child of the tagged agent). The
// player is told by the tag of the collider itself, so that his head sphere never counts
// as a second entry.
bool BodyTagged(const dh::Collider& collider, std::string_view tag);
bool BodyTagged(const dh::GameObject* go, std::string_view tag);
// The other side of a collision, as above.
bool BodyTagged(const dh::Collision& collision, std::string_view tag);

// Hinged objects are turned by setting one Euler angle and keeping the other two. Reading
// the other two back from the rotation is exact until a tilt passes 90 degrees, where the
// read-back folds (x 100 reads as x 80 with y and z turned half round). `lastSet` remembers
// the triple this object last set: while the rotation is still that one, it is the truth.
class HingeAngles {
 public:
  // The object's Euler angles now (at scene start: the closed pose).
  void Record(const dh::Transform& t);
  // The current triple: the one last set while nothing else turned the object.
  dh::Vec3 Current(const dh::Transform& t) const;
  void Set(dh::Transform& t, dh::Vec3 euler);

 private:
  dh::Vec3 lastSet_;
  bool recorded_ = false;
};

// The swing of the hinged doors: `open` flips, and the rotation about the vertical axis goes
// to the closed angle when the door was open, else to closed + `angle`; x and z stay.
void SwingAboutY(dh::Transform& t, HingeAngles& hinge, bool& open, float closedY, float angle);

}  // namespace world_fx

}  // namespace duskhouse
