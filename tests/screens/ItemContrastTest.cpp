// The things the chapter-1 car route needs must stand out where they lie: seen from a few steps
// away, the pixels an item covers differ clearly in brightness or colour from a ring of pixels
// around it. The item's pixels are found by drawing the view with and without its renderers;
// of the views around it the one that shows most of it is judged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "math/Quat.h"
#include "render/MeshRenderer.h"
#include "state/VariblesGlobal.h"

namespace screentest {
namespace {

using duskhouse::VariblesGlobal;

// An item is told apart when its mean brightness differs from the ring's by this much (of 255)
// or its mean colour lies this far from the ring's; grey-brown on grey-brown gives less than
// half of either.
constexpr double kMinLumaDifference = 18;
constexpr double kMinColourDistance = 40;
constexpr int kRing = 6;          // pixels around the item that make its surroundings
constexpr int kMinItemPixels = 40;  // less than this in the best view: the item is not seen

struct Item {
  const char* name;
  const char* container;  // what holds it until the route opens it (drawn off), or null
};

void PrintTo(const Item& item, std::ostream* os) { *os << item.name; }

struct Mean {
  double r = 0, g = 0, b = 0;
  int n = 0;
  double Luma() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
};

std::vector<dh::MeshRenderer*> RenderersOf(dh::GameObject* go) {
  std::vector<dh::MeshRenderer*> out;
  if (go) go->GetComponentsInChildren<dh::MeshRenderer>(out);
  return out;
}

void Show(const std::vector<dh::MeshRenderer*>& rs, bool on) {
  for (dh::MeshRenderer* r : rs) r->SetEnabled(on);
}

dh::Vec3 CentreOf(const std::vector<dh::MeshRenderer*>& rs, dh::Vec3 fallback) {
  if (rs.empty()) return fallback;
  dh::Vec3 sum(0, 0, 0);
  for (const dh::MeshRenderer* r : rs) sum = sum + r->transform().position();
  return sum * (1.0f / static_cast<float>(rs.size()));
}

struct View {
  std::vector<uint8_t> mask;  // 1 where the item's renderers change the picture
  int itemPixels = 0;
  Mean item, ring;
};

// The item's pixels are those that change when it is drawn off; the ring is every pixel within
// kRing of them that is not one of them.
View Judge(const Image& with, const Image& without) {
  View v;
  const int w = with.w, h = with.h;
  v.mask.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Rgb a = with.At(x, y), b = without.At(x, y);
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 6) {
        v.mask[static_cast<size_t>(y) * w + x] = 1;
        ++v.itemPixels;
        v.item.r += a.r;
        v.item.g += a.g;
        v.item.b += a.b;
      }
    }
  if (v.itemPixels == 0) return v;
  v.item.n = v.itemPixels;
  v.item.r /= v.itemPixels;
  v.item.g /= v.itemPixels;
  v.item.b /= v.itemPixels;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (v.mask[static_cast<size_t>(y) * w + x]) continue;
      bool near = false;
      for (int dy = -kRing; dy <= kRing && !near; ++dy)
        for (int dx = -kRing; dx <= kRing && !near; ++dx) {
          const int xx = x + dx, yy = y + dy;
          near = xx >= 0 && yy >= 0 && xx < w && yy < h &&
                 v.mask[static_cast<size_t>(yy) * w + xx];
        }
      if (!near) continue;
      const Rgb c = with.At(x, y);
      v.ring.r += c.r;
      v.ring.g += c.g;
      v.ring.b += c.b;
      ++v.ring.n;
    }
  if (v.ring.n > 0) {
    v.ring.r /= v.ring.n;
    v.ring.g /= v.ring.n;
    v.ring.b /= v.ring.n;
  }
  return v;
}

class CarRouteItem : public ::testing::TestWithParam<Item> {};

