/*
 * Turns raw device state into named action state for each player, once a frame.
 * InputMapping::Update refreshes the custom controllers, lets the mapper take a capture, and then
 * has each player walk the bindings of its enabled maps and fold them into one ActionState per
 * action, which the Get queries read until the next update. Configure has to run first: it sizes
 * the players' arrays so that an action's index in the configuration is also its index in
 * actions_. Players point back to the mapping, and the mapping keeps a pointer to the
 * configuration, so both must outlive the players' use.
 */
#include "engine/input/input_mapping.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine::input {
namespace {

// Resolved element codes: buttons and keys as they are, axes offset by this.
constexpr int kAxisCode = 100;

// What one binding contributes in a frame. The analog flag picks how it is merged into an axis
// action: analog values compete by size, digital ones are added up.
struct Reading {
  bool held = false;
  float value = 0;  // the axis value, or 1 for a held button
  bool analog = false;
};

// A half range yields 0 to 1 in its own direction: with Negative, -0.6 gives 0.6 and 0.6 gives 0.
// Full keeps the sign.
float HalfValue(float v, AxisRange half) {
  if (half == AxisRange::Positive) return std::max(0.0f, v);
  if (half == AxisRange::Negative) return std::max(0.0f, -v);
  return v;
}

}  // namespace

// ---- CustomController -----------------------------------------------------

CustomController::CustomController(int id, const CustomControllerDef& def)
    : id_(id),
      tag_(def.tag),
      buttonNames_(def.buttons),
      axisNames_(def.axes),
      axes_(def.axes.size(), 0.0f),
      pending_(def.buttons.size(), false) {}

// The value waits in pending_ until Apply, so of several calls between two updates only the last
// one counts. Nothing clears it afterwards: a button set to true stays held until it is set to
// false.
void CustomController::SetButtonValue(int index, bool pressed) {
  if (index < 0 || index >= ButtonCount()) return;
  pending_[static_cast<std::size_t>(index)] = pressed;
}

void CustomController::SetAxisValue(int index, float value) {
  // A NaN would pass through std::clamp unchanged and spoil later comparisons, so values that are
  // not finite are dropped and the old one stays. Unlike buttons, an axis changes at once, without
  // waiting for Apply.
  if (index < 0 || index >= AxisCount() || !std::isfinite(value)) return;
  axes_[static_cast<std::size_t>(index)] = std::clamp(value, -1.0f, 1.0f);
}

float CustomController::Axis(int index) const {
  if (index < 0 || index >= AxisCount()) return 0.0f;
  return axes_[static_cast<std::size_t>(index)];
}

int CustomController::ButtonIndex(std::string_view name) const {
  for (std::size_t i = 0; i < buttonNames_.size(); ++i) {
    if (buttonNames_[i] == name) return static_cast<int>(i);
  }
  return -1;
}

int CustomController::AxisIndex(std::string_view name) const {
  for (std::size_t i = 0; i < axisNames_.size(); ++i) {
    if (axisNames_[i] == name) return static_cast<int>(i);
  }
  return -1;
}

void CustomController::BeginFrame() {
  buttons_.BeginFrame();
}

void CustomController::Apply() {
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    if (pending_[i]) {
      buttons_.Press(static_cast<std::int64_t>(i));
    } else {
      buttons_.Release(static_cast<std::int64_t>(i));
    }
  }
}

// Callbacks go through the setters, so the same range checks and clamping hold. They overwrite
// whatever was set by code earlier in the frame.
void CustomController::Pull() {
  if (buttonCallback_) {
    for (int i = 0; i < ButtonCount(); ++i)
      SetButtonValue(i, buttonCallback_(i));
  }
  if (axisCallback_) {
    for (int i = 0; i < AxisCount(); ++i)
      SetAxisValue(i, axisCallback_(i));
  }
}

// ---- InputPlayer ----------------------------------------------------------

const InputPlayer::ActionState* InputPlayer::State(std::string_view action) const {
  // A null result means an unknown action, which each caller has to test for. A known index fits
  // actions_, because Configure sizes it to the configuration's action list.
  int i = mapping_->ActionIndex(action);
  return i < 0 ? nullptr : &actions_[static_cast<std::size_t>(i)];
}

