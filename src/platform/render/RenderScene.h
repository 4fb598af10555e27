// What there is to draw: the enabled cameras, lights, mesh renderers and world texts, kept
// as lists that the components join in OnEnable and leave in OnDisable (the renderer never
// scans the world), and the look of the active scene (ambient light and fog).
//
// Set-up: RenderScene::Install(world) once (idempotent; it picks up components enabled
// before it existed). The window build draws from it each frame; headless it just keeps the
// lists, which costs nothing per frame.
//
// Scene look, from the scene file's "settings":
//   "ambient": [r, g, b]                          light everywhere (default a dark blue-grey)
//   "fog": {"color": [r, g, b], "start": m, "end": m}   linear distance fog, or
//   "fog": {"color": [r, g, b], "density": d}          exponential-squared fog
// Bad values are logged once and the defaults kept.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "core/EngineSystem.h"
#include "math/Vec.h"

namespace dh {

class World;
class Camera;
class Light;
class MeshRenderer;
class TextMesh;

enum class FogMode { Off, Linear, ExponentialSquared };

struct SceneLook {
  Color ambient = Color(0.06f, 0.06f, 0.075f, 1);
  FogMode fogMode = FogMode::Off;
  Color fogColor = Color(0, 0, 0, 1);
  float fogStart = 0;    // metres (linear)
  float fogEnd = 100;    // metres (linear), > fogStart
  float fogDensity = 0;  // per metre (exponential squared)
};

class RenderScene : public EngineSystem {
 public:
  // Installs the scene lists into `world` unless present, and returns them.
  static RenderScene& Install(World& world);

  void Add(Camera& c);
  void Remove(Camera& c);
  void Add(Light& l);
  void Remove(Light& l);
  void Add(MeshRenderer& r);
  void Remove(MeshRenderer& r);
  void Add(TextMesh& t);
  void Remove(TextMesh& t);

  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Light*>& lights() const { return lights_; }
  const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
  const std::vector<TextMesh*>& texts() const { return texts_; }

  const SceneLook& look() const { return look_; }
  void SetLook(const SceneLook& look) { look_ = look; }
  // Reads ambient and fog from a scene's settings object (defaults for what is absent).
  static SceneLook ReadLook(const nlohmann::json& settings);

  void OnSceneLoaded(World& world) override;

 private:
  template <class T>
  static void AddTo(std::vector<T*>& list, T& item);
  template <class T>
  static void RemoveFrom(std::vector<T*>& list, T& item);

  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<TextMesh*> texts_;
  SceneLook look_;
};

}  // namespace dh
