// The checker behind `--validate`: it loads every scene headless, without waking any
// component, and proves that what its placed components look up (the lookups each class
// states in its DH_REFLECT block, core/Lookup.h) is there.
//
// Object lookups are met by the scene's objects (active at load, or any with InactiveToo for
// FindIncludingInactive) and by the objects of every resource the scene's components
// instantiate (declared as resources), since those are what the scene puts up at run time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dh {
class World;
class GameObject;
}  // namespace dh

namespace duskhouse {

// One line per miss, `scene: object/Class needs "name" (kind)`, and for the general rules
// `scene: object/Class ...` (a trigger off the IgnoreRaycast layer, a tap handler without a
// solid collider), and `scene: <the loader's line>` for data the loader refused.
class SceneLookupChecker {
 public:
  // `world` holds the scenes and resources to check (its assets or ones added by a test);
  // the game's components must be registered. Nothing is awoken: no component code runs.
  explicit SceneLookupChecker(dh::World& world);

  std::vector<std::string> CheckScene(std::string_view scene);
  // The general rules and load errors of one resource on its own.
  std::vector<std::string> CheckResource(std::string_view path);
  // Every scene of the build list and every resource.
  std::vector<std::string> CheckAll();
  // Off: the loader's own error lines are left out (for a caller that reports them itself);
  // they are still kept off the log while the checker builds.
  void ReportLoadErrors(bool on) { reportLoadErrors_ = on; }
  // How many required lookups have been checked so far (a check of nothing proves nothing).
  size_t checkedLookups() const { return checked_; }

 private:
  struct Placed;
  struct Loaded;
  void Collect(dh::GameObject& go, const std::string& origin, Loaded& out) const;
  void GeneralRules(const Loaded& loaded, std::string_view where,
                    std::vector<std::string>& out) const;
  const std::vector<std::string>& CarriedNames();

  dh::World& world_;
  size_t checked_ = 0;
  bool reportLoadErrors_ = true;
  bool carriedKnown_ = false;
  std::vector<std::string> carried_;  // DontDestroyOnLoad object names anywhere in the game
};

}  // namespace duskhouse