bool InputPlayer::GetButtonDown(std::string_view action) const {
  auto* s = State(action);
  // The edge compares the last two player updates, so it stays true for one whole frame however
  // often it is asked.
  return s && s->held && !s->wasHeld;
}

bool InputPlayer::GetButton(std::string_view action) const {
  auto* s = State(action);
  return s && s->held;
}

bool InputPlayer::GetButtonUp(std::string_view action) const {
  auto* s = State(action);
  return s && !s->held && s->wasHeld;
}

bool InputPlayer::GetButtonLongPress(std::string_view action) const {
  int i = mapping_->ActionIndex(action);
  if (i < 0) return false;
  float d = mapping_->config_->actions[static_cast<std::size_t>(i)].longPressSeconds;
  // An action without a positive time of its own falls back to the time shared by the whole
  // configuration.
  return GetButtonLongPress(action, d > 0 ? d : mapping_->config_->longPressSeconds);
}

bool InputPlayer::GetButtonLongPress(std::string_view action, float seconds) const {
  auto* s = State(action);
  // now_ is the time of the last Update, not the current clock, so the answer does not change
  // within a frame.
  return s && s->held && now_ - s->heldSince >= seconds;
}

bool InputPlayer::GetButtonLongPressDown(std::string_view action) const {
  auto* s = State(action);
  if (!s || !GetButtonLongPress(action)) return false;
  int i = mapping_->ActionIndex(action);
  float d = mapping_->config_->actions[static_cast<std::size_t>(i)].longPressSeconds;
  if (d <= 0) d = mapping_->config_->longPressSeconds;
  // True only in the frame that crosses the limit. With d = 0.5, a hold of 0.48 s last frame and
  // 0.51 s now gives true; in the next frame previousHeldFor is 0.51 and it gives false. The
  // wasHeld test covers a limit of 0, where the press frame itself counts and 0 < 0 would miss it.
  return !s->wasHeld || s->previousHeldFor < d;
}

float InputPlayer::GetAxisRaw(std::string_view action) const {
  auto* s = State(action);
  if (!s) return 0.0f;
  float dz = mapping_->config_->deadZone;
  return std::fabs(s->value) <= dz ? 0.0f : s->value;
}

float InputPlayer::GetAxis(std::string_view action) const {
  auto* s = State(action);
  if (!s) return 0.0f;
  // The upper bound of 0.99 keeps the divisor below from reaching zero.
  float dz = std::clamp(mapping_->config_->deadZone, 0.0f, 0.99f);
  float a = std::fabs(s->value);
  if (a <= dz) return 0.0f;
  // Rescaling lets the output start at 0 at the edge of the dead zone instead of jumping. With dz
  // = 0.2, a value of -0.6 becomes (0.6 - 0.2) / 0.8 = 0.5, and the sign is put back to give -0.5.
  return std::copysign(std::min(1.0f, (a - dz) / (1.0f - dz)), s->value);
}

bool InputPlayer::GetAnyButtonDown() const {
  // This reads the devices directly, so unbound buttons and those of disabled categories count
  // too. Axis halves are not looked at.
  if (hasKeyboard_ && mapping_->keyboard_.Keys().AnyDown()) return true;
  for (int id : pads_) {
    if (const Pad* p = mapping_->pads_.Find(id); p && p->Buttons().AnyDown()) return true;
  }
  for (int c : customs_) {
    if (mapping_->customs_[static_cast<std::size_t>(c)]->Buttons().AnyDown()) return true;
  }
  return false;
}

// Takes effect at the next Update. An action held only through maps of a category that was
// switched off then reads as released, with GetButtonUp true for that frame.
void InputPlayer::SetCategoryEnabled(std::string_view category, bool enabled) {
  if (enabled) {
    enabled_.emplace(category);
  } else if (auto it = enabled_.find(category); it != enabled_.end()) {
    enabled_.erase(it);
  }
}

