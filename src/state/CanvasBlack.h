// One black letterbox bar of the chapter-1 opening ("UI/CanvasBlack" holds two). The bar
// slides towards the canvas centre line (world y 0, canvas units) and stops within 4 units of
// it; on arrival, or 10 seconds after it started, whichever comes first, it puts up its own
// chapter title "UI/Chapter1" under "CanvasBlack", once. The opening sequence that made the
// overlay removes it, bars and titles together.
#pragma once

#include "core/Component.h"

namespace duskhouse {

class CanvasBlack : public dh::Component {
  DH_COMPONENT(CanvasBlack, Component)
 public:
  int Parametr = 0;           // direction: 1 moves down, 2 moves up, anything else stays put
  float Speed = 16;           // canvas units per second; at start screen height / 30
  float PositionTop = 0;      // not used
  float PositionBottom = 0;   // not used
  bool StateChapter = false;  // true once this bar has put up its title
  float TimeChapter = 10;     // seconds until the title comes at the latest

  void Start() override;
  void Update() override;

 private:
  void ShowChapter();
};

}  // namespace duskhouse
