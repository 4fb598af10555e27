/*
 * Turns the frame's pointer downs, ups and moves into enter, exit, down, drag, up and click calls
 * on UI components, and answers hit-test queries. PointerPhase drives it: Raycast finds the object
 * under a point, FindHandler climbs from it to the component that reacts, and Down, Drag and Up
 * deliver the calls through SetHover and AsHandler. Each pointer's progress lives in its
 * PointerState slot, which the queries read as well. Handlers may disable or destroy components,
 * so targets are held as Ref and fetched again after a handler has run.
 */
#include "ui/EventSystem.h"

#include <algorithm>

#include "core/GameObject.h"
#include "core/Input.h"
#include "core/World.h"
#include "ui/Canvas.h"
#include "ui/FixedJoystick.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"
#include "ui/UiParts.h"

namespace dh {

namespace {
constexpr int kMaxDepth = 64;         // UI trees are shallow; deeper is broken data
constexpr int kMaxAncestors = 256;    // handler search up the hierarchy
}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {
  canvases_.reserve(16);
  roots_.reserve(16);
  joysticks_.reserve(4);
  // Canvases and sticks register as they are enabled; pick up those enabled before we came.
  std::vector<Canvas*> canvases;
  world.FindObjectsOfType(canvases);
  for (Canvas* c : canvases)
    if (c->isActiveAndEnabled()) AddCanvas(*c);
  std::vector<FixedJoystick*> sticks;
  world.FindObjectsOfType(sticks);
  for (FixedJoystick* j : sticks)
    if (j->isActiveAndEnabled()) AddJoystick(*j);
}

// ---- registration ----

void EventSystem::AddCanvas(Canvas& c) {
  // The duplicate check lets the constructor's scan and a component's own registration both name
  // the same canvas without it being laid out or hit-tested twice.
  if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
}

// Does nothing for a canvas that is not listed. Erasing in place keeps the order of the rest,
// which decides between canvases of equal sortingOrder.
void EventSystem::RemoveCanvas(Canvas& c) {
  auto it = std::find(canvases_.begin(), canvases_.end(), &c);
  if (it != canvases_.end()) canvases_.erase(it);
}

void EventSystem::AddJoystick(FixedJoystick& j) {
  if (std::find(joysticks_.begin(), joysticks_.end(), &j) == joysticks_.end()) joysticks_.push_back(&j);
}

void EventSystem::RemoveJoystick(FixedJoystick& j) {
  auto it = std::find(joysticks_.begin(), joysticks_.end(), &j);
  if (it != joysticks_.end()) joysticks_.erase(it);
}

// The lists hold raw pointers, so a destroyed canvas or joystick has to leave them here before the
// next loop dereferences it.
void EventSystem::OnComponentDestroyed(Component& c) {
  if (auto* canvas = dynamic_cast<Canvas*>(&c)) RemoveCanvas(*canvas);
  if (auto* j = dynamic_cast<FixedJoystick*>(&c)) RemoveJoystick(*j);
}

FixedJoystick* EventSystem::joystick() const {
  for (FixedJoystick* j : joysticks_)
    if (j->isActiveAndEnabled()) return j;
  return nullptr;
}

const std::vector<Canvas*>& EventSystem::rootCanvases() const {
  // Rebuilt on each use: a canvas may have been parented under another one since (a resource
  // made at the root, then moved under "Canvas"), and sortingOrder may have changed.
  roots_.clear();
  for (Canvas* c : canvases_)
    if (c->isActiveAndEnabled() && c->isRootCanvas()) roots_.push_back(c);
  // Insertion sort: stable (equal orders keep the order of enabling) and allocation-free.
  for (size_t i = 1; i < roots_.size(); ++i)
    for (size_t k = i; k > 0 && roots_[k - 1]->sortingOrder > roots_[k]->sortingOrder; --k) std::swap(roots_[k - 1], roots_[k]);
  // All callers share this one buffer. A later call, also one made through Raycast or drawList,
  // rewrites the list that an earlier caller still refers to.
  return roots_;
}

// UI changes made after the first call in a frame show up in the next frame's list, because the
// stored frame number blocks a second build.
const UiDrawList& EventSystem::drawList() const {
  int frame = world_.time().frameCount();
  if (drawListFrame_ != frame) {
    drawList_.Build(rootCanvases());
    drawListFrame_ = frame;
  }
  return drawList_;
}

// ---- hit testing ----

GameObject* EventSystem::Raycast(Vec2 screenPx) const {
  const std::vector<Canvas*>& roots = rootCanvases();
  // Roots are sorted bottom first, so the walk runs backwards. Each canvas converts the screen
  // point itself, and the first one with a hit ends the search.
  for (size_t i = roots.size(); i-- > 0;) {
    Canvas* c = roots[i];
    if (GameObject* hit = HitTest(c->gameObject(), {}, c->ScreenToWorld(screenPx), 0)) return hit;
  }
  return nullptr;
}

// Returns the hit object, with children tried before the object itself. A parent's rectangle does
// not clip its children: a child lying outside it can still be hit, and so can children of an
// object that has no graphic.
GameObject* EventSystem::HitTest(GameObject& go, const Rect& parentRect, Vec3 worldPoint, int depth) const {
  if (depth > kMaxDepth) return nullptr;
  const UiParts parts = UiParts::Of(go);
  Rect own;
  if (depth == 0) {
    // A root canvas has no parent rectangle to be placed in, so parentRect is ignored at depth 0
    // and callers pass an empty one.
    own = RectTransform::LayoutRectOf(go);
  } else if (parts.rect) {
    // Must precede the visit to the children and the InverseTransformPoint below, since both
    // depend on this object's transform matching its place in the parent.
    parts.rect->SyncTo(parentRect);
    own = parts.rect->RectIn(parentRect);
  }
  // Topmost first: the reverse of drawing order, so later children, then their parent.
  const std::vector<Transform*>& children = go.transform().children();
  for (size_t i = children.size(); i-- > 0;) {
    GameObject& child = children[i]->gameObject();
    if (!child.activeSelf()) continue;
    if (GameObject* hit = HitTest(child, own, worldPoint, depth + 1)) return hit;
  }
  // One rectangle per object: the first enabled graphic that takes pointers decides.
  const Graphic* target = nullptr;
  // With a single graphic the pointer found by UiParts saves a scan of the components. With
  // several, component order decides, and disabled graphics or those without raycastTarget are
  // passed over.
  if (parts.graphicCount == 1) {
    if (parts.graphic->enabled() && parts.graphic->raycastTarget) target = parts.graphic;
  } else if (parts.graphicCount > 1) {
    for (const auto& comp : go.components()) {
      const auto* g = dynamic_cast<const Graphic*>(comp.get());
      if (g && g->enabled() && g->raycastTarget) {
        target = g;
        break;
      }
    }
  }
  if (!target) return nullptr;
  // The rectangle is in the object's own space, so the point is brought there first. Depth (z)
  // plays no part in the test.
  Vec3 local = go.transform().InverseTransformPoint(worldPoint);
  return own.Contains({local.x, local.y}) ? &go : nullptr;
}

// PointerHandler is a separate base beside Component, not derived from it, so a dynamic_cast is
// needed to cross between the two.
PointerHandler* EventSystem::AsHandler(Component* c) { return c ? dynamic_cast<PointerHandler*>(c) : nullptr; }

// A disabled handler does not stop the climb; the next active one on the same object or above it
// is taken. The result is a Component, not a PointerHandler, so that callers can keep it in a Ref.
Component* EventSystem::FindHandler(GameObject* hit) {
  int depth = 0;
  for (Transform* t = hit ? &hit->transform() : nullptr; t && depth < kMaxAncestors; t = t->parent(), ++depth)
    for (const auto& comp : t->gameObject().components())
      if (comp->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(comp.get())) return comp.get();
  return nullptr;
}

// Climbs independently of FindHandler, so one press may select one object and send its down to
// another.
Selectable* EventSystem::FindSelectable(GameObject* hit) {
  int depth = 0;
  for (Transform* t = hit ? &hit->transform() : nullptr; t && depth < kMaxAncestors; t = t->parent(), ++depth)
    for (const auto& comp : t->gameObject().components())
      if (auto* s = dynamic_cast<Selectable*>(comp.get()); s && s->isActiveAndEnabled()) return s;
  return nullptr;
}

// ---- pointers ----

EventSystem::PointerState* EventSystem::Slot(int pointerId) const {
  if (pointerId == -1) return &pointers_[0];
  if (pointerId >= 0 && pointerId < kTouchSlots) return &pointers_[static_cast<size_t>(pointerId) + 1];
  return nullptr;
}

void EventSystem::NoteOver(PointerState& st, bool over) const {
  st.overUi = over;
  st.overFrame = world_.time().frameCount();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  PointerState* st = Slot(pointerId);
  if (!st) return false;
  // An answer noted this frame, at a down or up or by an earlier query, is reused. Otherwise one
  // raycast is made and noted, so repeated questions about a pointer in the same frame cost
  // nothing more.
  if (st->overFrame == world_.time().frameCount()) return st->overUi;
  const Input& in = world_.input();
  Vec2 pos;
  if (pointerId < 0) {
    pos = in.mousePosition();
  } else if (const Touch* t = in.FindTouch(pointerId)) {
    pos = t->position;
  } else {
    return false;
  }
  NoteOver(*st, Raycast(pos) != nullptr);
  return st->overUi;
}

bool EventSystem::IsPointerOverGameObject() const {
  if (mouseSeen_ && IsPointerOverGameObject(-1)) return true;
  const Input& in = world_.input();
  for (int i = 0; i < in.touchCount(); ++i)
    if (IsPointerOverGameObject(in.GetTouch(i).fingerId)) return true;
  return false;
}

GameObject* EventSystem::pressedObject(int pointerId) const {
  PointerState* st = Slot(pointerId);
  if (!st || !st->down) return nullptr;
  Component* c = st->press.get();
  return c ? &c->gameObject() : nullptr;
}

GameObject* EventSystem::hoveredObject(int pointerId) const {
  PointerState* st = Slot(pointerId);
  Component* c = st ? st->hover.get() : nullptr;
  return c ? &c->gameObject() : nullptr;
}

void EventSystem::SetHover(int pointerId, PointerState& st, Component* now, Vec2 pos) {
  Component* old = st.hover.get();
  // Moving between children of one handler changes nothing here, so the handler gets no exit and
  // enter pair for it.
  if (old == now) return;
  // Stored before the exit call, so that a query made from the exit handler already sees the new
  // target.
  st.hover = now;
  Ref<Component> next = now;
  PointerEventData e{pointerId, pos, {}, st.pressPosition};
  if (PointerHandler* h = AsHandler(old)) h->OnPointerExit(e);
  // The exit handler may have destroyed or disabled the next one.
  Component* c = next.get();
  if (c && c->isActiveAndEnabled() && st.hover == c) {
    if (PointerHandler* h = AsHandler(c)) h->OnPointerEnter(e);
  } else if (st.hover == c) {
    // The target was disabled before its enter was sent. Forgetting it keeps a later change from
    // sending an exit without an enter.
    st.hover = nullptr;
  }
}

void EventSystem::Down(int pointerId, Vec2 pos) {
  PointerState& st = *Slot(pointerId);
  // Releasing at the last delivered position means Up has no remaining movement to send as a drag.
  if (st.down) Up(pointerId, st.position);  // a lost release: keep downs and ups paired
  GameObject* hit = Raycast(pos);
  NoteOver(st, hit != nullptr);
  st.down = true;
  // Set before SetHover, so that the enter event already carries this press's position.
  st.position = st.pressPosition = pos;

  Selectable* sel = FindSelectable(hit);
  // The selection changes before any handler is called, so a handler sees the new one and may
  // replace it.
  selected_ = sel && sel->IsInteractable() ? &sel->gameObject() : nullptr;

  Ref<Component> handler = FindHandler(hit);
  SetHover(pointerId, st, handler.get(), pos);
  Component* c = handler.get();  // an enter handler may have removed it
  st.press = c;
  if (PointerHandler* h = AsHandler(c); h && c->isActiveAndEnabled()) h->OnPointerDown({pointerId, pos, {}, pos});
}

// The delta counts from the last delivered position: going from (100, 50) to (110, 45) gives (10,
// -5). Exit and enter calls come before OnDrag, so the pressed component is fetched only after
// they have run.
void EventSystem::Drag(int pointerId, PointerState& st, Vec2 pos) {
  Vec2 delta = pos - st.position;
  st.position = pos;
  SetHover(pointerId, st, FindHandler(Raycast(pos)), pos);
  Component* c = st.press.get();
  if (c && c->isActiveAndEnabled())
    if (PointerHandler* h = AsHandler(c)) h->OnDrag({pointerId, pos, delta, st.pressPosition});
}

void EventSystem::Up(int pointerId, Vec2 pos) {
  PointerState& st = *Slot(pointerId);
  if (!st.down) return;
  // Delivers the last stretch of movement first, so the handler's final OnDrag agrees with the
  // position in OnPointerUp.
  if (pos != st.position) Drag(pointerId, st, pos);
  GameObject* hit = Raycast(pos);
  NoteOver(st, hit != nullptr);
  Component* clickTarget = FindHandler(hit);
  Ref<Component> press = st.press;
  // Cleared before the handlers run: a query from OnPointerUp finds nothing pressed, and a
  // repeated release returns early. The local Ref still leads to the handler.
  st.down = false;
  st.press = nullptr;
  Ref<Component> clickRef = clickTarget;
  PointerEventData e{pointerId, pos, {}, st.pressPosition};
  if (PointerHandler* h = AsHandler(press.get())) {
    h->OnPointerUp(e);
    Component* c = press.get();  // the up handler may have destroyed or disabled it
    // The test on c also guards h, which points into the same component and would dangle if the up
    // handler had destroyed it.
    if (c && c == clickRef.get() && c->isActiveAndEnabled()) h->OnPointerClick(e);
  }
  // A lifted finger is over nothing; the mouse stays where it is.
  SetHover(pointerId, st, pointerId < 0 ? clickRef.get() : nullptr, pos);
}

// Passes rectangles from parent to child just as HitTest does; the two must stay in step, or hits
// would miss what is displayed.
void EventSystem::Layout(GameObject& go, const Rect& parentRect, int depth) const {
  if (depth > kMaxDepth) return;
  Rect own;
  if (depth == 0) {
    own = RectTransform::LayoutRectOf(go);
  } else if (const RectTransform* rt = UiParts::Of(go).rect) {
    rt->SyncTo(parentRect);
    own = rt->RectIn(parentRect);
  }
  const std::vector<Transform*>& children = go.transform().children();
  for (size_t i = 0; i < children.size(); ++i)
    if (children[i]->gameObject().activeSelf()) Layout(children[i]->gameObject(), own, depth + 1);
}

void EventSystem::PointerPhase(World& world) {
  const Input& in = world.input();
  {
    // The block ends this reference before any handler or Raycast can cause the shared list to be
    // rebuilt.
    const std::vector<Canvas*>& roots = rootCanvases();
    for (size_t i = 0; i < roots.size(); ++i) Layout(roots[i]->gameObject(), {}, 0);
  }
  // Index loops: handlers may enable or disable joysticks while we go.
  for (size_t i = 0; i < joysticks_.size(); ++i) joysticks_[i]->ReadKeys(in);

  const std::vector<PointerEvent>& events = in.pointerEvents();
  for (size_t i = 0; i < events.size(); ++i) {
    const PointerEvent& ev = events[i];
    // Drops events whose id has no slot, because Down and Up dereference the slot without a check.
    if (!Slot(ev.pointerId)) continue;
    if (ev.pointerId < 0) mouseSeen_ = true;
    if (ev.down) Down(ev.pointerId, ev.position);
    else Up(ev.pointerId, ev.position);
  }

  // Moves of the pointers still down since the last event they delivered.
  for (int id = -1; id < kTouchSlots; ++id) {
    PointerState& st = *Slot(id);
    if (!st.down) continue;
    Vec2 pos;
    if (!in.PointerPosition(id, pos)) continue;
    // A pointer whose last event already reported its current position gets no empty drag.
    if (pos != st.position) Drag(id, st, pos);
  }

  // The mouse hovers with its button up too; what lies under it may have moved meanwhile.
  if (!mouseSeen_ && in.mousePosition() != Vec2{}) mouseSeen_ = true;
  PointerState& mouse = *Slot(-1);
  // While the button is down, Drag keeps the hover up to date instead.
  if (mouseSeen_ && !mouse.down) {
    mouse.position = in.mousePosition();
    GameObject* hit = Raycast(mouse.position);
    NoteOver(mouse, hit != nullptr);
    SetHover(-1, mouse, FindHandler(hit), mouse.position);
  }
}

}  // namespace dh