bool InputPlayer::IsCategoryEnabled(std::string_view category) const {
  return enabled_.find(category) != enabled_.end();
}

std::vector<ControllerRef> InputPlayer::Controllers() const {
  std::vector<ControllerRef> out;
  if (hasKeyboard_) out.push_back({ControllerType::Keyboard, 0});
  for (int id : pads_)
    out.push_back({ControllerType::Joystick, id});
  for (int c : customs_)
    out.push_back({ControllerType::Custom, c});
  return out;
}

bool InputPlayer::HasController(ControllerRef c) const {
  switch (c.type) {
    case ControllerType::Keyboard: return hasKeyboard_ && c.id == 0;
    case ControllerType::Joystick: return std::find(pads_.begin(), pads_.end(), c.id) != pads_.end();
    case ControllerType::Custom: return std::find(customs_.begin(), customs_.end(), c.id) != customs_.end();
  }
  return false;
}

CustomController* InputPlayer::FindCustomController(std::string_view tag) const {
  for (int c : customs_) {
    if (mapping_->customs_[static_cast<std::size_t>(c)]->Tag() == tag)
      return mapping_->customs_[static_cast<std::size_t>(c)].get();
  }
  return nullptr;
}

// The pointers lead into maps_, so do not keep them: loading defaults, importing a map or
// reassigning a pad can move or remove the elements.
std::vector<const ControllerMap*> InputPlayer::Maps(ControllerRef c) const {
  std::vector<const ControllerMap*> out;
  for (auto& s : maps_) {
    if (s.controller == c) out.push_back(&s.map);
  }
  return out;
}

ControllerMap* InputPlayer::GetMap(ControllerRef c, std::string_view category, std::string_view layout) {
  for (auto& s : maps_) {
    if (s.controller == c && s.map.category == category && s.map.layout == layout) return &s.map;
  }
  return nullptr;
}

void InputPlayer::LoadDefaults(ControllerRef c) {
  // All maps of this controller go, including imported and rebound ones, before the defaults are
  // built again.
  std::erase_if(maps_, [c](const Slot& s) { return s.controller == c; });
  std::string tag;
  // The id is used as an index without a check, so c must be a controller the player really has.
  // Callers pass entries of Controllers() or a pad just assigned.
  if (c.type == ControllerType::Custom) tag = mapping_->customs_[static_cast<std::size_t>(c.id)]->Tag();
  for (auto& d : defaults_) {
    if (d.controller != c.type) continue;
    // A default that has no matching map in the configuration is skipped, leaving the player
    // without a map for that category and layout.
    if (const InputMapDef* def = mapping_->FindDefault(c.type, d.category, d.layout, tag))
      maps_.push_back(Slot{c, ControllerMap::FromDef(*def)});
  }
}

void InputPlayer::LoadDefaultMaps(ControllerType type) {
  for (auto c : Controllers()) {
    if (c.type == type) LoadDefaults(c);
  }
}

// Stops at the first problem and writes its reason to *why, which must not be null. For a custom
// controller the id is used as an index, so ImportMap checks HasController beforehand.
bool InputPlayer::ValidateMap(const ControllerMap& m, ControllerRef c, std::string* why) const {
  const InputConfig& cfg = *mapping_->config_;
  if (m.controllerType != c.type) {
    *why = "the map is for another kind of controller";
    return false;
  }
  if (!cfg.HasCategory(m.category)) {
    *why = "unknown map category '" + m.category + "'";
    return false;
  }
  if (!cfg.HasLayout(m.layout)) {
    *why = "unknown layout '" + m.layout + "'";
    return false;
  }
  std::string tag;
  if (c.type == ControllerType::Custom) tag = mapping_->customs_[static_cast<std::size_t>(c.id)]->Tag();
  for (auto& b : m.Bindings()) {
    if (!cfg.FindAction(b.action)) {
      *why = "unknown action '" + b.action + "'";
      return false;
    }
    if (!mapping_->ElementExists(c, b.element, tag)) {
      *why = "the controller has no element '" + b.element + "'";
      return false;
    }
  }
  return true;
}

