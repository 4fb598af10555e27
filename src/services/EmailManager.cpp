/*
 * Shows a support address whose mailbox name comes from the host. Enabling the object sends the
 * request, and the host's reply arrives in setEmail, which either hides the object, rejects the
 * name or writes the label.
 */
#include "services/EmailManager.h"

#include "core/Log.h"
#include "core/Reflect.h"
#include "core/Settings.h"
#include "core/World.h"
#include "services/MyHelper.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace duskhouse {

DH_REFLECT(EmailManager) {
  t.Field("EmailNum", &EmailManager::EmailNum)
      .Field("TestValue", &EmailManager::TestValue)
      .Op("setEmail", &EmailManager::setEmail);
}

void EmailManager::OnEnable() {
  // The object's name and the callback's name tell the host where to deliver its answer.
  SetEmail(gameObject().name(), kCallback, TestValue);
  // The address is for reading, not a link.
  if (dh::Button* button = gameObject().GetComponent<dh::Button>()) button->SetEnabled(false);
}

void EmailManager::SetEmail(std::string_view objectName, std::string_view callback,
                            std::string_view value) {
  MyHelper::CallHost(world(), kHostMethod, objectName, callback, value);
}

void EmailManager::setEmail(std::string_view value) {
  // The host's "-1" means there is no address to show, so the whole object is hidden.
  if (value == "-1") {
    gameObject().SetActive(false);
    return;
  }
  // The domain is appended below, so a name that already has an "@" would give an address with
  // two.
  if (value.empty() || value.find('@') != std::string_view::npos) {
    dh::Log::Error("EmailManager: the host's mailbox name \"" + std::string(value) +
                   "\" cannot make a support address; the label keeps its text");
    return;
  }
  dh::Text* label = EmailNum.get();
  if (!label) {
    dh::Log::Error("EmailManager on \"" + gameObject().name() +
                   "\": no label set in EmailNum to show the support address");
    return;
  }
  const dh::Settings* settings = world().Get<dh::Settings>();
  const std::string domain =
      settings ? settings->supportMailDomain : dh::Settings{}.supportMailDomain;
  // Replaces the whole text, so a repeated answer does not pile up.
  label->text = std::string(kLabelPrefix) + std::string(value) + "@" + domain;
}

}  // namespace duskhouse
