/*
 * Loads a one-object scene holding a Pictures component and checks, after one frame, which text
 * its TextMesh shows. The numbers 1 to 7 pick a caption, and other numbers leave the scene's text
 * alone. A caption with no TextMesh to carry it must end in a logged error.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "state/StateTestSetup.h"
#include "core/Log.h"
#include "core/World.h"
#include "menus/VariblesGlobalText.h"
#include "render/TextMesh.h"

using namespace dh;
using namespace duskhouse;

namespace {

TEST(PicturesTest, EachNumberShowsItsCaptionAndOthersKeepTheScenesText) {
  dhtest::RegisterStateClasses();
  const struct {
    int number;
    const char* caption;  // null: the scene's own text stays
  } cases[] = {
      {1, VariblesGlobalText::NO_translate1},
      {2, VariblesGlobalText::NO_translate2},
      {3, VariblesGlobalText::Text19},
      {4, VariblesGlobalText::Text36},
      {5, VariblesGlobalText::Text47},
      {6, VariblesGlobalText::Text48},
      {7, VariblesGlobalText::Text52},
      {0, nullptr},
      {8, nullptr},
      {-1, nullptr},
  };
  for (const auto& c : cases) {
    // A new world for each row, so the sign starts from "scene text" again and not from the last
    // caption.
    World world{WorldConfig{"", true, 1}};
    Json yard = Json::parse(R"({"objects": [{"name": "Sign", "components": [
      {"type": "TextMesh", "text": "scene text"}, {"type": "Pictures"}]}]})");
    // Index 1 is the Pictures entry, so it has to stay second in the list above.
    yard["objects"][0]["components"][1]["Number"] = c.number;
    world.scenes().AddScene("yard", yard);
    world.scenes().LoadScene("yard");
    world.step(0.02f);
    EXPECT_EQ(world.Find("Sign")->GetComponent<TextMesh>()->text,
              c.caption ? c.caption : "scene text")
        << "Number " << c.number;
  }
}

TEST(PicturesTest, ACaptionWithoutATextMeshIsReported) {
  dhtest::RegisterStateClasses();
  World world{WorldConfig{"", true, 1}};
  world.scenes().AddScene("yard", Json::parse(R"({"objects": [
    {"name": "Sign", "components": [{"type": "Pictures", "Number": 3}]}]})"));
  // Capturing starts before the load, so errors from loading and from the first frame are both
  // caught.
  LogCapture log;
  world.scenes().LoadScene("yard");
  world.step(0.02f);
  EXPECT_TRUE(log.HasError("Sign"));
}

}  // namespace