bool InputPlayer::ImportMap(ControllerRef c, std::string_view json) {
  if (!HasController(c)) return false;
  std::string why;
  std::optional<ControllerMap> m = ControllerMap::FromJson(json, &why);
  if (m && !ValidateMap(*m, c, &why)) m.reset();
  if (!m) {
    Log::Error("{}: a controller map was refused ({}); the map in use stays", name_, why);
    return false;
  }
  // GetMap and ExportMap return the first match, so a second map with the same controller,
  // category and layout would be out of their reach. Replacing in place avoids that, and nothing
  // is touched until the new map has passed validation.
  if (ControllerMap* old = GetMap(c, m->category, m->layout)) {
    *old = std::move(*m);
  } else {
    maps_.push_back(Slot{c, std::move(*m)});
  }
  return true;
}

std::string InputPlayer::ExportMap(ControllerRef c, std::string_view category, std::string_view layout) const {
  for (auto& s : maps_) {
    if (s.controller == c && s.map.category == category && s.map.layout == layout) return s.map.ToJson();
  }
  return {};
}

// Works in three passes: gather the readings of all active bindings per action, move every
// ActionState on by one frame, then note which controller was used. Gathering first lets several
// bindings feed one action without the order of maps creating false edges.
void InputPlayer::Update(double now) {
  const double before = now_;
  now_ = now;
  const std::size_t n = actions_.size();
  // This frame's readings, in buffers kept from frame to frame.
  std::vector<char>& pressed = pressedScratch_;
  std::vector<float>& digital = digitalScratch_;
  std::vector<float>& analog = analogScratch_;
  pressed.assign(n, 0);
  digital.assign(n, 0.0f);
  analog.assign(n, 0.0f);
  const InputConfig& cfg = *mapping_->config_;

  for (auto& slot : maps_) {
    if (!IsCategoryEnabled(slot.map.category)) continue;
    const ControllerRef c = slot.controller;
    const Pad* pad = c.type == ControllerType::Joystick ? mapping_->pads_.Find(c.id) : nullptr;
    if (c.type == ControllerType::Joystick && !pad) continue;  // unplugged: its maps press nothing
    const CustomController* custom =
        c.type == ControllerType::Custom ? mapping_->customs_[static_cast<std::size_t>(c.id)].get() : nullptr;

    for (auto& b : slot.map.Bindings()) {
      int a = mapping_->ActionIndex(b.action);
      if (a < 0) continue;
      // Element names are looked up on first use and the code is kept in the binding. Whoever
      // changes the element must set the code back to kUnresolved.
      if (b.code == ActionElementMap::kUnresolved) {
        switch (c.type) {
          case ControllerType::Keyboard: b.code = KeyFromName(b.element); break;
          case ControllerType::Joystick: {
            int btn = PadButtonFromName(b.element);
            int ax = PadAxisFromName(b.element);
            // A name that fits both a button and an axis is taken as the button. Axis 2 is stored
            // as 102, so button codes have to stay below kAxisCode.
            b.code = btn >= 0 ? btn : (ax >= 0 ? kAxisCode + ax : -1);
            break;
          }
          case ControllerType::Custom: {
            int btn = custom->ButtonIndex(b.element);
            int ax = custom->AxisIndex(b.element);
            b.code = btn >= 0 ? btn : (ax >= 0 ? kAxisCode + ax : -1);
            break;
          }
        }
      }
      // Key code 0 means that the name is no key, while for pads and custom controllers 0 is a
      // valid first button.
      if (b.code < 0 || (c.type == ControllerType::Keyboard && b.code == 0)) continue;

      Reading r;
      // Keyboards are left out of the test because a key code may itself be 100 or more.
      const bool isAxis = c.type != ControllerType::Keyboard && b.code >= kAxisCode;
      if (c.type == ControllerType::Keyboard) {
        r.held = mapping_->keyboard_.Keys().Held(b.code);
      } else if (!isAxis) {
        r.held = pad ? pad->Button(b.code) : custom->Button(b.code);
      } else {
        int ax = b.code - kAxisCode;
        float v = pad ? pad->Axis(ax) : custom->Axis(ax);
        // Inversion comes before the half is cut out: a raw -0.8 with invert and Positive gives
        // 0.8, not 0.
        if (b.invert) v = -v;
        r.analog = true;
        r.value = HalfValue(v, b.elementRange);
        if (b.elementRange == AxisRange::Full) {
          // For an axis element, held matters only to Button actions; axis actions use the value.
          r.held = std::fabs(v) >= Pad::kHalfPress;
        } else if (pad) {
          // The pad's half buttons carry the hysteresis and the spring-back guard.
          bool positive = (b.elementRange == AxisRange::Positive) != b.invert;
          // Half is asked about the physical side, so invert swaps it: a Positive binding with
          // invert reads the negative half.
          r.held = pad->Half(ax, positive);
        } else {
          // Custom axes keep no half-button state, so a plain threshold decides each frame.
          r.held = r.value >= Pad::kHalfPress;
        }
      }
      if (!r.analog) r.value = r.held ? 1.0f : 0.0f;

      auto ai = static_cast<std::size_t>(a);
      if (cfg.actions[ai].type == ActionType::Button) {
        // One held binding is enough, and releasing one of two held keys does not release the
        // action.
        if (r.held) pressed[ai] = 1;
      } else {
        // The binding's range gives the direction on the action, such as a key that pushes it to
        // -1. It is separate from elementRange, which picks the half of the physical axis.
        float sign = b.range == AxisRange::Negative ? -1.0f : 1.0f;
        if (r.analog) {
          float v = r.value * sign;
          // The strongest deflection wins, so two sticks bound to one action do not add up.
          if (std::fabs(v) > std::fabs(analog[ai])) analog[ai] = v;
        } else {
          // Digital readings are summed so that opposite keys cancel out: 1 and -1 leave 0.
          digital[ai] += r.value * sign;
        }
      }
    }
  }

  for (std::size_t i = 0; i < n; ++i) {
    ActionState& s = actions_[i];
    // Has to be worked out before held and heldSince are overwritten below; it is the length of
    // the hold as of the previous update.
    s.previousHeldFor = s.held ? before - s.heldSince : 0;
    s.wasHeld = s.held;
    if (cfg.actions[i].type == ActionType::Button) {
      s.value = pressed[i] ? 1.0f : 0.0f;
      s.held = pressed[i] != 0;
    } else {
      // Two keys in the same direction sum to 2 and are cut back to 1.
      float d = std::clamp(digital[i], -1.0f, 1.0f);
      // The larger magnitude wins, and a tie goes to the digital side. With d = 0 and analog -0.7
      // the result is -0.7; with d = 1 it is 1.
      s.value = std::fabs(d) >= std::fabs(analog[i]) ? d : analog[i];
      // The same limit as in GetAxisRaw, so the button queries on an axis action agree with its
      // raw value.
      s.held = std::fabs(s.value) > cfg.deadZone;
    }
    // Set only on the press edge, so the long-press time runs on while the action passes from one
    // binding to another without a gap.
    if (s.held && !s.wasHeld) s.heldSince = now;
  }

  // Only fresh presses count, not holds. Controllers are visited in the order keyboard, pads,
  // custom ones, so when several are used in one frame the last visited is kept. Pushing a custom
  // controller's axis does not count.
  auto noteUse = [&](ControllerRef c) {
    bool used = false;
    if (c.type == ControllerType::Keyboard) {
      used = mapping_->keyboard_.Keys().AnyDown();
    } else if (c.type == ControllerType::Joystick) {
      const Pad* p = mapping_->pads_.Find(c.id);
      used = p && (p->Buttons().AnyDown() || p->Halves().AnyDown());
    } else {
      used = mapping_->customs_[static_cast<std::size_t>(c.id)]->Buttons().AnyDown();
    }
    if (used) lastActive_ = c;
  };
  if (hasKeyboard_) noteUse({ControllerType::Keyboard, 0});
  for (int id : pads_)
    noteUse({ControllerType::Joystick, id});
  for (int c : customs_)
    noteUse({ControllerType::Custom, c});
  // A pad that was unplugged or handed to another player must not remain the last active
  // controller.
  if (lastActive_ && !HasController(*lastActive_)) lastActive_.reset();
}

