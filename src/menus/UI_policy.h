// The privacy and consent screen (scene "Policy"): the consent question, the partners list and
// the page shown after a refusal. Saved progress is loaded when the screen starts and saved by
// both answers; agreeing (at once, or from the refusal page) goes on to the main menu "main".
#pragma once

#include "core/Component.h"
#include "core/Ref.h"

namespace duskhouse {

class UI_policy : public dh::Component {
  DH_COMPONENT(UI_policy, dh::Component)
 public:
  // Set in the scene.
  dh::Ref<dh::GameObject> Panel1;  // the consent question
  dh::Ref<dh::GameObject> Panel2;  // the partners list
  dh::Ref<dh::GameObject> Panel3;  // the page after a refusal

  void Start() override;

  void btnShowParntners();
  void btnPanel2Back();
  void btnYes();
  void btnNo();
  void btnPanel3Agree();
  void btnPanel3Back();
  // Opens the privacy-policy page (the setting privacyPolicyUrl); with none set, logs a line.
  void btnPolicyWeb();

 private:
  void Show(bool one, bool two, bool three);
};

}  // namespace duskhouse
