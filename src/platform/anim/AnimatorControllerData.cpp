/*
 * Turns the JSON form of an animator controller into tables linked by index, and looks names up in
 * them. Parse works in order of dependency: parameters and clips first, then the states that refer
 * to them, then the default state and the transitions, which refer to states and parameters. Names
 * become indices on the way, so a table must be filled before anything that refers to it is read.
 * A problem goes to the report callback and turns the result false while reading goes on; only a
 * root that is not an object ends it at once.
 */
#include "anim/AnimatorControllerData.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace dh {

namespace {

// The type test has to come first, since get<double>() throws on text, lists and objects.
bool Finite(const Json& j) { return j.is_number() && std::isfinite(j.get<double>()); }

// Matching is exact and case-sensitive. An unknown word returns false and leaves m as it was.
bool ReadMode(std::string_view s, ConditionMode& m) {
  if (s == "if") m = ConditionMode::If;
  else if (s == "ifNot") m = ConditionMode::IfNot;
  else if (s == "greater") m = ConditionMode::Greater;
  else if (s == "less") m = ConditionMode::Less;
  else if (s == "equals") m = ConditionMode::Equals;
  else if (s == "notEqual") m = ConditionMode::NotEqual;
  else return false;
  return true;
}

// Equality is for ints alone: ["speed", "equals", 1] is refused when speed is a float, while
// "greater" and "less" take both number types.
bool ModeFits(ConditionMode m, ParamType t) {
  switch (m) {
    case ConditionMode::If:
    case ConditionMode::IfNot: return t == ParamType::Bool || t == ParamType::Trigger;
    case ConditionMode::Greater:
    case ConditionMode::Less: return t == ParamType::Float || t == ParamType::Int;
    case ConditionMode::Equals:
    case ConditionMode::NotEqual: return t == ParamType::Int;
  }
  return false;
}

// Expects j to be an object, which the callers check beforehand. An unknown key is reported and so
// fails the parse, but the entry holding it is still read.
void CheckKeys(const Json& j, std::initializer_list<const char*> allowed, const std::string& where,
               const std::function<void(const std::string&)>& fail) {
  for (const auto& item : j.items()) {
    bool known = false;
    for (const char* a : allowed) known = known || item.key() == a;
    if (!known) fail(where + ": unknown key '" + item.key() + "'");
  }
}

}  // namespace

// Linear search that returns -1 for an unknown name. Parse also calls it on the half-filled table
// to detect a second declaration.
int AnimatorControllerData::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

// Works like FindParameter. During Parse it sees just the states accepted so far, which is why
// transitions are read after the whole state list.
int AnimatorControllerData::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