// ---- InputMapper ----------------------------------------------------------

bool InputMapper::Start(const MapperContext& context) {
  // A running capture is cancelled before the new request is checked, so it is gone even when this
  // call returns false.
  if (running_) Finish(MapperStop::Cancelled);
  InputPlayer* p = mapping_.GetPlayer(context.playerName);
  if (!p || !p->GetMap(context.controller, context.category, context.layout) ||
      mapping_.ActionIndex(context.action) < 0) {
    Log::Warning("a capture for '{}' of {} has no map to change", context.action, context.playerName);
    return false;
  }
  context_ = context;
  running_ = true;
  // A negative value marks that no frame has been seen yet; Update puts in the real start time.
  startedAt_ = -1;
  return true;
}

void InputMapper::Stop() {
  if (running_) Finish(MapperStop::Cancelled);
}

void InputMapper::Finish(MapperStop why) {
  // Cleared before the event goes out, so a handler of OnStopped already sees IsRunning() as
  // false.
  running_ = false;
  stopped_.OnNext(why);
}

void InputMapper::Update(double now, std::uint64_t) {
  if (!running_) return;
  // The time limit counts from the first frame after the capture began, and
  // only presses made from then on are taken.
  if (startedAt_ < 0) startedAt_ = now;
  // Looked up anew each frame, because a pad can be unplugged or the mapping configured again
  // during a capture, and a stored pointer would dangle.
  InputPlayer* p = mapping_.GetPlayer(context_.playerName);
  ControllerMap* map = p ? p->GetMap(context_.controller, context_.category, context_.layout) : nullptr;
  if (!map) {
    Finish(MapperStop::Cancelled);
    return;
  }
  std::string element;
  AxisRange elementRange = AxisRange::Full;
  const ControllerRef c = context_.controller;
  if (c.type == ControllerType::Keyboard) {
    std::int64_t key = mapping_.keyboard_.Keys().FirstDown();
    if (key > 0) element = KeyName(static_cast<int>(key));
  } else if (c.type == ControllerType::Joystick) {
    if (const Pad* pad = mapping_.pads_.Find(c.id)) {
      std::int64_t b = pad->Buttons().FirstDown();
      std::int64_t h = pad->Halves().FirstDown();
      // A button takes precedence over an axis half pressed in the same frame.
      if (b >= 0) {
        element = PadButtonName(static_cast<int>(b));
      } else if (h >= 0) {
        // Halves are numbered in pairs per axis, positive first: h = 5 is the negative half of
        // axis 2.
        element = PadAxisName(static_cast<int>(h / 2));
        elementRange = h % 2 == 0 ? AxisRange::Positive : AxisRange::Negative;
      }
    }
  } else if (CustomController* cc = mapping_.GetCustomController(c.id)) {
    std::int64_t b = cc->Buttons().FirstDown();
    if (b >= 0) element = cc->ButtonNames()[static_cast<std::size_t>(b)];
  }

  if (element.empty()) {
    // Checked only in frames without a press, so a press in the very frame the limit runs out is
    // still accepted.
    if (now - startedAt_ >= timeoutSeconds) Finish(MapperStop::TimedOut);
    return;
  }

  ActionElementMap* replace = map->Find(context_.replaceBindingId);
  std::vector<int> clashes;
  for (auto& b : map->Bindings()) {
    // Both the element and its half must match, so the two halves of one stick axis can serve
    // different bindings. The binding being replaced is spared.
    if (b.element == element && b.elementRange == elementRange && (!replace || b.id != replace->id))
      clashes.push_back(b.id);
  }
  // Ids are collected first and removed here, so that the list is not changed while it is being
  // walked.
  for (int id : clashes)
    map->Remove(id);
  // Found again because the removals may have shifted the bindings and left the earlier pointer
  // stale.
  replace = map->Find(context_.replaceBindingId);
  int id;
  if (replace) {
    replace->element = element;
    replace->range = context_.range;
    replace->elementRange = elementRange;
    replace->invert = false;
    // Without this the binding would go on reading the old element through its stored code.
    replace->code = ActionElementMap::kUnresolved;
    id = replace->id;
  } else {
    id = map->Add(ActionElementMap{0, context_.action, element, context_.range, elementRange, false});
  }
  // Subscribers get the result before the stop notice, by which time the map is already changed.
  mapped_.OnNext(MapperResult{context_, element, id});
  Finish(MapperStop::Mapped);
}

