// The chapter choice (scene "chapters"). A chapter button puts up the loading panel and names
// the chapter's scene; a little over a second after the first press that scene loads, once.
// A second press within that second only changes which chapter loads (and puts up another
// loading panel): the timer is not restarted. The story buttons load at once, with no panel.
#pragma once

#include <cstdint>
#include <string>

#include "core/Component.h"

namespace duskhouse {

class selectchapter : public dh::Component {
  DH_COMPONENT(selectchapter, dh::Component)
 public:
  static constexpr float kLoadDelay = 1.0f;  // seconds of game time before the chosen chapter loads

  std::string NameChapter;  // the scene to load; empty until a chapter is chosen
  int32_t state = 0;        // 0 idle, 1 loading requested, 2 load issued
  float timerLoad = 0;      // seconds since the first choice

  void Update() override;

  void Chapter1();  // "game"
  void Chapter2();  // "game2"
  void Chapter3();  // "game3"
  void Story1();    // "game" at once
  void Story2();    // "game2" at once
  void SetLoading();

 private:
  void Choose(const char* scene);
};

}  // namespace duskhouse
