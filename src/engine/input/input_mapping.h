#pragma once
// The action-mapping layer: the game asks for named actions of input players
// ("Player0" ... ) instead of keys and buttons. Each player owns controllers
// (the keyboard, pads handed to it as they are plugged in, custom controllers
// fed by code) and, for each controller, controller maps of map categories
// that are switched on and off per player. Maps can be exported as JSON text
// and imported again, and rebound by capturing the next key or button within
// a time limit.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/controller_map.h"
#include "engine/input/devices.h"
#include "engine/input/input_config.h"
#include "engine/rx/subject.h"

namespace engine::input {

class InputMapping;

struct ControllerRef {
  ControllerType type = ControllerType::Keyboard;
  int id = 0;  // 0 for the keyboard, the pad's id, the custom controller's index
  bool operator==(const ControllerRef&) const = default;
};

struct ControllerEvent {
  ControllerRef controller;
  std::string name;
  int playerId = -1;  // the player it was handed to, -1 for none
};

// A controller whose button and axis values are set by code, such as the
// on-screen stick and buttons.
class CustomController {
 public:
  CustomController(int id, const CustomControllerDef& def);

  int Id() const { return id_; }
  const std::string& Tag() const { return tag_; }
  int ButtonCount() const { return static_cast<int>(buttonNames_.size()); }
  int AxisCount() const { return static_cast<int>(axisNames_.size()); }
  const std::vector<std::string>& ButtonNames() const { return buttonNames_; }
  const std::vector<std::string>& AxisNames() const { return axisNames_; }

  // Out-of-range indexes are ignored.
  void SetButtonValue(int index, bool pressed);
  void SetAxisValue(int index, float value);
  // With callbacks set, the values are pulled from them at every update of
  // the input sources instead.
  void SetButtonCallback(std::function<bool(int)> callback) { buttonCallback_ = std::move(callback); }
  void SetAxisCallback(std::function<float(int)> callback) { axisCallback_ = std::move(callback); }

  bool Button(int index) const { return buttons_.Held(index); }
  bool ButtonDown(int index) const { return buttons_.Down(index); }
  float Axis(int index) const;
  int ButtonIndex(std::string_view name) const;
  int AxisIndex(std::string_view name) const;
  const ButtonStates& Buttons() const { return buttons_; }

 private:
  friend class InputMapping;
  void BeginFrame();
  void Pull();
  void Apply();

  int id_;
  std::string tag_;
  std::vector<std::string> buttonNames_, axisNames_;
  ButtonStates buttons_;
  std::vector<float> axes_;
  std::vector<bool> pending_;
  std::function<bool(int)> buttonCallback_;
  std::function<float(int)> axisCallback_;
};

class InputPlayer {
 public:
  int Id() const { return id_; }
  const std::string& Name() const { return name_; }

  // ---- actions ------------------------------------------------------------
  // Unknown action names read as not pressed and zero.
  bool GetButtonDown(std::string_view action) const;
  bool GetButton(std::string_view action) const;
  bool GetButtonUp(std::string_view action) const;
  // Held for at least the action's long-press time, or `seconds`.
  bool GetButtonLongPress(std::string_view action) const;
  bool GetButtonLongPress(std::string_view action, float seconds) const;
  // The first frame of a long press.
  bool GetButtonLongPressDown(std::string_view action) const;
  // With the dead zone applied and the rest rescaled to 0..1.
  float GetAxis(std::string_view action) const;
  // With the dead zone applied and the rest as measured.
  float GetAxisRaw(std::string_view action) const;
  // Any button or key of the player's controllers went down this frame.
  bool GetAnyButtonDown() const;

  // ---- map categories -----------------------------------------------------
  void SetCategoryEnabled(std::string_view category, bool enabled);
  bool IsCategoryEnabled(std::string_view category) const;

  // ---- controllers --------------------------------------------------------
  bool HasKeyboard() const { return hasKeyboard_; }
  const std::vector<int>& PadIds() const { return pads_; }
  std::vector<ControllerRef> Controllers() const;
  bool HasController(ControllerRef c) const;
  CustomController* FindCustomController(std::string_view tag) const;
  // The controller that was used last, if any was.
  std::optional<ControllerRef> LastActiveController() const { return lastActive_; }

  // ---- maps ---------------------------------------------------------------
  std::vector<const ControllerMap*> Maps(ControllerRef c) const;
  ControllerMap* GetMap(ControllerRef c, std::string_view category, std::string_view layout);
  // The player's maps for every controller of that type go back to the
  // authored defaults.
  void LoadDefaultMaps(ControllerType type);
  // Reads a map from JSON text and puts it in place of the map of the same
  // category and layout for that controller. A text that does not parse, or
  // names what the configuration lacks, is refused with a log line and the
  // player keeps the map it had.
  bool ImportMap(ControllerRef c, std::string_view json);
  // Empty when the player has no such map.
  std::string ExportMap(ControllerRef c, std::string_view category, std::string_view layout) const;