// ---- InputMapping ---------------------------------------------------------

InputMapping::InputMapping(const Keyboard& keyboard, const Pads& pads)
    : keyboard_(keyboard), pads_(pads), mapper_(*this) {}

InputMapping::~InputMapping() = default;

// Destroys all players and custom controllers, so pointers to them from before the call are
// invalid, and imported or rebound maps are lost. Subscriptions to the events stay.
void InputMapping::Configure(const InputConfig& config) {
  config_ = &config;
  players_.clear();
  customs_.clear();
  actionIndex_.clear();
  for (std::size_t i = 0; i < config.actions.size(); ++i)
    actionIndex_.emplace(config.actions[i].name, static_cast<int>(i));
  // The id given here equals the position in customs_; players store these ids and index the
  // vector with them directly.
  for (std::size_t i = 0; i < config.customControllers.size(); ++i)
    customs_.push_back(std::make_unique<CustomController>(static_cast<int>(i), config.customControllers[i]));

  for (std::size_t i = 0; i < config.players.size(); ++i) {
    const InputPlayerDef& d = config.players[i];
    auto p = std::make_unique<InputPlayer>();
    p->mapping_ = this;
    p->id_ = static_cast<int>(i);
    p->name_ = d.name;
    p->hasKeyboard_ = d.keyboard;
    p->maxPads_ = d.maxPads;
    p->defaults_ = d.maps;
    p->actions_.resize(config.actions.size());
    for (auto& c : d.enabledCategories)
      p->enabled_.insert(c);
    for (auto& tag : d.customControllers) {
      // Every controller with the tag is handed over, and several players may name the same tag
      // and so share a controller.
      for (auto& c : customs_) {
        if (c->Tag() == tag) p->customs_.push_back(c->Id());
      }
    }
    players_.push_back(std::move(p));
  }
  // No player has a pad yet, so this loads keyboard and custom maps only. Pads get theirs through
  // AssignPad when the connections are replayed below, which also raises the connected event for
  // each pad handled.
  for (auto& p : players_) {
    for (auto c : p->Controllers())
      p->LoadDefaults(c);
  }
  for (const Pad* pad : pads_.All())
    PadConnected(PadEvent{pad->Id(), pad->Name()});
  for (auto& problem : config.Problems())
    Log::Error("input configuration {}: {}", config.AssetPath(), problem);
}