TEST_P(CarRouteItem, StandsOutFromItsSurroundings) {
  const Item& it = GetParam();
  GameScreen s;
  if (!s.opened) GTEST_SKIP() << "no GL window (SDL offscreen driver)";
  VariblesGlobal::GameMode = 0;  // nobody interrupts the look around
  ASSERT_TRUE(s.Load("game"));
  s.Run(0.5f);  // the level start has placed the key items at their markers
  dh::GameObject* item = s.world->FindIncludingInactive(it.name);
  ASSERT_NE(item, nullptr) << it.name << " is not in chapter 1";
  item->SetActive(true);  // what the route's earlier steps reveal (the plank once sawn)
  const std::vector<dh::MeshRenderer*> renderers = RenderersOf(item);
  ASSERT_FALSE(renderers.empty()) << it.name << " draws nothing";
  if (it.container) Show(RenderersOf(s.world->Find(it.container)), false);
  if (dh::GameObject* canvas = s.world->Find("Canvas")) canvas->SetActive(false);

  // A camera of our own over every other one, looking at the item from around it.
  dh::GameObject* eye = s.world->InstantiateData(
      {{"name", "ScreensEye"},
       {"components",
        {{{"type", "Camera"}, {"depth", 50}, {"clearFlags", "SolidColor"},
          {"backgroundColor", {0, 0, 0, 1}}, {"fieldOfView", 60}}}}},
      "screens");
  ASSERT_NE(eye, nullptr);
  const dh::Vec3 centre = CentreOf(renderers, item->transform().position());
  View best;
  Image with;
  for (float distance : {1.4f, 2.2f, 3.5f, 5.5f})
    for (int k = 0; k < 12; ++k) {
      const float yaw = static_cast<float>(k) * 30.0f * 0.0174533f;
      const dh::Vec3 from = centre + dh::Vec3(std::sin(yaw) * distance, 0.7f,
                                              std::cos(yaw) * distance);
      eye->transform().SetPositionAndRotation(from, dh::Quat::LookRotation(centre - from));
      Show(renderers, true);
      with = s.Shoot();
      Show(renderers, false);
      const Image& without = s.Shoot();
      View v = Judge(with, without);
      // The whole item in sight with room around it: at most a third of the frame.
      const bool framed = v.itemPixels * 3 <= with.w * with.h && v.ring.n * 2 >= v.itemPixels / 4;
      if (framed && v.itemPixels > best.itemPixels) {
        best = std::move(v);
        s.image = with;
        s.Keep(std::string("item_") + it.name);
      }
    }
  Show(renderers, true);
  ASSERT_GE(best.itemPixels, kMinItemPixels) << it.name << " is hidden from every side";
  const double dl = std::fabs(best.item.Luma() - best.ring.Luma());
  const double dc = std::sqrt((best.item.r - best.ring.r) * (best.item.r - best.ring.r) +
                              (best.item.g - best.ring.g) * (best.item.g - best.ring.g) +
                              (best.item.b - best.ring.b) * (best.item.b - best.ring.b));
  std::printf("ITEM %s px %d item (%.0f %.0f %.0f) ring (%.0f %.0f %.0f) dl %.1f dc %.1f\n",
              it.name, best.itemPixels, best.item.r, best.item.g, best.item.b, best.ring.r,
              best.ring.g, best.ring.b, dl, dc);
  EXPECT_TRUE(dl >= kMinLumaDifference || dc >= kMinColourDistance)
      << it.name << ": item colour (" << best.item.r << ", " << best.item.g << ", "
      << best.item.b << ") against its surroundings (" << best.ring.r << ", " << best.ring.g
      << ", " << best.ring.b << "): brightness differs by " << dl << ", colour by " << dc;
}

std::string ItemName(const ::testing::TestParamInfo<Item>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Chapter1, CarRouteItem,
                         ::testing::Values(Item{"gm_Saw", nullptr}, Item{"Wood", nullptr},
                                           Item{"gm_wood", "Wood"}, Item{"gm_tabcode", nullptr},
                                           Item{"gm_axe", nullptr},
                                           Item{"CrateJerrycan", nullptr},
                                           Item{"gm_jerrycan", "CrateJerrycan"},
                                           Item{"Car", nullptr}),
                         ItemName);

}  // namespace
}  // namespace screentest