 private:
  friend class InputMapping;
  friend class InputMapper;
  struct Slot {
    ControllerRef controller;
    ControllerMap map;
  };
  struct ActionState {
    bool held = false;
    bool wasHeld = false;
    double heldSince = 0;
    double previousHeldFor = 0;
    float value = 0;  // before the dead zone
  };
  const ActionState* State(std::string_view action) const;
  void LoadDefaults(ControllerRef c);
  void Update(double now);
  bool ValidateMap(const ControllerMap& m, ControllerRef c, std::string* why) const;

  InputMapping* mapping_ = nullptr;
  int id_ = 0;
  std::string name_;
  bool hasKeyboard_ = false;
  int maxPads_ = 0;
  std::vector<int> pads_;
  std::vector<int> customs_;
  std::vector<Slot> maps_;
  std::set<std::string, std::less<>> enabled_;
  std::vector<InputPlayerMapDef> defaults_;
  std::vector<ActionState> actions_;  // by action index
  std::vector<char> pressedScratch_;
  std::vector<float> digitalScratch_, analogScratch_;
  std::optional<ControllerRef> lastActive_;
  double now_ = 0;
};

enum class MapperStop { Mapped, TimedOut, Cancelled };

struct MapperContext {
  std::string playerName;
  ControllerRef controller;
  std::string category;
  std::string layout = "Default";
  std::string action;
  AxisRange range = AxisRange::Positive;
  int replaceBindingId = -1;  // the binding whose element is replaced; -1 adds one
};

struct MapperResult {
  MapperContext context;
  std::string element;
  int bindingId = -1;
};

// Rebinds one action by capturing the next key or pad button of the map's
// controller within a time limit. A key bound elsewhere in the same map loses
// that binding. A capture that times out or is stopped changes nothing.
class InputMapper {
 public:
  float timeoutSeconds = 5.0f;

  bool Start(const MapperContext& context);
  void Stop();
  bool IsRunning() const { return running_; }
  rx::Observable<MapperResult> OnInputMapped() const { return mapped_.AsObservable(); }
  rx::Observable<MapperStop> OnStopped() const { return stopped_.AsObservable(); }

 private:
  friend class InputMapping;
  explicit InputMapper(InputMapping& mapping) : mapping_(mapping) {}
  void Update(double now, std::uint64_t frame);
  void Finish(MapperStop why);

  InputMapping& mapping_;
  MapperContext context_;
  bool running_ = false;
  double startedAt_ = -1;
  rx::Subject<MapperResult> mapped_;
  rx::Subject<MapperStop> stopped_;
};

class InputMapping {
 public:
  InputMapping(const Keyboard& keyboard, const Pads& pads);
  ~InputMapping();
  InputMapping(const InputMapping&) = delete;
  InputMapping& operator=(const InputMapping&) = delete;

  // Sets up actions, players and maps anew from the configuration, handing
  // out the pads already plugged in. Names that do not resolve are logged.
  void Configure(const InputConfig& config);
  bool IsReady() const { return config_ != nullptr; }
  const InputConfig* Config() const { return config_; }

  int PlayerCount() const { return static_cast<int>(players_.size()); }
  InputPlayer* GetPlayer(int id) const;
  InputPlayer* GetPlayer(std::string_view name) const;
  int ActionIndex(std::string_view name) const;
  CustomController* GetCustomController(int id) const;

  // Hands a pad to a player (-1: to nobody), with that player's default maps.
  void AssignPad(int padId, int playerId);

  rx::Observable<ControllerEvent> OnControllerConnected() const { return connected_.AsObservable(); }
  rx::Observable<ControllerEvent> OnControllerDisconnected() const { return disconnected_.AsObservable(); }
  // Raised every frame before the players are read: custom controllers are
  // fed here.
  rx::Observable<rx::Unit> OnInputSourceUpdate() const { return sourceUpdate_.AsObservable(); }
  InputMapper& Mapper() { return mapper_; }

  // Called once a frame by the input system, after the devices took the
  // platform's events.
  void Update(double now, std::uint64_t frame);
  void PadConnected(const PadEvent& e);
  void PadDisconnected(const PadEvent& e);

  const Keyboard& GetKeyboard() const { return keyboard_; }
  const Pads& GetPads() const { return pads_; }
  // "Keyboard", the pad's name or the custom controller's tag; empty when
  // there is no such controller.
  std::string ControllerName(ControllerRef c) const;
  // Whether the element name exists on that kind of controller.
  bool ElementExists(ControllerRef c, std::string_view element, const std::string& customTag = {}) const;

 private:
  friend class InputPlayer;
  friend class InputMapper;
  const InputMapDef* FindDefault(ControllerType type, std::string_view category, std::string_view layout,
                                 std::string_view customTag) const;

  const Keyboard& keyboard_;
  const Pads& pads_;
  const InputConfig* config_ = nullptr;
  std::vector<std::unique_ptr<InputPlayer>> players_;
  std::vector<std::unique_ptr<CustomController>> customs_;
  std::map<std::string, int, std::less<>> actionIndex_;
  rx::Subject<ControllerEvent> connected_;
  rx::Subject<ControllerEvent> disconnected_;
  rx::Subject<rx::Unit> sourceUpdate_;
  InputMapper mapper_;
};

}  // namespace engine::input