InputPlayer* InputMapping::GetPlayer(int id) const {
  if (id < 0 || id >= PlayerCount()) return nullptr;
  return players_[static_cast<std::size_t>(id)].get();
}

InputPlayer* InputMapping::GetPlayer(std::string_view name) const {
  for (auto& p : players_) {
    if (p->Name() == name) return p.get();
  }
  return nullptr;
}

int InputMapping::ActionIndex(std::string_view name) const {
  auto it = actionIndex_.find(name);
  return it == actionIndex_.end() ? -1 : it->second;
}

CustomController* InputMapping::GetCustomController(int id) const {
  if (id < 0 || id >= static_cast<int>(customs_.size())) return nullptr;
  return customs_[static_cast<std::size_t>(id)].get();
}

const InputMapDef* InputMapping::FindDefault(ControllerType type, std::string_view category, std::string_view layout,
                                             std::string_view customTag) const {
  // The first match in configuration order wins. A custom map with an empty customTag fits any
  // tag, so if it stands before a tagged one of the same category and layout, it is the one used.
  for (auto& m : config_->maps) {
    if (m.controller == type && m.category == category && m.layout == layout &&
        (type != ControllerType::Custom || m.customTag.empty() || m.customTag == customTag))
      return &m;
  }
  return nullptr;
}

