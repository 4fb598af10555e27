/*
 * Keeps the world's lists of enabled cameras, lights, mesh renderers and texts, and the look read
 * from the scene settings. Each listed component stores its own position in listSlot_, so joining
 * and leaving need no search. Install fills the lists from components already enabled; after that
 * they add and remove themselves, and each scene load replaces the look.
 */
#include "render/RenderScene.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "core/World.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/MeshRenderer.h"
#include "render/TextMesh.h"

namespace dh {

RenderScene& RenderScene::Install(World& world) {
  if (RenderScene* existing = world.Get<RenderScene>()) return *existing;
  RenderScene& rs = world.Install(std::make_unique<RenderScene>());
  // Components enabled before the lists existed (a world made before the window opened).
  std::vector<Camera*> cams;
  world.FindObjectsOfType(cams);
  for (Camera* c : cams)
    if (c->isActiveAndEnabled()) rs.Add(*c);
  std::vector<Light*> lights;
  world.FindObjectsOfType(lights);
  for (Light* l : lights)
    if (l->isActiveAndEnabled()) rs.Add(*l);
  std::vector<MeshRenderer*> rends;
  world.FindObjectsOfType(rends);
  for (MeshRenderer* r : rends)
    if (r->isActiveAndEnabled()) rs.Add(*r);
  std::vector<TextMesh*> texts;
  world.FindObjectsOfType(texts);
  for (TextMesh* t : texts)
    if (t->isActiveAndEnabled()) rs.Add(*t);
  rs.look_ = ReadLook(world.sceneSettings());
  return rs;
}

template <class T>
void RenderScene::AddTo(std::vector<T*>& list, T& item) {
  // A slot of 0 or more means the item is already listed, so a second Add makes no duplicate.
  if (item.listSlot_ >= 0) return;
  item.listSlot_ = static_cast<int>(list.size());
  list.push_back(&item);
}

template <class T>
void RenderScene::RemoveFrom(std::vector<T*>& list, T& item) {
  const int slot = item.listSlot_;
  // The slot must really hold this item, so removing one that was not added, or removing it twice,
  // changes nothing.
  if (slot < 0 || slot >= static_cast<int>(list.size()) || list[static_cast<size_t>(slot)] != &item)
    return;
  // The last entry fills the gap, so list order is not kept: removing A from [A, B, C] leaves [C,
  // B]. The item's own slot is reset at the end because the item may itself be the last entry.
  T* last = list.back();
  list[static_cast<size_t>(slot)] = last;
  last->listSlot_ = slot;
  list.pop_back();
  item.listSlot_ = -1;
}

void RenderScene::Add(Camera& c) { AddTo(cameras_, c); }
void RenderScene::Remove(Camera& c) { RemoveFrom(cameras_, c); }
void RenderScene::Add(Light& l) { AddTo(lights_, l); }
void RenderScene::Remove(Light& l) { RemoveFrom(lights_, l); }
void RenderScene::Add(MeshRenderer& r) { AddTo(renderers_, r); }
void RenderScene::Remove(MeshRenderer& r) { RemoveFrom(renderers_, r); }
void RenderScene::Add(TextMesh& t) { AddTo(texts_, t); }
void RenderScene::Remove(TextMesh& t) { RemoveFrom(texts_, t); }

namespace {

// Changes `out` only once every component has proved to be a number; a missing alpha becomes 1.
bool ReadColor3(const Json& j, Color& out) {
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
  float c[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    c[i] = j[i].get<float>();
  }
  out = Color(c[0], c[1], c[2], c[3]);
  return true;
}

}  // namespace

SceneLook RenderScene::ReadLook(const Json& settings) {
  SceneLook look;
  if (!settings.is_object()) return look;
  if (auto it = settings.find("ambient"); it != settings.end()) {
    if (!ReadColor3(*it, look.ambient)) {
      Log::Error("scene settings: \"ambient\" must be [r, g, b]; using the default dark ambient");
      look.ambient = SceneLook().ambient;
    }
  }
  auto fog = settings.find("fog");
  if (fog == settings.end() || fog->is_null()) return look;
  const SceneLook defaults;
  bool ok = fog->is_object();
  if (ok && fog->contains("color")) ok = ReadColor3((*fog)["color"], look.fogColor);
  // Density takes precedence: when it is present, start and end are not read.
  if (ok && fog->contains("density")) {
    ok = (*fog)["density"].is_number() && (*fog)["density"].get<float>() >= 0;
    if (ok) {
      look.fogMode = FogMode::ExponentialSquared;
      look.fogDensity = (*fog)["density"].get<float>();
    }
  } else if (ok) {
    auto number = [&](const char* key, float& out) {
      if (!fog->contains(key)) return true;
      if (!(*fog)[key].is_number()) return false;
      out = (*fog)[key].get<float>();
      return true;
    };
    // The range is checked with defaults standing in for absent keys: a start of 120 without an
    // end fails against the default 100, while an empty fog object gives linear fog from 0 to 100.
    ok =
        number("start", look.fogStart) && number("end", look.fogEnd) && look.fogEnd > look.fogStart;
    if (ok) look.fogMode = FogMode::Linear;
  }
  if (!ok) {
    Log::Error(
        "scene settings: \"fog\" must be {\"color\": [r, g, b], \"start\": m, \"end\": m} or "
        "{\"color\": ..., \"density\": d}; fog is off");
    look.fogMode = FogMode::Off;
    // The colour may have been read before a later key failed, so it goes back to the default too.
    look.fogColor = defaults.fogColor;
  }
  return look;
}

// Replaces the whole look, including one given through SetLook.
void RenderScene::OnSceneLoaded(World& world) { look_ = ReadLook(world.sceneSettings()); }

}  // namespace dh
