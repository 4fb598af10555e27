/*
 * Drives a loaded list of steps against the running game, one frame at a time. Advance times the
 * current step and RunStep tries it once; when it completes, the next one starts within the same
 * frame. Movement and taps go to walker_, expectations to RouteChecks and raw input to script_,
 * which Load creates. Branches and typed codes insert new steps behind the current one, so steps_
 * can grow during a run. Once finished_ or failed_ is set, Advance does nothing until another
 * Load.
 */
#include "autoplay/AutoplayRoute.h"

#include <utility>

#include "autoplay/RouteChecks.h"
#include "core/GameObject.h"
#include "core/JsonReader.h"
#include "core/Log.h"
#include "core/World.h"
#include "render/TextMesh.h"
#include "ui/InputScript.h"

namespace duskhouse {

using dh::GameObject;

namespace {
// How the route's lines write figures.
constexpr auto Seconds = &RouteFormat::Seconds;
}  // namespace

AutoplayRoute::AutoplayRoute(dh::World& world) : world_(world), walker_(world) {}
// Defined here because the header only forward-declares InputScript, and unique_ptr needs the
// complete type to delete it.
AutoplayRoute::~AutoplayRoute() = default;

bool AutoplayRoute::IsRoute(const Json& doc) { return RouteFormat::IsRoute(doc); }

// A read error leaves the current route untouched, since its state is reset only in Load.
bool AutoplayRoute::LoadFile(const std::string& path) {
  const dh::JsonRead r = dh::JsonReader::ReadFile(path);
  if (!r.ok()) {
    dh::Log::Error("autoplay: route file " + r.error);
    return false;
  }
  return Load(r.value, path);
}

bool AutoplayRoute::Load(const Json& doc, std::string_view source) {
  source_ = std::string(source);
  index_ = 0;
  stepStarted_ = false;
  finished_ = failed_ = false;
  failure_.clear();
  if (!RouteFormat::Read(doc, source_, name_, steps_)) return false;
  // Made once and reused by later loads and by each input step, which loads its own steps into it.
  if (!script_) script_ = std::make_unique<dh::InputScript>(world_);
  return true;
}

// Call only while index_ points at a step, because the message describes steps_[index_]. The
// number is one-based, so index_ 2 is reported as step 3.
void AutoplayRoute::Fail(std::string_view why) {
  failed_ = true;
  failure_ = "autoplay: " + name_ + " step " + std::to_string(index_ + 1) + " (" +
             RouteFormat::Describe(steps_[index_]) + "): " + std::string(why);
  dh::Log::Error(failure_);
  walker_.ReleaseAll(true);
  if (quitAtEnd_) world_.app().Quit();
}

// The argument is evaluated first, so the walker has already acted for this frame when failed() is
// read. A failure takes precedence over done.
bool AutoplayRoute::Walker(bool done) {
  if (walker_.failed()) {
    Fail(walker_.TakeFailure());
    return false;
  }
  return done;
}

// With no steps it returns early and finished_ stays false, so exitCode() stays 1.
void AutoplayRoute::Advance() {
  if (finished_ || failed_ || steps_.empty()) return;
  walker_.ReleasePendingLook();
  while (index_ < steps_.size()) {
    Step& step = steps_[index_];
    if (!stepStarted_) {
      stepStarted_ = true;
      // The start time is taken when the step first runs, not when the route loads, so each
      // timeout counts from its own step.
      stepStart_ = walker_.Now();
      inputLoaded_ = false;
      walker_.BeginStep();
      dh::Log::Game("autoplay: step " + std::to_string(index_ + 1) + " " +
                    RouteFormat::Describe(step));
    }
    const bool done = RunStep(step);
    if (failed_) return;
    if (!done) return;
    // Clearing stepStarted_ makes the next pass set up the following step, in this same frame.
    ++index_;
    stepStarted_ = false;
  }
  finished_ = true;
  walker_.ReleaseAll(false);
  dh::Log::Game("autoplay: " + name_ + " finished (" + std::to_string(steps_.size()) + " steps)");
  if (quitAtEnd_) world_.app().Quit();
}

bool AutoplayRoute::RunStep(Step& step) {
  const double elapsed = walker_.Now() - stepStart_;
  switch (step.kind) {
    case Kind::Wait:
      // The small slack lets a wait end on the frame that reaches its time even if rounding leaves
      // elapsed just short.
      return elapsed >= step.seconds - 1e-6;
    case Kind::Log:
      dh::Log::Game("autoplay: " + step.written["log"].dump());
      return true;
    // Tested each frame until it holds. The test comes before the timeout, so a condition that
    // becomes true on the last frame still passes, and a failure reports the value seen on that
    // frame.
    case Kind::Expect: {
      std::string got;
      if (RouteChecks::Holds(world_, walker_.Player(), step.written["expect"], got)) return true;
      if (elapsed >= step.timeout) Fail("not so after " + Seconds(step.timeout) + "; " + got);
      return false;
    }
    case Kind::TapUi: {
      if (walker_.TapUi(step.target)) return true;
      if (elapsed >= step.timeout)
        Fail("no active UI object of that name in scene '" +
             world_.scenes().activeSceneName() + "'");
      return false;
    }
    case Kind::WalkTo:
      return Walker(walker_.Walk(step));
    case Kind::LookAt:
      return Walker(walker_.LookAt(step));
    case Kind::Tap:
      return Walker(walker_.TapObject(step));
    case Kind::If: {
      // Decided once, where the player stands now; the chosen branch plays next.
      const Json& c = step.written["if"];
      bool yes = false;
      std::string what;
      if (c.contains("object")) {
        what = c["object"].get<std::string>();
        yes = world_.Find(what) != nullptr;
      } else {
        what = c["reachable"].get<std::string>();
        yes = walker_.Reachable(what);
      }
      dh::Log::Game("autoplay: '" + what + "' " + (yes ? "yes" : "no"));
      const char* branch = yes ? "then" : "else";
      // The chosen steps go in right behind this one. If step 3 brings in two, they become steps 4
      // and 5 and the old step 4 becomes 6. Without the matching branch nothing is inserted and
      // the route moves on.
      std::vector<Step> chosen;
      if (step.written.contains(branch)) {
        const Json list = step.written[branch];
        for (size_t i = 0; i < list.size(); ++i) {
          Step inner;
          std::string error;
          if (RouteFormat::ReadStep(list[i], inner, error)) chosen.push_back(std::move(inner));
        }
      }
      // `step` is not used after this: the list grows behind it.
      steps_.insert(steps_.begin() + static_cast<std::ptrdiff_t>(index_ + 1), chosen.begin(),
                    chosen.end());
      return true;
    }
    case Kind::TypeCode: {
      // What the text shows now (this run's code), typed as taps on the key of each character.
      GameObject* from = world_.FindIncludingInactive(step.target);
      const dh::TextMesh* text = from ? from->GetComponent<dh::TextMesh>() : nullptr;
      if (!text || text->text.empty()) {
        Fail(from ? "it shows no text" : "no object of that name");
        return false;
      }
      const std::string pattern = step.written["keys"].get<std::string>();
      // The character replaces the two-character marker: with "CodeKey{}" and the text "42", the
      // steps become tap CodeKey4, wait 0.1, tap CodeKey2, wait 0.1.
      const size_t hole = pattern.find("{}");
      std::vector<Step> taps;
      for (size_t i = 0; i < text->text.size();) {
        // Whole UTF-8 characters, so a key may be labelled with any letter.
        size_t len = 1;
        const unsigned char c = static_cast<unsigned char>(text->text[i]);
        // The lead byte gives the length: 0xE6 is at least 0xE0 but below 0xF0, so three bytes
        // form one key label.
        if (c >= 0xF0) len = 4; else if (c >= 0xE0) len = 3; else if (c >= 0xC0) len = 2;
        const std::string ch = text->text.substr(i, len);
        i += len;
        if (ch == " " || ch == "\n") continue;
        Step tap;
        tap.kind = Kind::Tap;
        tap.target = pattern.substr(0, hole) + ch + pattern.substr(hole + 2);
        tap.timeout = step.timeout;
        tap.written = Json{{"tap", tap.target}};
        taps.push_back(tap);
        Step pause;
        pause.kind = Kind::Wait;
        pause.seconds = 0.1f;
        pause.written = Json{{"wait", 0.1}};
        taps.push_back(pause);
      }
      dh::Log::Game("autoplay: typing '" + text->text + "'");
      // `step` is not used after this: the list grows behind it.
      steps_.insert(steps_.begin() + static_cast<std::ptrdiff_t>(index_ + 1), taps.begin(),
                    taps.end());
      return true;
    }
    case Kind::Input: {
      // The first frame loads the script, and Feed runs from the next frame on. Advance clears
      // inputLoaded_ at each step's start, so a later input step loads its own script.
      if (!inputLoaded_) {
        inputLoaded_ = true;
        Json doc = {{"steps", step.written["input"]}};
        if (!script_->Load(doc, source_ + " step " + std::to_string(index_ + 1))) {
          Fail("its input steps are not an input script");
          return false;
        }
      } else {
        script_->Feed();
      }
      if (script_->done()) return true;
      // Only a timeout written in the route limits an input step; otherwise it runs until the
      // script is done.
      if (step.written.contains("timeout") && elapsed >= step.timeout) Fail("input still playing");
      return false;
    }
  }
  return false;
}

}  // namespace duskhouse
