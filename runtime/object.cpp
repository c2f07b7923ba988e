#include "runtime/object.h"

#include "runtime/environment.h"
#include "runtime/names.h"

namespace rt {

namespace internal {

void ThrowNullReference(std::string_view state) {
  throw RuntimeError(ErrorKind::NullObjectReference,
                     std::string("the reference holds no object (") + std::string(state) + ")");
}

}  // namespace internal

PowerObject::PowerObject() : liveness_(std::make_shared<internal::Liveness>()) {}

PowerObject::~PowerObject() { liveness_->alive = false; }

namespace {

// Counts a running script in the current environment, so that nothing is
// freed under it.
class ScriptScope {
 public:
  ScriptScope() : env_(Environment::Current()) {
    if (env_ != nullptr) env_->EnterScript();
  }
  ~ScriptScope() {
    if (env_ != nullptr) env_->LeaveScript();
  }
  ScriptScope(const ScriptScope&) = delete;
  ScriptScope& operator=(const ScriptScope&) = delete;

 private:
  Environment* env_;
};

}  // namespace

int32_t PowerObject::TriggerEvent(std::string_view name, EventArgs args) {
  std::string key = LowerName(name);
  auto found = events_.find(key);
  if (found == events_.end() || found->second.empty()) return DefaultEventResult();
  ScriptScope scope;
  EventResult result = RunLevel(key, found->second.size() - 1, args);
  return result.value_or(DefaultEventResult());
}

void PowerObject::PostEvent(std::string_view name, EventArgs args) {
  Env().dispatcher().Post(*this, name, std::move(args));
}

bool PowerObject::HasScript(std::string_view name) const {
  auto found = events_.find(LowerName(name));
  return found != events_.end() && !found->second.empty();
}

void PowerObject::ExtendEvent(std::string_view name, EventScript script) {
  AddLevel(name, Level{std::move(script), false});
}

void PowerObject::ExtendEvent(std::string_view name, std::function<void()> script) {
  ExtendEvent(name, [script = std::move(script)](EventCall&) -> EventResult {
    script();
    return std::nullopt;
  });
}

void PowerObject::OverrideEvent(std::string_view name, EventScript script) {
  AddLevel(name, Level{std::move(script), true});
}

void PowerObject::AddLevel(std::string_view name, Level level) {
  events_[LowerName(name)].push_back(std::move(level));
}

EventResult PowerObject::RunLevel(const std::string& name, size_t index, const EventArgs& args) {
  // The chain is read by index on every run: a script may add scripts to
  // other objects, but the map node of this event stays where it is.
  const Level& level = events_.at(name)[index];
  EventScript script = level.script;  // a copy: the script may outlive a change of the chain
  EventCall call(*this, name, index, args);
  if (!level.replaces_ancestors && index > 0) {
    call.ancestor_return_value = RunLevel(name, index - 1, args).value_or(DefaultEventResult());
  } else {
    call.ancestor_return_value = DefaultEventResult();
  }
  return script(call);
}

void PowerObject::Destroy() {
  if (!liveness_->alive) return;
  // The object counts as destroyed even when its destructor script fails:
  // the failure is reported and the object is gone all the same.
  struct MarkDead {
    internal::Liveness& liveness;
    ~MarkDead() { liveness.alive = false; }
  } mark{*liveness_};
  TriggerEvent("destructor");
  DestroyParts();
}

int32_t DefaultEventResult() {
  Environment* env = Environment::Current();
  return env == nullptr ? 0 : env->message().returnvalue;
}

void Retire(std::unique_ptr<PowerObject> object) {
  Environment* env = Environment::Current();
  if (env != nullptr) env->Retire(std::move(object));
}

}  // namespace rt