std::string InputMapping::ControllerName(ControllerRef c) const {
  switch (c.type) {
    case ControllerType::Keyboard: return c.id == 0 ? "Keyboard" : "";
    case ControllerType::Joystick: {
      const Pad* p = pads_.Find(c.id);
      return p ? p->Name() : "";
    }
    case ControllerType::Custom: {
      const CustomController* cc = GetCustomController(c.id);
      return cc ? cc->Tag() : "";
    }
  }
  return {};
}

bool InputMapping::ElementExists(ControllerRef c, std::string_view element, const std::string& customTag) const {
  switch (c.type) {
    case ControllerType::Keyboard: return KeyFromName(element) != 0;
    case ControllerType::Joystick: return PadButtonFromName(element) >= 0 || PadAxisFromName(element) >= 0;
    case ControllerType::Custom: {
      // Checks the definition with this tag, not a live controller. config_ is null until
      // Configure has run, and then no custom element exists.
      const CustomControllerDef* d = config_ ? config_->FindCustom(customTag) : nullptr;
      if (!d) return false;
      auto has = [&](const std::vector<std::string>& v) { return std::find(v.begin(), v.end(), element) != v.end(); };
      return has(d->buttons) || has(d->axes);
    }
  }
  return false;
}

// The pad is first taken from whoever has it, along with its maps, so that two players never own
// it. A player id of -1 or a pad that is not present then leaves it unassigned. maxPads_ is not
// consulted here, only in PadConnected.
void InputMapping::AssignPad(int padId, int playerId) {
  for (auto& p : players_) {
    if (std::erase(p->pads_, padId) > 0)
      std::erase_if(p->maps_, [padId](const InputPlayer::Slot& s) {
        return s.controller == ControllerRef{ControllerType::Joystick, padId};
      });
  }
  InputPlayer* p = GetPlayer(playerId);
  if (!p || !pads_.Find(padId)) return;
  p->pads_.push_back(padId);
  p->LoadDefaults({ControllerType::Joystick, padId});
}

void InputMapping::PadConnected(const PadEvent& e) {
  if (!config_) return;
  for (auto& p : players_) {
    // A pad that already has an owner is left alone and raises no event, so a repeated notice does
    // not reset its maps.
    if (p->HasController({ControllerType::Joystick, e.id})) return;
  }
  int to = -1;
  for (auto& p : players_) {
    // The first player with room gets the pad. With two players of maxPads 1, the third pad goes
    // to nobody and is announced with -1.
    if (static_cast<int>(p->pads_.size()) < p->maxPads_) {
      to = p->Id();
      break;
    }
  }
  if (to >= 0) AssignPad(e.id, to);
  connected_.OnNext(ControllerEvent{{ControllerType::Joystick, e.id}, e.name, to});
}

void InputMapping::PadDisconnected(const PadEvent& e) {
  if (!config_) return;
  int from = -1;
  for (auto& p : players_) {
    // The owner has to be found before AssignPad removes the pad, or the event could not name the
    // player.
    if (p->HasController({ControllerType::Joystick, e.id})) from = p->Id();
  }
  AssignPad(e.id, -1);
  disconnected_.OnNext(ControllerEvent{{ControllerType::Joystick, e.id}, e.name, from});
}

void InputMapping::Update(double now, std::uint64_t frame) {
  if (!config_) return;
  // Values set since the last frame, by the update handlers or by callbacks,
  // become this frame's state.
  for (auto& c : customs_)
    c->BeginFrame();
  // Sits between BeginFrame and Apply, so values set by the handlers take effect in this same
  // frame.
  sourceUpdate_.OnNext(rx::Unit{});
  for (auto& c : customs_) {
    c->Pull();
    c->Apply();
  }
  // Runs before the players, so a binding captured now is already read in this frame, and the
  // captured press can itself trigger the action.
  mapper_.Update(now, frame);
  for (auto& p : players_)
    p->Update(now);
}

}  // namespace engine::input