bool AnimatorControllerData::Parse(const Json& j, AnimatorControllerData& out, const ParseReport& report) {
  bool ok = true;
  // Reporting and clearing ok are tied together here, so a reported problem cannot end in a true
  // result.
  auto fail = [&](const std::string& what) {
    report(what);
    ok = false;
  };
  // Starts from empty tables, so a reused out keeps no old entries and new indices count from 0.
  out = AnimatorControllerData();
  if (!j.is_object()) {
    fail("a controller is an object with parameters, clips, states and transitions");
    return false;
  }
  CheckKeys(j, {"parameters", "clips", "states", "defaultState", "transitions", "anyStateTransitions"}, "controller", fail);

  if (auto it = j.find("parameters"); it != j.end()) {
    if (!it->is_array()) fail("'parameters' must be a list");
    else
      for (size_t i = 0; i < it->size(); ++i) {
        const Json& pj = (*it)[i];
        const std::string w = "parameter " + std::to_string(i);
        // For an entry that is not an object, end() is a mere placeholder; the condition below
        // tests is_object() first and never dereferences it.
        auto name = pj.is_object() ? pj.find("name") : pj.end();
        auto type = pj.is_object() ? pj.find("type") : pj.end();
        if (!pj.is_object() || name == pj.end() || !name->is_string() || name->get<std::string>().empty() ||
            type == pj.end() || !type->is_string()) {
          fail(w + ": expected {\"name\": text, \"type\": \"bool\"|\"float\"|\"int\"|\"trigger\"}");
          continue;
        }
        CheckKeys(pj, {"name", "type", "default"}, w, fail);
        ParamDef p;
        p.name = name->get<std::string>();
        const std::string t = type->get<std::string>();
        if (t == "bool") p.type = ParamType::Bool;
        else if (t == "float") p.type = ParamType::Float;
        else if (t == "int") p.type = ParamType::Int;
        else if (t == "trigger") p.type = ParamType::Trigger;
        else {
          fail(w + " '" + p.name + "': unknown type '" + t + "'");
          continue;
        }
        // The first declaration wins. Checking before the push keeps names unique, so a name leads
        // to one index.
        if (out.FindParameter(p.name) >= 0) {
          fail(w + ": '" + p.name + "' is declared twice");
          continue;
        }
        // A default that does not fit is reported and the built-in zero or false stays. An int
        // takes 1 but not 1.0, which JSON holds as a floating number; a float takes both.
        if (auto d = pj.find("default"); d != pj.end()) {
          if ((p.type == ParamType::Bool || p.type == ParamType::Trigger) && d->is_boolean()) p.defaultBool = d->get<bool>();
          else if (p.type == ParamType::Float && Finite(*d)) p.defaultFloat = d->get<float>();
          else if (p.type == ParamType::Int && d->is_number_integer()) p.defaultInt = d->get<int>();
          else fail(w + " '" + p.name + "': 'default' does not fit the type");
        }
        // Reached even after a bad default, so that conditions naming this parameter do not add
        // errors of their own.
        out.parameters.push_back(std::move(p));
      }
  }

  if (auto it = j.find("clips"); it != j.end()) {
    if (!it->is_object()) fail("'clips' must be an object of clips by name");
    else
      for (const auto& item : it->items()) {
        AnimationClip clip;
        // The clip parser reports through the callback itself, so only ok is cleared here. A
        // faulty clip is still stored, which lets states that name it resolve.
        if (!AnimationClip::Parse(item.value(), item.key(), clip, report)) ok = false;
        out.clips.push_back(std::move(clip));
      }
  }
  auto findClip = [&](std::string_view name) {
    for (size_t i = 0; i < out.clips.size(); ++i)
      if (out.clips[i].name == name) return static_cast<int>(i);
    return -1;
  };

  auto states = j.find("states");
  // The one section that must be present: defaultState starts as 0 and needs a first state to
  // point to.
  if (states == j.end() || !states->is_array() || states->empty()) {
    fail("'states' must be a non-empty list");
  } else {
    for (size_t i = 0; i < states->size(); ++i) {
      const Json& sj = (*states)[i];
      const std::string w = "state " + std::to_string(i);
      auto name = sj.is_object() ? sj.find("name") : sj.end();
      if (!sj.is_object() || name == sj.end() || !name->is_string() || name->get<std::string>().empty()) {
        fail(w + ": expected {\"name\": text, ...}");
        continue;
      }
      CheckKeys(sj, {"name", "clip", "speed", "speedParameter", "loop", "length"}, w, fail);
      StateDef s;
      s.name = name->get<std::string>();
      const std::string sw = "state '" + s.name + "'";
      // A repeated state is dropped and takes no index: from idle, idle, walk the table becomes
      // idle 0, walk 1.
      if (out.FindState(s.name) >= 0) {
        fail(sw + " is declared twice");
        continue;
      }
      // Leaving out the clip is allowed and gives an empty state. A name that is not found is
      // reported, and the state goes on as an empty one with the default length of 1 second.
      if (auto c = sj.find("clip"); c != sj.end()) {
        s.clip = c->is_string() ? findClip(c->get<std::string>()) : -1;
        if (s.clip < 0) fail(sw + ": no clip named " + c->dump());
      }
      // Must run before "loop" is read below, because the state's own value overrides the one
      // copied from the clip.
      if (s.clip >= 0) {
        s.length = out.clips[static_cast<size_t>(s.clip)].length;
        s.loop = out.clips[static_cast<size_t>(s.clip)].loop;
      }
      // Normalized times are fractions of the state's length, so zero and negative lengths are
      // refused. With a clip the length comes from the clip alone.
      if (auto v = sj.find("length"); v != sj.end()) {
        if (s.clip >= 0) fail(sw + ": 'length' is for states without a clip");
        else if (Finite(*v) && v->get<float>() > 0) s.length = v->get<float>();
        else fail(sw + ": 'length' must be a number above 0");
      }
      // Any finite number passes here, zero and negative ones included.
      if (auto v = sj.find("speed"); v != sj.end()) {
        if (Finite(*v)) s.speed = v->get<float>();
        else fail(sw + ": 'speed' must be a number");
      }
      if (auto v = sj.find("loop"); v != sj.end()) {
        if (v->is_boolean()) s.loop = v->get<bool>();
        else fail(sw + ": 'loop' must be true or false");
      }
      if (auto v = sj.find("speedParameter"); v != sj.end()) {
        s.speedParameter = v->is_string() ? out.FindParameter(v->get<std::string>()) : -1;
        // The test for -1 must stay in front, as it guards the table access. A parameter of
        // another type is reset to -1 below, so a stored index refers to a float parameter.
        if (s.speedParameter < 0 || out.parameters[static_cast<size_t>(s.speedParameter)].type != ParamType::Float) {
          fail(sw + ": 'speedParameter' must name a float parameter");
          s.speedParameter = -1;
        }
      }
      // A state with bad optional fields is kept with their defaults, so transitions to and from
      // it still resolve.
      out.states.push_back(std::move(s));
    }
  }

  if (auto it = j.find("defaultState"); it != j.end()) {
    // An unknown name leaves defaultState at 0, the first accepted state.
    const int d = it->is_string() ? out.FindState(it->get<std::string>()) : -1;
    if (d < 0) fail("'defaultState': no state named " + it->dump());
    else out.defaultState = d;
  }

  // Reads either transition list; `any` selects the allowed keys, whether "from" is required, and
  // where the index is filed.
  auto readTransitions = [&](const char* key, bool any) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_array()) {
      fail(std::string("'") + key + "' must be a list");
      return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
      const Json& tj = (*it)[i];
      const std::string w = std::string(key) + " " + std::to_string(i);
      if (!tj.is_object()) {
        fail(w + ": expected an object");
        continue;
      }
      if (any) CheckKeys(tj, {"to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"}, w, fail);
      else CheckKeys(tj, {"from", "to", "conditions", "exitTime", "duration", "offset"}, w, fail);
      TransitionDef t;
      // Tracks whether the transition can be stored, apart from ok. A bad duration or offset fails
      // the parse but keeps the transition with its default; a bad state name or condition drops
      // it.
      bool good = true;
      if (!any) {
        auto from = tj.find("from");
        t.from = from != tj.end() && from->is_string() ? out.FindState(from->get<std::string>()) : -1;
        if (t.from < 0) {
          fail(w + ": 'from' must name a state");
          good = false;
        }
      }
      auto to = tj.find("to");
      t.to = to != tj.end() && to->is_string() ? out.FindState(to->get<std::string>()) : -1;
      if (t.to < 0) {
        fail(w + ": 'to' must name a state");
        good = false;
      }
      if (auto c = tj.find("conditions"); c != tj.end()) {
        if (!c->is_array()) {
          fail(w + ": 'conditions' must be a list");
          good = false;
        } else {
          for (const Json& cj : *c) {
            Condition cond;
            // Accepts ["walk", "if"] and ["hits", "greater", 2]. The size test in front of cj[2]
            // keeps a two-part condition from reading a third element, and the mode text is read
            // only once the shape holds.
            const bool shape = cj.is_array() && (cj.size() == 2 || cj.size() == 3) && cj[0].is_string() && cj[1].is_string() &&
                               (cj.size() == 2 || Finite(cj[2]));
            if (!shape || !ReadMode(cj[1].get<std::string>(), cond.mode)) {
              fail(w + ": a condition is [parameter, mode] or [parameter, mode, threshold], got " + cj.dump());
              // The whole transition is given up, not just this condition: without it the
              // transition could fire on the remaining conditions alone. The loop goes on to
              // report further bad ones.
              good = false;
              continue;
            }
            cond.param = out.FindParameter(cj[0].get<std::string>());
            if (cond.param < 0) {
              fail(w + ": no parameter named '" + cj[0].get<std::string>() + "'");
              good = false;
              continue;
            }
            if (!ModeFits(cond.mode, out.parameters[static_cast<size_t>(cond.param)].type)) {
              fail(w + ": mode '" + cj[1].get<std::string>() + "' does not fit parameter '" + cj[0].get<std::string>() + "'");
              good = false;
              continue;
            }
            // Without a third element the threshold stays 0, so ["hits", "greater"] compares
            // against 0.
            if (cj.size() == 3) cond.threshold = cj[2].get<float>();
            t.conditions.push_back(cond);
          }
        }
      }
      // The flag is separate from the value because 0 is a valid exit time. A bad one leaves the
      // flag unset: with conditions the transition is kept without the wait, with none it is
      // dropped below.
      if (auto v = tj.find("exitTime"); v != tj.end()) {
        if (Finite(*v) && v->get<float>() >= 0) {
          t.hasExitTime = true;
          t.exitTime = v->get<float>();
        } else {
          fail(w + ": 'exitTime' must be a number of 0 or more");
        }
      }
      if (auto v = tj.find("duration"); v != tj.end()) {
        if (Finite(*v) && v->get<float>() >= 0) t.duration = v->get<float>();
        else fail(w + ": 'duration' must be a number of 0 or more");
      }
      if (auto v = tj.find("offset"); v != tj.end()) {
        if (Finite(*v) && v->get<float>() >= 0 && v->get<float>() <= 1) t.offset = v->get<float>();
        else fail(w + ": 'offset' must be a number from 0 to 1");
      }
      if (auto v = tj.find("canTransitionToSelf"); v != tj.end()) {
        if (v->is_boolean()) t.canTransitionToSelf = v->get<bool>();
        else fail(w + ": 'canTransitionToSelf' must be true or false");
      }
      if (t.conditions.empty() && !t.hasExitTime) {
        // Would fire every frame; the author almost surely meant "at the end of the state".
        fail(w + ": a transition needs conditions or an exitTime");
        good = false;
      }
      if (!good) continue;
      // Taken before the push, so it is the position the transition is about to get. Both kinds
      // share one table: two any-state transitions and then one from walk give anyState {0, 1} and
      // walk {2}. Dropped entries use no index.
      const int index = static_cast<int>(out.transitions.size());
      if (any) out.anyState.push_back(index);
      else out.states[static_cast<size_t>(t.from)].transitions.push_back(index);
      out.transitions.push_back(std::move(t));
    }
  };
  // Both calls need the parameters and states complete, since "from", "to" and conditions are
  // resolved at once.
  readTransitions("anyStateTransitions", true);
  readTransitions("transitions", false);
  return ok;
}

}  // namespace dh
